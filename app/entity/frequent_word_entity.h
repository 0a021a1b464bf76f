/*
 * Holds one record of training totals and averages in which every value may be absent, so a caller
 * can tell a missing total from a total of 0.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include "generated/json/base/record_api.h"

// The server's training totals as the frequent-word list reads them, counts as real numbers.
struct FrequentWordEntity {
    RECORD_JSON_API(FrequentWordEntity)

    std::optional<int64_t> id;
    std::optional<QString> userId;
    std::optional<double> avgScore;
    // A double, whereas ExamScoreTotalInfoEntity keeps its field of this name as int64_t; copying
    // between the two needs a conversion.
    std::optional<double> totalDuration;
    std::optional<double> totalWordCount;
    std::optional<double> totalCorrectCount;
    std::optional<double> totalExamCount;
    std::optional<int64_t> badgeType;
    std::optional<QString> wordsScoreUrl;  // the learner's uploaded practice-word list
    std::optional<double> levelProcess;
    std::optional<double> avgZcsScore;
    std::optional<double> avgNasalScore;
    std::optional<double> avgToneScore;
    std::optional<double> avgNlhfScore;
    std::optional<double> avgJqxScore;
    std::optional<double> avgOtherScore;
    std::optional<double> currentMonthDuration;
    // Both times stay text; nothing in this struct parses them.
    std::optional<QString> createTime;
    std::optional<QString> updateTime;
};
