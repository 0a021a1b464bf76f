/*
 * Holds one exam result as plain optional values, with conversions to and from JSON and to text. A
 * default-made record has every field empty, and an empty field is distinct from a stored 0 or an
 * empty text. The key for each field is set in the table of the matching source file, so a change
 * to the fields has to be made in both places.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include "generated/json/base/json_value.h"

// The result of one sat mock machine exam as the service stores it; every field may be absent.
struct MachineExamTestResult {
    // Belongs to the type and not to a record; it is not in the field table, so the table gives it
    // no JSON key.
    static constexpr std::string_view typeName = "MachineExamTestResult";

    std::optional<QString> timeStamp;
    std::optional<int64_t> version;
    std::optional<QString> id;
    std::optional<int64_t> engine;
    std::optional<QString> userId;
    std::optional<QString> urlPath;
    std::optional<double> score;
    std::optional<int64_t> scoreTime1;
    std::optional<int64_t> volume;
    std::optional<int64_t> speed;
    std::optional<int64_t> type1;
    std::optional<int64_t> speed1;
    std::optional<int64_t> speed2;
    std::optional<int64_t> speed3;
    std::optional<int64_t> volume1;
    std::optional<int64_t> volume2;
    std::optional<int64_t> volume3;
    std::optional<int64_t> wordQuantity;
    std::optional<int64_t> engineOnline;
    std::optional<int64_t> engineVersion;
    std::optional<QString> removeType;
    std::optional<QString> removeTime;
    std::optional<int64_t> sId;
    std::optional<int64_t> testIndex;
    std::optional<double> zcsScore;
    std::optional<double> nasalScore;
    std::optional<double> toneScore;
    std::optional<double> nlhfScore;
    std::optional<double> jqxScore;
    std::optional<double> otherScore;
    std::optional<int64_t> rank;
    std::optional<double> wordScore;
    // Held as plain text next to its numeric score, not as a nested record; a caller that needs
    // structure has to parse it.
    std::optional<QString> wordResult;
    std::optional<double> termScore;
    std::optional<QString> termResult;
    std::optional<double> articleScore;
    std::optional<QString> articleResult;
    std::optional<QString> auFormat;
    std::optional<int64_t> defeatPercent;
    // Text, while scoreTime1 is a whole number; the two are separate keys and cannot stand in for
    // each other.
    std::optional<QString> scoreTime;
    std::optional<int64_t> periodId;
    std::optional<int64_t> topicChoose;
    std::optional<QString> topicTitle;
    std::optional<int64_t> topicSpeakSec;
    std::optional<double> topicRepetitionRate;
    std::optional<double> topicScore;
    std::optional<int64_t> errorType;
    std::optional<double> previousScoreAnaly;
    std::optional<QString> topicTitle2;
    std::optional<QString> testSource;
    std::optional<int64_t> speed4;
    std::optional<int64_t> volume4;
    std::optional<int64_t> fluency1;
    std::optional<int64_t> fluency2;
    std::optional<int64_t> fluency3;
    std::optional<int64_t> fluency4;
    // A whole number, not a bool: test the value as well as its presence, since an optional
    // holding 0 still converts to true.
    std::optional<int64_t> needFeedback;
    std::optional<int64_t> estimateType;
    std::optional<int64_t> roomType;
    std::optional<int64_t> regionTestIndex;

    static MachineExamTestResult fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    // The JSON text of toJson.
    QString toString() const;
};
