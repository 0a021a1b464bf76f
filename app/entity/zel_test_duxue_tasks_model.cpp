/*
 * Converts a task answer between JSON and four nested record types, using one field table per
 * type. The model holds tasks, a task holds its detail items, and both tasks and items may hold a
 * comment. The tables are laid out from the innermost type to the outermost, each ahead of the
 * functions that use it. In every type toString builds on toJson, so a change to a table shows up
 * in reading, writing and the text form together.
 */
#include "entity/zel_test_duxue_tasks_model.h"

#include "generated/json/base/record_io.h"

// The comment comes first because both the detail item and the task embed it.
template <>
struct records::RecordFields<ZelTestDuxueTasksDataStudentTaskDetailComment> {
    // Each entry pairs a JSON key with a member pointer; a wrong key compiles without complaint,
    // whereas a wrong member name does not.
    static constexpr auto fields = std::tuple{
        field("createTime", &ZelTestDuxueTasksDataStudentTaskDetailComment::createTime),
        field("newComment", &ZelTestDuxueTasksDataStudentTaskDetailComment::newComment),
        field("commentTitle", &ZelTestDuxueTasksDataStudentTaskDetailComment::commentTitle),
        field("commentContent", &ZelTestDuxueTasksDataStudentTaskDetailComment::commentContent),
        field("commentAudio", &ZelTestDuxueTasksDataStudentTaskDetailComment::commentAudio),
        field("adminName", &ZelTestDuxueTasksDataStudentTaskDetailComment::adminName),
    };
};

ZelTestDuxueTasksDataStudentTaskDetailComment
ZelTestDuxueTasksDataStudentTaskDetailComment::fromJson(const nlohmann::ordered_json& json) {
    return records::read<ZelTestDuxueTasksDataStudentTaskDetailComment>(json);
}

// The ordered JSON type keeps keys in the order they are inserted, while the plain nlohmann type
// sorts them.
nlohmann::ordered_json ZelTestDuxueTasksDataStudentTaskDetailComment::toJson() const {
    return records::write(*this);
}

// dump without arguments gives compact text on one line, in UTF-8, which is the encoding
// fromStdString expects. nlohmann throws from dump if a string holds invalid UTF-8.
QString ZelTestDuxueTasksDataStudentTaskDetailComment::toString() const {
    return QString::fromStdString(toJson().dump());
}

template <>
struct records::RecordFields<ZelTestDuxueTasksDataStudentTaskDetailList> {
    // The item has its own commentTitle, commentContent, commentAudio and adminName beside the
    // nested comment. They are separate keys, and nothing here copies one set to the other. The
    // keys targetScore and targetProgressRate are also written as template arguments in the types
    // of their members, so a rename touches both places.
    static constexpr auto fields = std::tuple{
        field("createTime", &ZelTestDuxueTasksDataStudentTaskDetailList::createTime),
        field("newCommentCount", &ZelTestDuxueTasksDataStudentTaskDetailList::newCommentCount),
        field("detailTitle", &ZelTestDuxueTasksDataStudentTaskDetailList::detailTitle),
        field("commentCount", &ZelTestDuxueTasksDataStudentTaskDetailList::commentCount),
        field("taskId", &ZelTestDuxueTasksDataStudentTaskDetailList::taskId),
        field("studentId", &ZelTestDuxueTasksDataStudentTaskDetailList::studentId),
        field("commentContent", &ZelTestDuxueTasksDataStudentTaskDetailList::commentContent),
        field("commentTitle", &ZelTestDuxueTasksDataStudentTaskDetailList::commentTitle),
        field("adminName", &ZelTestDuxueTasksDataStudentTaskDetailList::adminName),
        field("commentAudio", &ZelTestDuxueTasksDataStudentTaskDetailList::commentAudio),
        field("comment", &ZelTestDuxueTasksDataStudentTaskDetailList::comment),
        field("taskIntId", &ZelTestDuxueTasksDataStudentTaskDetailList::taskIntId),
        field("dataNumber", &ZelTestDuxueTasksDataStudentTaskDetailList::dataNumber),
        field("dataIndex", &ZelTestDuxueTasksDataStudentTaskDetailList::dataIndex),
        field("dataContent", &ZelTestDuxueTasksDataStudentTaskDetailList::dataContent),
        field("completeCount", &ZelTestDuxueTasksDataStudentTaskDetailList::completeCount),
        field("targetScore", &ZelTestDuxueTasksDataStudentTaskDetailList::targetScore),
        field("targetProgressRate",
              &ZelTestDuxueTasksDataStudentTaskDetailList::targetProgressRate),
        field("targetCount", &ZelTestDuxueTasksDataStudentTaskDetailList::targetCount),
        field("complete", &ZelTestDuxueTasksDataStudentTaskDetailList::complete),
        field("completeTime", &ZelTestDuxueTasksDataStudentTaskDetailList::completeTime),
        field("subType", &ZelTestDuxueTasksDataStudentTaskDetailList::subType),
        field("id", &ZelTestDuxueTasksDataStudentTaskDetailList::id),
        field("type", &ZelTestDuxueTasksDataStudentTaskDetailList::type),
    };
};

// Returns a new value and changes no existing item, so a refreshed answer has to be assigned over
// the old one.
ZelTestDuxueTasksDataStudentTaskDetailList ZelTestDuxueTasksDataStudentTaskDetailList::fromJson(
    const nlohmann::ordered_json& json) {
    return records::read<ZelTestDuxueTasksDataStudentTaskDetailList>(json);
}

nlohmann::ordered_json ZelTestDuxueTasksDataStudentTaskDetailList::toJson() const {
    return records::write(*this);
}

// A targetScore that reaches dump as NaN or infinity is written as null, since JSON has no such
// numbers.
QString ZelTestDuxueTasksDataStudentTaskDetailList::toString() const {
    return QString::fromStdString(toJson().dump());
}

template <>
struct records::RecordFields<ZelTestDuxueTasksData> {
    // taskId is text while taskIntId and id are integers; they are three distinct keys and cannot
    // stand in for one another. The comment is optional, so a task without one differs from a task
    // whose comment has empty texts.
    static constexpr auto fields = std::tuple{
        field("createTime", &ZelTestDuxueTasksData::createTime),
        field("taskId", &ZelTestDuxueTasksData::taskId),
        field("studentId", &ZelTestDuxueTasksData::studentId),
        field("taskIntId", &ZelTestDuxueTasksData::taskIntId),
        field("taskTitle", &ZelTestDuxueTasksData::taskTitle),
        field("complete", &ZelTestDuxueTasksData::complete),
        field("taskPoint", &ZelTestDuxueTasksData::taskPoint),
        field("see", &ZelTestDuxueTasksData::see),
        field("completeTime", &ZelTestDuxueTasksData::completeTime),
        field("studentTaskDetailList", &ZelTestDuxueTasksData::studentTaskDetailList),
        field("expired", &ZelTestDuxueTasksData::expired),
        field("endTime", &ZelTestDuxueTasksData::endTime),
        field("comment", &ZelTestDuxueTasksData::comment),
        field("startTime", &ZelTestDuxueTasksData::startTime),
        field("id", &ZelTestDuxueTasksData::id),
    };
};

// Reading a task also takes in its studentTaskDetailList, so an item that cannot be converted is
// met during this call rather than when the item is first used.
ZelTestDuxueTasksData ZelTestDuxueTasksData::fromJson(const nlohmann::ordered_json& json) {
    return records::read<ZelTestDuxueTasksData>(json);
}

nlohmann::ordered_json ZelTestDuxueTasksData::toJson() const {
    return records::write(*this);
}

// The text includes the nested items and grows with their number.
QString ZelTestDuxueTasksData::toString() const {
    return QString::fromStdString(toJson().dump());
}

template <>
struct records::RecordFields<ZelTestDuxueTasksModel> {
    // The envelope keeps code, msg and success beside data. An empty data vector does not by
    // itself tell a failed answer from one with no tasks.
    static constexpr auto fields = std::tuple{
        field("code", &ZelTestDuxueTasksModel::code),
        field("msg", &ZelTestDuxueTasksModel::msg),
        field("success", &ZelTestDuxueTasksModel::success),
        field("data", &ZelTestDuxueTasksModel::data),
    };
};

// Converts the answer without looking at success or code; judging them is left to the caller.
ZelTestDuxueTasksModel ZelTestDuxueTasksModel::fromJson(const nlohmann::ordered_json& json) {
    return records::read<ZelTestDuxueTasksModel>(json);
}

nlohmann::ordered_json ZelTestDuxueTasksModel::toJson() const {
    return records::write(*this);
}

// Covers the complete answer with its tasks, items and comments, so the result can be long.
QString ZelTestDuxueTasksModel::toString() const {
    return QString::fromStdString(toJson().dump());
}
