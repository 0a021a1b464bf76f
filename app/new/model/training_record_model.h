/*
 * Declares the training-history response and its rows as plain value types that own their
 * contents. The outer record holds the rows in a vector, and both convert through fromJson and
 * toJson, defined in the .cpp beside the field tables. Plain numbers start at 0 and strings empty,
 * whereas scores use a wrapper that can be without a value. The JSON library is only
 * forward-declared here, so code that builds or inspects JSON needs its full header.
 */
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include "generated/json/base/json_value.h"
#include "generated/json/base/required_field.h"

// One row of the training history: the server's copy of an uploaded paper. Its scores have no value
// until the server gives them.
struct TrainingRecordData {
    static constexpr std::string_view typeName = "TrainingRecordData";

    int64_t engine = 0;
    QString urlPath;
    // The wrapper's second argument repeats the key used in the field table, here "score". The two
    // spellings are separate literals, so a renamed key has to be changed in both places.
    records::Required<double, "score"> score;
    QString userId;
    int64_t engineVersion = 0;
    // JsonValue commits to no particular JSON type, so a reader has to check what it holds before
    // using it as text or a number.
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
    records::Required<double, "topicRepetitionRate"> topicRepetitionRate;
    records::Required<double, "topicScore"> topicScore;
    QString topicTitle2;
    // The fourth speed and volume stand apart from the first three, after the topic fields; the
    // field table follows the same order.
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
    JsonValue regionTestIndex;
    QString userProvince;
    QString ep;
    JsonValue periodId;
    JsonValue previousScoreAnaly;
    int64_t duxueOrgId = 0;
    int64_t wordQuantity = 0;
    int64_t engineOnline = 0;
    records::Required<double, "zcsScore"> zcsScore;
    records::Required<double, "nasalScore"> nasalScore;
    records::Required<double, "toneScore"> toneScore;
    records::Required<double, "nlhfScore"> nlhfScore;
    records::Required<double, "jqxScore"> jqxScore;
    records::Required<double, "otherScore"> otherScore;
    JsonValue removeType;
    int64_t sId = 0;
    int64_t rank = 0;
    JsonValue duxueStudentTaskDetailId;
    records::Required<double, "articleScore"> articleScore;
    records::Required<double, "wordScore"> wordScore;
    records::Required<double, "termScore"> termScore;
    int64_t roomType = 0;
    int64_t type1 = 0;
    int64_t testIndex = 0;
    // A number, although scoreTime below is text.
    int64_t scoreTime1 = 0;
    // Text here, while termResult and articleResult are JSON values. The members of the same names
    // in TestWordResultModel are vectors of characters, so the two records can't be assigned field
    // by field.
    QString wordResult;
    JsonValue termResult;
    JsonValue articleResult;
    QString auFormat;
    int64_t defeatPercent = 0;
    QString scoreTime;
    int64_t version = 0;
    QString timeStamp;
    QString id;

    static TrainingRecordData fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    // The JSON text of toJson.
    QString toString() const;
};

// A training-history response.
struct TrainingRecordModel {
    static constexpr std::string_view typeName = "TrainingRecordModel";

    QString msg;
    int64_t code = 0;
    std::vector<TrainingRecordData> data;

    static TrainingRecordModel fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    // The JSON text of toJson.
    QString toString() const;
};
