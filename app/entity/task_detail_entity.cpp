/*
 * Converts a task, its detail items and its comments between JSON and typed records. Each record
 * has a field table that both its fromJson and its toJson use, and its toString is the text of
 * toJson. A comment can also arrive alone as a request's reply; fromReply then turns failures into
 * an empty result instead of passing an exception on.
 */
#include "entity/task_detail_entity.h"

#include <exception>

#include "generated/json/base/record_io.h"
#include "utils/clog.h"

template <>
struct records::RecordFields<TaskDetailComment> {
    // Every member here is optional, so callers have to check each one before using its value.
    static constexpr auto fields = std::tuple{
        field("commentTitle", &TaskDetailComment::commentTitle),
        field("commentContent", &TaskDetailComment::commentContent),
        field("commentAudio", &TaskDetailComment::commentAudio),
        field("adminName", &TaskDetailComment::adminName),
        field("createTime", &TaskDetailComment::createTime),
        field("newComment", &TaskDetailComment::newComment),
    };
};

TaskDetailComment TaskDetailComment::fromJson(const nlohmann::ordered_json& json) {
    return records::read<TaskDetailComment>(json);
}

std::optional<TaskDetailComment> TaskDetailComment::fromReply(
    const std::optional<JsonValue>& reply) {
    // A failed request or a reply that is no object, such as null or a list, gives none without a
    // log line. The presence test has to come first, since the reply is dereferenced right after
    // it.
    if (!reply || !reply->json().is_object()) {
        return std::nullopt;
    }
    // Only an object that fails to convert reaches the log. fromJson has no handler of its own, so
    // code calling it directly has to deal with the exception.
    try {
        return fromJson(reply->json());
    } catch (const std::exception& error) {
        clog(QStringLiteral("task comment unreadable: ") + QString::fromUtf8(error.what()));
        return std::nullopt;
    }
}

nlohmann::ordered_json TaskDetailComment::toJson() const {
    return records::write(*this);
}

// dump() is called without an indent, so the whole record comes out on one line.
QString TaskDetailComment::toString() const {
    return QString::fromStdString(toJson().dump());
}

template <>
struct records::RecordFields<TaskDetailStudentTaskDetailList> {
    // detailTitle is held as a raw JSON value, so its shape is not fixed to text as that of
    // dataContent is. targetScore is the one number here that may have a fraction.
    static constexpr auto fields = std::tuple{
        field("id", &TaskDetailStudentTaskDetailList::id),
        field("complete", &TaskDetailStudentTaskDetailList::complete),
        field("type", &TaskDetailStudentTaskDetailList::type),
        field("subType", &TaskDetailStudentTaskDetailList::subType),
        field("dataNumber", &TaskDetailStudentTaskDetailList::dataNumber),
        field("dataIndex", &TaskDetailStudentTaskDetailList::dataIndex),
        field("dataContent", &TaskDetailStudentTaskDetailList::dataContent),
        field("completeCount", &TaskDetailStudentTaskDetailList::completeCount),
        field("targetScore", &TaskDetailStudentTaskDetailList::targetScore),
        field("targetCount", &TaskDetailStudentTaskDetailList::targetCount),
        field("detailTitle", &TaskDetailStudentTaskDetailList::detailTitle),
        field("commentCount", &TaskDetailStudentTaskDetailList::commentCount),
        field("newCommentCount", &TaskDetailStudentTaskDetailList::newCommentCount),
        field("targetProgressRate", &TaskDetailStudentTaskDetailList::targetProgressRate),
    };
};

TaskDetailStudentTaskDetailList TaskDetailStudentTaskDetailList::fromJson(
    const nlohmann::ordered_json& json) {
    return records::read<TaskDetailStudentTaskDetailList>(json);
}

nlohmann::ordered_json TaskDetailStudentTaskDetailList::toJson() const {
    return records::write(*this);
}

QString TaskDetailStudentTaskDetailList::toString() const {
    return QString::fromStdString(toJson().dump());
}

// The detail list and the comment are records with tables of their own. C++ requires a
// specialisation to be declared before any use that would instantiate it, so those tables stay
// above the conversions that need them.
template <>
struct records::RecordFields<TaskDetailEntity> {
    static constexpr auto fields = std::tuple{
        field("studentTaskDetailList", &TaskDetailEntity::studentTaskDetailList),
        field("startTime", &TaskDetailEntity::startTime),
        field("endTime", &TaskDetailEntity::endTime),
        field("expired", &TaskDetailEntity::expired),
        field("taskId", &TaskDetailEntity::taskId),
        field("taskTitle", &TaskDetailEntity::taskTitle),
        field("taskPoint", &TaskDetailEntity::taskPoint),
        field("comment", &TaskDetailEntity::comment),
    };
};

// The detail list is an optional vector: check that it is present before iterating. A missing list
// can thus be told from an empty one.
TaskDetailEntity TaskDetailEntity::fromJson(const nlohmann::ordered_json& json) {
    return records::read<TaskDetailEntity>(json);
}

nlohmann::ordered_json TaskDetailEntity::toJson() const {
    return records::write(*this);
}

QString TaskDetailEntity::toString() const {
    return QString::fromStdString(toJson().dump());
}
