#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include "entity/zel_test_duxue_tasks_model.h"
#include "generated/json/base/json_value.h"

// One score row of a task detail record: the server's copy of an uploaded paper.
struct DetailRecordsDataScore {
    static constexpr std::string_view typeName = "DetailRecordsDataScore";

    int64_t engine = 0;
    QString urlPath;
    double score = 0.0;
    QString userId;
    double zcsScore = 0.0;
    double nasalScore = 0.0;
    double toneScore = 0.0;
    double nlhfScore = 0.0;
    double jqxScore = 0.0;
    double otherScore = 0.0;
    JsonValue removeType;
    int64_t sId = 0;
    int64_t rank = 0;
    JsonValue duxueStudentTaskDetailId;
    double wordScore = 0.0;
    double termScore = 0.0;
    double articleScore = 0.0;
    QString scoreTime;
    int64_t roomType = 0;
    int64_t type1 = 0;
    int64_t testIndex = 0;
    int64_t scoreTime1 = 0;
    QString wordResult;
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
    int64_t subIndex = 0;
    int64_t topicChoose = 0;
    QString topicTitle;
    QString wid;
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
    JsonValue periodId;
    JsonValue previousScoreAnaly;
    JsonValue duxueOrgId;
    QString timeStamp;
    int64_t version = 0;
    QString id;

    static DetailRecordsDataScore fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    // The JSON text of toJson.
    QString toString() const;
};

// One record of a supervised-study task detail: up to three score rows and the teacher's comment.
struct DetailRecordsData {
    static constexpr std::string_view typeName = "DetailRecordsData";

    int64_t createTime = 0;
    std::optional<DetailRecordsDataScore> score;
    std::optional<DetailRecordsDataScore> wordsScore;
    std::optional<DetailRecordsDataScore> bcscore;
    QString taskId;
    QString studentId;
    QString scoreId;
    JsonValue wordsScoreId;
    JsonValue bcScoreId;
    int64_t taskIntId = 0;
    double baseScore = 0.0;
    int64_t studentTaskDetailId = 0;
    std::optional<ZelTestDuxueTasksDataStudentTaskDetailComment> comment;
    int64_t id = 0;
    QString itemId;

    static DetailRecordsData fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    // The JSON text of toJson.
    QString toString() const;
};

// The records of one task detail.
struct DetailRecordsModel {
    static constexpr std::string_view typeName = "DetailRecordsModel";

    QString msg;
    int64_t code = 0;
    bool success = false;
    std::vector<DetailRecordsData> data;

    // The kind the server is asked for records of `type`: 4 goes as 3, 3 as 2, any other as it
    // is.
    static int64_t requestType(int64_t type);

    static DetailRecordsModel fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    // The JSON text of toJson.
    QString toString() const;
};
