#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include "generated/json/base/json_value.h"

// The shorter envelope, with "message" in place of "msg". A field the answer lacks stays empty
// and is written as null.
struct BaseModel {
    static constexpr std::string_view typeName = "BaseModel";

    std::optional<int64_t> code;
    std::optional<QString> message;
    JsonValue data;  // the payload exactly as decoded

    static BaseModel fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    // The JSON text of toJson.
    QString toString() const;
};
