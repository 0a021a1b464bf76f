#include "speech/worker_threads.h"

namespace host {

namespace {

void join(std::thread& thread) {
    if (thread.get_id() == std::this_thread::get_id()) {
        // Only a worker whose task has returned gets here: releasing the task's last reference
        // to the owner destroyed the owner on this thread. Nothing is left for it to run, and a
        // thread cannot join itself.
        thread.detach();
        return;
    }
    thread.join();
}

}  // namespace

WorkerThreads::~WorkerThreads() {
    drain();
}

void WorkerThreads::start(std::function<void()> task) {
    auto finished = std::make_shared<std::atomic<bool>>(false);
    std::list<Worker> done;
    {
        std::lock_guard lock(lock_);
        for (auto worker = workers_.begin(); worker != workers_.end();) {
            const auto next = std::next(worker);
            if (worker->finished->load()) {
                done.splice(done.end(), workers_, worker);
            }
            worker = next;
        }
        workers_.push_back({std::thread([task = std::move(task), finished]() mutable {
                                task();
                                task = nullptr;
                                finished->store(true);
                            }),
                            finished});
    }
    for (Worker& worker : done) {
        join(worker.thread);
    }
}

void WorkerThreads::drain() {
    for (;;) {
        std::list<Worker> running;
        {
            std::lock_guard lock(lock_);
            running.swap(workers_);
        }
        if (running.empty()) {
            return;
        }
        // Joined without the lock: a task may start another one on its way.
        for (Worker& worker : running) {
            join(worker.thread);
        }
    }
}

}  // namespace host
