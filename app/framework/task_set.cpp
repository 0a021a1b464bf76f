#include "framework/task_set.h"

#include <algorithm>

void TaskSet::start(QCoro::Task<void> task) {
    dropFinished();
    if (!task.isReady()) {
        tasks_.push_back(std::move(task));
    }
}

std::size_t TaskSet::running() const {
    return static_cast<std::size_t>(std::ranges::count_if(
        tasks_, [](const QCoro::Task<void>& task) { return !task.isReady(); }));
}

void TaskSet::dropFinished() {
    std::erase_if(tasks_, [](const QCoro::Task<void>& task) { return task.isReady(); });
}
