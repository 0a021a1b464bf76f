#include "new/pages/task/task_logic.h"

#include <QPointer>

TaskLogic::TaskLogic(std::shared_ptr<TaskState> state, QVHttpManager& http)
    : state_(std::move(state)), http_(http) {}

QCoro::Task<void> TaskLogic::getData(bool keepPoints) {
    QPointer<TaskLogic> self(this);
    QVRequestOptions options;
    options.showToastOnError = false;
    QVSuccess<CountTaskStatusModel> success;
    success.onSuccess = [self, keepPoints](const CountTaskStatusModel& model) {
        if (!self) {
            return;
        }
        TaskState& state = *self->state_;
        state.countTaskStatusData = model.data.value_or(CountTaskStatusData());
        if (model.data && keepPoints) {
            state.taskPoints = model.data->taskPoints;
        }
        emit self->updated();
    };
    auto pending = http_.getRequest<CountTaskStatusModel>(
        QStringLiteral("zelTestDuxue/task/countTaskStatusPC"), std::move(options),
        std::move(success));
    co_await std::move(pending);
}
