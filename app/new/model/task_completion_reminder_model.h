#pragma once

#include <cstdint>
#include <string_view>

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include "generated/json/base/json_value.h"
#include "generated/json/base/required_field.h"

// Whether a finished test met the target of its task item.
struct TaskCompletionReminderData {
    static constexpr std::string_view typeName = "TaskCompletionReminderData";

    QString detailTitle;
    int64_t completeCount = 0;
    int64_t targetCount = 0;
    double targetScore = 0.0;
    bool scoreReachesTarget = false;
    int64_t studentTaskComplete = 0;

    static TaskCompletionReminderData fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    // The JSON text of toJson.
    QString toString() const;
};

// The task-completion check reply; its data must be given.
struct TaskCompletionReminderModel {
    static constexpr std::string_view typeName = "TaskCompletionReminderModel";

    bool success = false;
    int64_t code = 0;
    QString msg;
    records::Required<TaskCompletionReminderData, "data"> data;

    static TaskCompletionReminderModel fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    // The JSON text of toJson.
    QString toString() const;
};
