#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include "generated/json/base/json_value.h"
#include "generated/json/base/required_field.h"

// A teacher's comment on a task, a task item or a score.
struct ZelTestDuxueTasksDataStudentTaskDetailComment {
    static constexpr std::string_view typeName = "ZelTestDuxueTasksDataStudentTaskDetailComment";

    int64_t createTime = 0;
    int64_t newComment = 0;
    QString commentTitle;
    QString commentContent;
    QString commentAudio;
    QString adminName;

    static ZelTestDuxueTasksDataStudentTaskDetailComment fromJson(
        const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    // The JSON text of toJson.
    QString toString() const;
};

// One item of a supervised-study task; its targets have no value until the server gives them.
struct ZelTestDuxueTasksDataStudentTaskDetailList {
    static constexpr std::string_view typeName = "ZelTestDuxueTasksDataStudentTaskDetailList";

    int64_t createTime = 0;
    int64_t newCommentCount = 0;
    QString detailTitle;
    int64_t commentCount = 0;
    QString taskId;
    QString studentId;
    QString commentContent;
    QString commentTitle;
    QString adminName;
    QString commentAudio;
    std::optional<ZelTestDuxueTasksDataStudentTaskDetailComment> comment;
    int64_t taskIntId = 0;
    QString dataNumber;
    int64_t dataIndex = 0;
    QString dataContent;
    int64_t completeCount = 0;
    records::Required<double, "targetScore"> targetScore;
    records::Required<int64_t, "targetProgressRate"> targetProgressRate;
    int64_t targetCount = 0;
    int64_t complete = 0;
    JsonValue completeTime;
    int64_t subType = 0;
    int64_t id = 0;
    int64_t type = 0;

    static ZelTestDuxueTasksDataStudentTaskDetailList fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    // The JSON text of toJson.
    QString toString() const;
};

// One supervised-study task with its items.
struct ZelTestDuxueTasksData {
    static constexpr std::string_view typeName = "ZelTestDuxueTasksData";

    int64_t createTime = 0;
    QString taskId;
    QString studentId;
    int64_t taskIntId = 0;
    QString taskTitle;
    int64_t complete = 0;
    int64_t taskPoint = 0;
    int64_t see = 0;
    JsonValue completeTime;
    std::vector<ZelTestDuxueTasksDataStudentTaskDetailList> studentTaskDetailList;
    int64_t expired = 0;
    int64_t endTime = 0;
    std::optional<ZelTestDuxueTasksDataStudentTaskDetailComment> comment;
    int64_t startTime = 0;
    int64_t id = 0;

    static ZelTestDuxueTasksData fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    // The JSON text of toJson.
    QString toString() const;
};

// One page of the student's tasks.
struct ZelTestDuxueTasksModel {
    static constexpr std::string_view typeName = "ZelTestDuxueTasksModel";

    int64_t code = 0;
    QString msg;
    bool success = false;
    std::vector<ZelTestDuxueTasksData> data;

    static ZelTestDuxueTasksModel fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    // The JSON text of toJson.
    QString toString() const;
};
