#pragma once

#include <cstdint>
#include <memory>

#include <QString>

#include "entity/zel_test_duxue_tasks_model.h"
#include "new/base/base_refresh_load_controller.h"

// The status whose tasks a list shows, given before the list's first request.
struct TaskContentState {
    int64_t index = 0;
    QString articleTitle;
};

// The student's tasks of one status, a page at a time. Before each page it has the registered
// TaskLogic reload the counts; a login or a result page opened for a task reloads the list.
class TaskContentLogic
    : public BaseRefreshLoadController<ZelTestDuxueTasksData, ZelTestDuxueTasksModel> {
public:
    TaskContentLogic(TaskSet& tasks, std::shared_ptr<TaskContentState> state,
                     QVHttpManager& http = HttpManager::instance());

    TaskContentState& state() const { return *state_; }

protected:
    QString onApi() const override { return QStringLiteral("nuvoPay/zelTestDuxueTasks.do"); }
    void onData(DataBuild& data) override;
    QCoro::Task<void> onPreRequest() override;
    void onResult(const ZelTestDuxueTasksModel& result) override { addData(result.data); }
    void onReady() override;

private:
    std::shared_ptr<TaskContentState> state_;
};
