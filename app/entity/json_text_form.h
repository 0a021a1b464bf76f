#pragma once

#include <cstdint>
#include <string_view>

#include <QString>

#include <nlohmann/json_fwd.hpp>

// Lenient field reads of the hand-built course records: a value of any kind counts by its text.

// The text form of object[key]; empty when the key is absent or null.
QString textFormOf(const nlohmann::ordered_json& object, std::string_view key);

// The whole number that the text spells; 0 when it spells none.
int64_t wholeNumberOf(const QString& text);
