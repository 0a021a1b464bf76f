#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include "generated/json/base/json_value.h"
#include "new/model/detail_records_model.h"

// One entry of the comment centre with the score rows it comments. Its voice comment is played by
// the page that shows it.
struct ZelTestDuxueCommentsData {
    static constexpr std::string_view typeName = "ZelTestDuxueCommentsData";

    std::optional<DetailRecordsDataScore> score;
    int64_t createTime = 0;
    QString teacherId;
    JsonValue studentId;
    QString orgId;
    QString classId;
    JsonValue scoreId;
    JsonValue wordsScoreId;
    JsonValue bcScoreId;
    JsonValue taskIntId;
    std::optional<DetailRecordsDataScore> wordsScore;
    std::optional<DetailRecordsDataScore> bcscore;
    JsonValue removeTime;
    QString commentId;
    QString commentTitle;
    QString commentContent;
    QString commentAudio;
    QString adminId;
    int64_t removed = 0;
    QString adminName;
    int64_t newComment = 0;
    QString commentPosition;
    int64_t commentPositionType = 0;
    int64_t id = 0;

    static ZelTestDuxueCommentsData fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    // The JSON text of toJson.
    QString toString() const;
};

// One page of the comment centre.
struct ZelTestDuxueCommentsModel {
    static constexpr std::string_view typeName = "ZelTestDuxueCommentsModel";

    int64_t code = 0;
    QString msg;
    bool success = false;
    std::vector<ZelTestDuxueCommentsData> data;

    static ZelTestDuxueCommentsModel fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    // The JSON text of toJson.
    QString toString() const;
};
