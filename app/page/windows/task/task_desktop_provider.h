#pragma once

#include <cstdint>
#include <optional>

#include <QCoroTask>
#include <QString>

#include "common/provider/global_providers.h"
#include "common/provider/state_notifier.h"
#include "generated/json/base/json_value.h"

// The teacher tasks' state.
struct TaskDesktopModel {};

class TaskDesktopProvider : public StateNotifier<TaskDesktopModel> {
public:
    TaskDesktopProvider() : StateNotifier(TaskDesktopModel{}) {}

    // The teacher's comment on one record: `recordType` 1 a score, 2 a words score, 3 a basic
    // course score, 4 a task. None when the request fails.
    QCoro::Task<std::optional<JsonValue>> taskSingleComment(QString id, int recordType);
    // How far the task item has come after a test; none when the request fails.
    QCoro::Task<std::optional<JsonValue>> taskCompletionReminder(int64_t subItemId,
                                                                 int progressRate, double score);
};

extern const Provider<TaskDesktopProvider> taskDesktopProvider;
