#pragma once

#include <cstdint>
#include <string_view>

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include "generated/json/base/json_value.h"

// One entry of the points history.
struct PointDetailsEntity {
    static constexpr std::string_view typeName = "PointDetailsEntity";

    int64_t amount = 0;
    QString source;
    int64_t createTime = 0;

    static PointDetailsEntity fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    // The JSON text of toJson.
    QString toString() const;
};
