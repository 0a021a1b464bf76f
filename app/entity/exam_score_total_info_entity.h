#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include <QString>

#include <nlohmann/json_fwd.hpp>

// The learner's mock-exam totals. Read strictly: a value of another JSON kind fails the read.
struct ExamScoreTotalInfoEntity {
    static constexpr std::string_view typeName = "ExamScoreTotalInfoEntity";

    std::optional<QString> id;
    std::optional<double> levelProcess;
    std::optional<double> avgScore;  // shown as the predicted exam score
    std::optional<double> avgZcsScore;
    std::optional<double> avgNasalScore;
    std::optional<double> avgToneScore;
    std::optional<double> avgNlhfScore;
    std::optional<double> avgJqxScore;
    std::optional<double> avgOtherScore;
    std::optional<int64_t> totalDuration;
    std::optional<int64_t> totalWordCount;
    std::optional<int64_t> totalWrongCount;
    std::optional<int64_t> totalCorrectCount;
    std::optional<int64_t> totalExamCount;
    std::optional<int64_t> badgeType;
    std::optional<QString> wordsScoreUrl;

    // Throws JsonConvertError for a non-object or a value of another kind; any number serves
    // an average, so an average of 80 or 0 is read.
    static ExamScoreTotalInfoEntity fromMap(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toMap() const;
    // The JSON text of toMap.
    QString toJson() const;
    // "ExamScoreTotalInfoEntity(id: ..., levelProcess: ..., ...)" with "null" for an absent value.
    QString toString() const;
    // The exclusive or of the fields' hashes.
    std::size_t hash() const;

    friend bool operator==(const ExamScoreTotalInfoEntity&,
                           const ExamScoreTotalInfoEntity&) = default;
};
