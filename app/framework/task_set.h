#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include <QCoroTask>

// The coroutines started with no caller waiting for them. Each one is kept until it finishes;
// the set ends with its owner, the application context, which first ends the work they wait
// for (requests, compute jobs) so that they run out while the services they use still exist.
class TaskSet {
public:
    TaskSet() = default;
    TaskSet(const TaskSet&) = delete;
    TaskSet& operator=(const TaskSet&) = delete;

    void start(QCoro::Task<void> task);
    // A task whose value nobody reads.
    template <class T>
    void start(QCoro::Task<T> task) {
        start(discardValue(std::move(task)));
    }
    // The tasks that have not finished yet.
    std::size_t running() const;

    // Forgets the tasks that have finished.
    void dropFinished();

private:
    template <class T>
    static QCoro::Task<void> discardValue(QCoro::Task<T> task) {
        co_await std::move(task);
    }

    std::vector<QCoro::Task<void>> tasks_;
};
