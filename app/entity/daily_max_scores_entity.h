#pragma once

#include <string_view>

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include "generated/json/base/json_value.h"
#include "generated/json/base/required_field.h"

// The best score of one day.
struct DailyMaxScoresEntity {
    static constexpr std::string_view typeName = "DailyMaxScoresEntity";

    records::Required<QString, "dateStr"> dateStr;
    records::Required<double, "maxScore"> maxScore;

    static DailyMaxScoresEntity fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    // The JSON text of toJson.
    QString toString() const;
};
