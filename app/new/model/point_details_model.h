#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include "generated/json/base/json_value.h"
#include "generated/json/base/required_field.h"

// One entry of the points history.
struct PointDetailsDataList {
    static constexpr std::string_view typeName = "PointDetailsDataList";

    int64_t amount = 0;
    QString source;
    int64_t createTime = 0;

    static PointDetailsDataList fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    // The JSON text of toJson.
    QString toString() const;
};

// The points history.
struct PointDetailsData {
    static constexpr std::string_view typeName = "PointDetailsData";

    int64_t total = 0;
    std::vector<PointDetailsDataList> list;

    static PointDetailsData fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    // The JSON text of toJson.
    QString toString() const;
};

// The points-history reply; its data must be given.
struct PointDetailsModel {
    static constexpr std::string_view typeName = "PointDetailsModel";

    bool success = false;
    int64_t code = 0;
    QString msg;
    records::Required<PointDetailsData, "data"> data;

    static PointDetailsModel fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    // The JSON text of toJson.
    QString toString() const;
};
