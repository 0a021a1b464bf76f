#pragma once

#include <string_view>

#include <QString>

#include <nlohmann/json_fwd.hpp>

// Declares the standard members of a record named R inside its struct; record_io.h's
// RECORD_JSON_IO(R) defines them from the record's field list.
#define RECORD_JSON_API(R)                                 \
    static constexpr std::string_view typeName = #R;       \
    static R fromJson(const nlohmann::ordered_json& json); \
    nlohmann::ordered_json toJson() const;                 \
    QString toString() const;
