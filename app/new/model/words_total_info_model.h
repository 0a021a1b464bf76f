#pragma once

#include <cstdint>
#include <string_view>

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include "generated/json/base/json_value.h"
#include "generated/json/base/required_field.h"

// A learner's learning totals; the averages have no value until the server gives them. Two
// replies carry the same fields under two registered type names.
template <records::FieldName Name>
struct LearningTotals {
    static constexpr std::string_view typeName = Name.view();

    JsonValue userId;
    JsonValue createTime;
    JsonValue updateTime;
    JsonValue trainType;
    int64_t totalDuration = 0;
    int64_t totalWordCount = 0;
    int64_t totalWrongCount = 0;
    int64_t totalCorrectCount = 0;
    int64_t totalExamCount = 0;
    int64_t badgeType = 0;
    QString wordsScoreUrl;
    records::Required<double, "avgScore"> avgScore;
    records::Required<double, "avgZcsScore"> avgZcsScore;
    records::Required<double, "avgNasalScore"> avgNasalScore;
    records::Required<double, "avgToneScore"> avgToneScore;
    records::Required<double, "avgNlhfScore"> avgNlhfScore;
    records::Required<double, "avgJqxScore"> avgJqxScore;
    records::Required<double, "avgOtherScore"> avgOtherScore;
    JsonValue currentMonthDuration;
    records::Required<double, "levelProcess"> levelProcess;
    JsonValue id;

    static LearningTotals fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    // The JSON text of toJson.
    QString toString() const;
};

using WordsTotalInfoData = LearningTotals<"WordsTotalInfoData">;
using WordsSubAvgScoreDataTotalInfo = LearningTotals<"WordsSubAvgScoreDataTotalInfo">;

// The learning-totals reply; its data must be given.
struct WordsTotalInfoModel {
    static constexpr std::string_view typeName = "WordsTotalInfoModel";

    bool success = false;
    int64_t code = 0;
    QString msg;
    records::Required<WordsTotalInfoData, "data"> data;

    static WordsTotalInfoModel fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    // The JSON text of toJson.
    QString toString() const;
};
