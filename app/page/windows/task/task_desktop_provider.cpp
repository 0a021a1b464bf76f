/*
 * Keeps one page of the learner's teacher tasks in a TaskDesktopModel and publishes a new copy of
 * it at each step of a load. Tab changes, refreshes and the midnight reload all go through
 * queryTasksList, started in the shared task set without being awaited, so loads can overlap and
 * the ticket from loads_ decides which one may write. _queryTasksList sends the request and checks
 * the reply without touching the state. The comment, record and reminder questions go to
 * TaskService and leave the model alone.
 */
#include "page/windows/task/task_desktop_provider.h"

#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

#include "framework/app_context.h"
#include "framework/service_locator.h"
#include "framework/task_set.h"
#include "new/model/get_info_model.h"
#include "new/utils/user_util.h"
#include "page/windows/mine/mine_desktop_provider.h"
#include "page/windows/shell_services.h"
#include "service/task_service.h"
#include "utils/clock.h"

// The model type has to be registered before get() asks for it. The task set is passed by
// reference and must outlive the notifier.
const Provider<TaskDesktopProvider> taskDesktopProvider{[](ProviderContainer&) {
    ServiceLocator& locator = getIt();
    locator.registerLazySingleton<TaskDesktopModel>();
    return std::make_unique<TaskDesktopProvider>(locator.get<TaskDesktopModel>(),
                                                 appContext().shell().tasks, Clock::system());
}};

namespace {

using TaskJson = nlohmann::ordered_json;

}  // namespace

TaskDesktopProvider::TaskDesktopProvider(TaskDesktopModel initial, TaskSet& tasks,
                                         const Clock& clock, MidnightReload::OneShot midnightShot)
    : StateNotifier(std::move(initial)), tasks_(tasks), midnight_(clock, std::move(midnightShot)) {}

// Not awaited, so the task list never waits for the counts and its load status does not depend on
// them.
void TaskDesktopProvider::startTaskCountsReload() {
    tasks_.start(globalProvider().readNotifier(mineDesktopProvider).getCountTaskStatus());
}

// Throws for a reply it cannot use; an empty "list" array is valid and gives a page without tasks.
QCoro::Task<TaskDesktopProvider::TaskPage> TaskDesktopProvider::_queryTasksList(int64_t status,
                                                                                int64_t page) {
    if (UserUtil::user().userId.isEmpty()) {
        throw std::runtime_error("no signed-in user");
    }
    const std::optional<JsonValue> reply =
        co_await TaskService::queryTasksPC(static_cast<int>(status), static_cast<int>(page));
    // A missing reply becomes a JSON null, which then fails the same object check as a malformed
    // one.
    const TaskJson& data = reply ? reply->json() : TaskJson();
    const auto list = data.is_object() ? data.find("list") : data.end();
    if (!data.is_object() || list == data.end() || !list->is_array()) {
        throw std::runtime_error("task list request failed");
    }
    TaskPage loaded;
    for (const TaskJson& element : *list) {
        // One bad element rejects the whole page instead of silently showing a shorter list.
        if (!element.is_object()) {
            throw std::runtime_error("a task of the list is no record");
        }
        loaded.tasks.push_back(TaskDetailEntity::fromJson(element));
    }
    if (const auto total = data.find("total"); total != data.end() && total->is_number()) {
        loaded.total = total->get<int64_t>();
    }
    co_return loaded;
}

QCoro::Task<void> TaskDesktopProvider::queryTasksList(int64_t status, int64_t page) {
    // Taken before the first wait, so any load still running is outdated from here on.
    const auto ticket = loads_.begin(TaskDesktopCard::tasks);
    // Starts from the current state, so the previous tasks and page number stay in the model while
    // loading.
    TaskDesktopModel loading = state();
    loading.taskLoadStatus = DesktopLoadStatus::loading;
    setState(std::move(loading));
    auto request = _queryTasksList(status, page);
    const std::optional<TaskPage> loaded =
        co_await desktopLoadWithinLimit(QStringLiteral("queryTasksList"), std::move(request));
    if (!loads_.isCurrent(ticket)) {
        co_return;  // a newer tab or page decides the list
    }
    // Read again after the wait, because the copy made before it may be outdated.
    TaskDesktopModel next = state();
    if (!loaded) {
        // Page number and tasks stay as they were: if page 2 is loaded and page 3 fails, refresh()
        // asks for page 2 again.
        next.taskLoadStatus = DesktopLoadStatus::error;
        setState(std::move(next));
        co_return;
    }
    // A reply without a numeric total keeps the previous count.
    next.taskNum = loaded->total.value_or(next.taskNum);
    next.taskDetail = loaded->tasks;
    next.pageNum = page;
    next.taskLoadStatus = DesktopLoadStatus::success;
    setState(std::move(next));
    startTaskCountsReload();
}

// The index is also the status sent to the server. A new tab starts at page 1.
void TaskDesktopProvider::changeTaskTabIndex(int64_t index) {
    TaskDesktopModel next = state();
    next.studyTaskTabIndex = index;
    setState(std::move(next));
    tasks_.start(queryTasksList(index, 1));
}

void TaskDesktopProvider::refresh() {
    tasks_.start(queryTasksList(state().studyTaskTabIndex, state().pageNum));
}

QCoro::Task<std::optional<JsonValue>> TaskDesktopProvider::taskSingleComment(QString id,
                                                                             int recordType) {
    // Type 3 fills ids[2] and leaves the other three empty; a type outside 1 to 4 fills none.
    QString ids[4];
    if (recordType >= 1 && recordType <= 4) {
        ids[recordType - 1] = id;
    }
    return TaskService::taskSingleComment(ids[0], ids[1], ids[2], ids[3]);
}

QCoro::Task<std::vector<JsonValue>> TaskDesktopProvider::taskDetailRecord(int64_t subItemId,
                                                                          int recordType) {
    const std::optional<JsonValue> reply =
        co_await TaskService::taskDetailRecord(QString::number(subItemId), recordType);
    std::vector<JsonValue> records;
    if (reply && reply->json().is_array()) {
        for (const TaskJson& record : reply->json()) {
            records.emplace_back(record);
        }
    }
    co_return records;
}

QCoro::Task<std::optional<JsonValue>> TaskDesktopProvider::taskCompletionReminder(int64_t subItemId,
                                                                                  int progressRate,
                                                                                  double score) {
    return TaskService::taskCompletionReminder(QString::number(subItemId), progressRate, score);
}

void TaskDesktopProvider::scheduleMidnightReset() {
    midnight_.schedule([this] { reloadAtMidnight(); });
}

void TaskDesktopProvider::reloadAtMidnight() {
    tasks_.start(queryTasksList(state().studyTaskTabIndex, state().pageNum));
    // Started here as well, so the counts are reloaded even when the list load fails.
    startTaskCountsReload();
}
