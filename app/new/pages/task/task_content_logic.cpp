#include "new/pages/task/task_content_logic.h"

#include <nlohmann/json.hpp>

#include "framework/controller_registry.h"
#include "framework/task_set.h"
#include "new/pages/task/task_logic.h"
#include "utils/clog.h"

TaskContentLogic::TaskContentLogic(TaskSet& tasks, std::shared_ptr<TaskContentState> state,
                                   QVHttpManager& http)
    : BaseRefreshLoadController(tasks, http), state_(std::move(state)) {}

void TaskContentLogic::onData(DataBuild& data) {
    data.put(QStringLiteral("status"), state_->index);
}

QCoro::Task<void> TaskContentLogic::onPreRequest() {
    if (const std::shared_ptr<TaskLogic> counts =
            ControllerRegistry::instance().find<TaskLogic>()) {
        tasks().start(counts->getData(false));
    } else {
        clog(QStringLiteral("TaskContentLogic: no TaskLogic is registered; the counts stay"));
    }
    co_return;
}

void TaskContentLogic::onReady() {
    BaseRefreshLoadController::onReady();
    addEventBusListen<EventLoginSuccess>(
        [this](const EventLoginSuccess&) { tasks().start(request()); });
    addEventBusListen<EventUpTask>([this](const EventUpTask&) { tasks().start(request()); });
}
