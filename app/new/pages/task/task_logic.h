#pragma once

#include <cstdint>
#include <memory>

#include <QCoroTask>

#include "http/http_manager.h"
#include "lib_base/base/base_getx_controller.h"
#include "new/model/count_task_status_model.h"

// The student's task counts by status and the points earned through tasks.
struct TaskState {
    CountTaskStatusData countTaskStatusData;
    int64_t taskPoints = 0;
};

// Holds the task counts for the task lists, which reload them before each page.
class TaskLogic : public BaseGetXController {
    Q_OBJECT
public:
    explicit TaskLogic(std::shared_ptr<TaskState> state,
                       QVHttpManager& http = HttpManager::instance());

    TaskState& state() const { return *state_; }

    // Reloads the counts, and the points too when `keepPoints`; a failed request changes
    // nothing. Tells the listeners after every answer.
    QCoro::Task<void> getData(bool keepPoints);

signals:
    void updated();

private:
    std::shared_ptr<TaskState> state_;
    QVHttpManager& http_;
};
