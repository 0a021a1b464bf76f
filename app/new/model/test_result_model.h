/*
 * Declares the stored test result and the reply that brings it. Both are plain value types whose
 * fields are public and start at zero, false or empty, with conversion to and from JSON next to
 * them. The field tables in the source file decide which members take part, so a new member needs
 * an entry there too.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include "generated/json/base/json_value.h"

// One stored course result: the server's copy of an uploaded paper.
struct TestResultData {
    static constexpr std::string_view typeName = "TestResultData";

    // Numbers start at 0, so a 0 in a default-made record cannot be told from a real score or
    // count of 0.
    int64_t engine = 0;
    QString urlPath;
    double score = 0.0;
    QString userId;
    QString courseId;
    QString contentId;
    double zcsScore = 0.0;
    double nasalScore = 0.0;
    double toneScore = 0.0;
    double nlhfScore = 0.0;
    double jqxScore = 0.0;
    double otherScore = 0.0;
    int64_t removeType = 0;
    int64_t sId = 0;
    int64_t rank = 0;
    JsonValue duxueStudentTaskDetailId;
    double wordScore = 0.0;
    double termScore = 0.0;
    double articleScore = 0.0;
    int64_t contentIndex = 0;
    // Text, while scoreTime1 is a whole number; the two cannot be compared directly.
    QString scoreTime;
    int64_t roomType = 0;
    int64_t type1 = 0;
    int64_t testIndex = 0;
    QString contentName;
    int64_t scoreTime1 = 0;
    int64_t subIndex = 0;
    QString wordResult;
    // Held as JsonValue like articleResult, whereas wordResult is plain text, so the three cannot
    // be handled by the same code.
    JsonValue termResult;
    JsonValue articleResult;
    QString auFormat;
    int64_t defeatPercent = 0;
    int64_t wordQuantity = 0;
    int64_t engineOnline = 0;
    int64_t engineVersion = 0;
    JsonValue removeTime;
    int64_t volume = 0;
    int64_t speed = 0;
    int64_t speed1 = 0;
    int64_t speed2 = 0;
    int64_t speed3 = 0;
    int64_t volume1 = 0;
    int64_t volume2 = 0;
    int64_t volume3 = 0;
    int64_t topicChoose = 0;
    QString topicTitle;
    int64_t topicSpeakSec = 0;
    double topicRepetitionRate = 0.0;
    double topicScore = 0.0;
    QString topicTitle2;
    int64_t speed4 = 0;
    int64_t volume4 = 0;
    int64_t fluency1 = 0;
    int64_t fluency2 = 0;
    int64_t fluency3 = 0;
    int64_t fluency4 = 0;
    QString testSource;
    int64_t needFeedback = 0;
    int64_t estimateType = 0;
    int64_t errorType = 0;
    QString regionTestIndex;
    QString userProvince;
    JsonValue ep;
    // A string, so comparing two of them goes by characters and not by numeric value.
    QString timeStamp;
    int64_t version = 0;
    QString id;

    static TestResultData fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    // The JSON text of toJson.
    QString toString() const;
};

// The reply with one stored course result.
struct TestResultModel {
    static constexpr std::string_view typeName = "TestResultModel";

    QString msg;
    int64_t code = 0;
    bool success = false;
    // Empty until a result is set; dereferencing it then is undefined, so test it first.
    std::optional<TestResultData> data;

    static TestResultModel fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    // The JSON text of toJson.
    QString toString() const;
};
