#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include "generated/json/base/json_value.h"

// The envelope around every answer of the maker's service; code 200 means success.
struct ResponseEntity {
    static constexpr std::string_view typeName = "ResponseEntity";

    std::optional<bool> success;
    std::optional<int64_t> code;
    std::optional<QString> msg;
    JsonValue data;  // the payload exactly as decoded
    std::optional<QString> currentTime;
    JsonValue exStack;  // the server's error trace as decoded

    static ResponseEntity fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    // The JSON text of toJson.
    QString toString() const;
};
