#pragma once

#include <string_view>

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include "generated/json/base/json_value.h"

// The learner's average score per tone.
struct ToneAvgScoresEntity {
    static constexpr std::string_view typeName = "ToneAvgScoresEntity";

    double tone1AvgScore = 0.0;
    double tone2AvgScore = 0.0;
    double tone3AvgScore = 0.0;
    double tone4AvgScore = 0.0;

    static ToneAvgScoresEntity fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    // The JSON text of toJson.
    QString toString() const;
};
