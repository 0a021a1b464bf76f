#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include "generated/json/base/json_value.h"

// A teacher's comment on a task or on one result.
struct TaskDetailComment {
    static constexpr std::string_view typeName = "TaskDetailComment";

    std::optional<QString> commentTitle;
    std::optional<QString> commentContent;
    std::optional<QString> commentAudio;
    std::optional<QString> adminName;
    std::optional<int64_t> createTime;
    std::optional<int64_t> newComment;

    static TaskDetailComment fromJson(const nlohmann::ordered_json& json);
    // A comment request's reply as a comment; none for a failed request or a reply that is no
    // comment (logged).
    static std::optional<TaskDetailComment> fromReply(const std::optional<JsonValue>& reply);
    nlohmann::ordered_json toJson() const;
    // The JSON text of toJson.
    QString toString() const;
};

// One detail item of a task; a field the server left out stays absent.
struct TaskDetailStudentTaskDetailList {
    static constexpr std::string_view typeName = "TaskDetailStudentTaskDetailList";

    std::optional<int64_t> id;
    std::optional<int64_t> complete;
    std::optional<int64_t> type;
    std::optional<int64_t> subType;
    std::optional<QString> dataNumber;
    std::optional<int64_t> dataIndex;
    std::optional<QString> dataContent;
    std::optional<int64_t> completeCount;
    std::optional<double> targetScore;
    std::optional<int64_t> targetCount;
    JsonValue detailTitle;
    std::optional<int64_t> commentCount;
    std::optional<int64_t> newCommentCount;
    std::optional<int64_t> targetProgressRate;

    static TaskDetailStudentTaskDetailList fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    // The JSON text of toJson.
    QString toString() const;
};

// One supervised-study task with its detail items.
struct TaskDetailEntity {
    static constexpr std::string_view typeName = "TaskDetailEntity";

    std::optional<std::vector<TaskDetailStudentTaskDetailList>> studentTaskDetailList;
    std::optional<int64_t> startTime;
    std::optional<int64_t> endTime;
    std::optional<int64_t> expired;
    std::optional<QString> taskId;
    std::optional<QString> taskTitle;
    std::optional<int64_t> taskPoint;
    std::optional<TaskDetailComment> comment;

    static TaskDetailEntity fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    // The JSON text of toJson.
    QString toString() const;
};
