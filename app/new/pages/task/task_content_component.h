#pragma once

#include <cstdint>
#include <memory>

#include "new/base/base_refresh_load_page.h"
#include "new/pages/task/task_content_logic.h"

// The student's tasks of one status as a paged list of their titles. Each component registers
// a logic of its own under its status, written in decimal, while it exists; whoever mounts it
// registers a TaskLogic first.
class TaskContentComponent : public BaseRefreshLoadLess<TaskContentLogic, ZelTestDuxueTasksData> {
    Q_OBJECT
public:
    // The list's loads run in `tasks`.
    TaskContentComponent(TaskSet& tasks, int64_t index, QWidget* parent = nullptr);
    ~TaskContentComponent() override;

    int64_t index() const { return index_; }
    TaskContentState& state() const { return registered_->state(); }

protected:
    QString onTag() const override { return QString::number(index_); }
    QWidget* onItem(int index, const ZelTestDuxueTasksData& item) override;

private:
    int64_t index_;
    std::shared_ptr<TaskContentLogic> registered_;
};
