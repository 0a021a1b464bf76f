/*
 * Converts the task-completion reply and its inner data to and from JSON. One table per record
 * pairs each key with its member; fromJson and toJson both work from it, and toString prints what
 * toJson gives. A member added in the header takes no part until it is listed here.
 */
#include "new/model/task_completion_reminder_model.h"

#include "generated/json/base/record_io.h"

// Must stand before the functions that read or write the record, since a template may not be
// specialised after its first use.
template <>
struct records::RecordFields<TaskCompletionReminderData> {
    static constexpr auto fields = std::tuple{
        field("detailTitle", &TaskCompletionReminderData::detailTitle),
        field("completeCount", &TaskCompletionReminderData::completeCount),
        field("targetCount", &TaskCompletionReminderData::targetCount),
        field("targetScore", &TaskCompletionReminderData::targetScore),
        field("scoreReachesTarget", &TaskCompletionReminderData::scoreReachesTarget),
        field("studentTaskComplete", &TaskCompletionReminderData::studentTaskComplete),
    };
};

TaskCompletionReminderData TaskCompletionReminderData::fromJson(
    const nlohmann::ordered_json& json) {
    return records::read<TaskCompletionReminderData>(json);
}

nlohmann::ordered_json TaskCompletionReminderData::toJson() const {
    return records::write(*this);
}

QString TaskCompletionReminderData::toString() const {
    // dump without an indent gives a single line of compact JSON.
    return QString::fromStdString(toJson().dump());
}

template <>
struct records::RecordFields<TaskCompletionReminderModel> {
    // The key "data" is also spelled in the member's Required type in the header, so a rename has
    // to touch both places.
    static constexpr auto fields = std::tuple{
        field("success", &TaskCompletionReminderModel::success),
        field("code", &TaskCompletionReminderModel::code),
        field("msg", &TaskCompletionReminderModel::msg),
        field("data", &TaskCompletionReminderModel::data),
    };
};

TaskCompletionReminderModel TaskCompletionReminderModel::fromJson(
    const nlohmann::ordered_json& json) {
    return records::read<TaskCompletionReminderModel>(json);
}

nlohmann::ordered_json TaskCompletionReminderModel::toJson() const {
    return records::write(*this);
}

QString TaskCompletionReminderModel::toString() const {
    return QString::fromStdString(toJson().dump());
}
