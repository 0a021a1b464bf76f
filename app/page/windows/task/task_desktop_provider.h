#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <QCoroTask>
#include <QString>

#include "entity/task_detail_entity.h"
#include "framework/global_providers.h"
#include "framework/state_notifier.h"
#include "generated/json/base/json_value.h"
#include "manager/midnight_reload.h"
#include "new/enums/desktop_load_status.h"
#include "utils/desktop_load_guard.h"

class Clock;
class TaskSet;

// The learner's teacher tasks: one page of the selected status tab.
struct TaskDesktopModel {
    DesktopLoadStatus taskLoadStatus = DesktopLoadStatus::loading;
    int64_t studyTaskTabIndex = 0;  // 0 all, 1 in progress, 2 completed, 3 overdue
    int64_t pageNum = 1;
    int64_t pageSize = 5;
    int64_t taskNum = 0;  // tasks of the selected status on the server
    std::vector<TaskDetailEntity> taskDetail;
};

enum class TaskDesktopCard { tasks };

// Loads the teacher tasks page by page, answers the result pages' task questions and reloads
// the list at every local midnight.
class TaskDesktopProvider : public StateNotifier<TaskDesktopModel> {
public:
    // The loads nobody waits for run in `tasks`. `clock` and `midnightShot` time the midnight
    // reload (the machine's clock and a timer without).
    TaskDesktopProvider(TaskDesktopModel initial, TaskSet& tasks, const Clock& clock,
                        MidnightReload::OneShot midnightShot = {});

    // Loads one page of the status within 12 s; after a success the personal centre's task
    // counts are reloaded. Only the newest load applies its reply.
    QCoro::Task<void> queryTasksList(int64_t status, int64_t page);
    void changeTaskTabIndex(int64_t index);
    // Loads the stored tab's stored page again; not awaited.
    void refresh();
    // Record type 1 score, 2 words score, 3 basic-course score, 4 task: the id goes into that
    // one parameter. The reply's data; nothing when the request failed.
    QCoro::Task<std::optional<JsonValue>> taskSingleComment(QString id, int recordType);
    // The records behind a sub-item; empty unless the reply is a list.
    QCoro::Task<std::vector<JsonValue>> taskDetailRecord(int64_t subItemId, int recordType);
    // Whether a finished exercise met its sub-item's target; nothing when the request failed.
    QCoro::Task<std::optional<JsonValue>> taskCompletionReminder(int64_t subItemId,
                                                                 int progressRate, double score);
    // Reloads the list and the task counts at the next local midnight and every one after;
    // arming again replaces the chain.
    void scheduleMidnightReset();

private:
    // The personal centre's task counts again, after the list changed.
    void startTaskCountsReload();

    TaskSet& tasks_;

    struct TaskPage {
        std::vector<TaskDetailEntity> tasks;
        std::optional<int64_t> total;  // none: the reply had no total
    };
    static QCoro::Task<TaskPage> _queryTasksList(int64_t status, int64_t page);
    void reloadAtMidnight();

    DesktopLoadGuard<TaskDesktopCard> loads_;
    MidnightReload midnight_;
};

extern const Provider<TaskDesktopProvider> taskDesktopProvider;
