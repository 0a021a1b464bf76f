#pragma once

#include <atomic>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <thread>

namespace host {

// Runs each task on a thread of its own and joins them all when drained or destroyed, so that
// no task outlives its owner. Threads that have finished are joined at the next start.
class WorkerThreads {
public:
    WorkerThreads() = default;
    ~WorkerThreads();
    WorkerThreads(const WorkerThreads&) = delete;
    WorkerThreads& operator=(const WorkerThreads&) = delete;

    void start(std::function<void()> task);

    // Waits for every task, also for those that running tasks start meanwhile.
    void drain();

private:
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> finished;
    };

    std::mutex lock_;
    std::list<Worker> workers_;
};

}  // namespace host
