#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include "generated/json/base/json_value.h"
#include "generated/json/base/required_field.h"

// One entry of the points history; a field the reply lacks stays empty.
struct PointDetailsDataList {
    static constexpr std::string_view typeName = "PointDetailsDataList";

    std::optional<int64_t> amount;
    std::optional<QString> source;
    std::optional<int64_t> createTime;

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
