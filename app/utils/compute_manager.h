#pragma once

#include <any>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>

#include "entity/core_algorithm_model.h"
#include "entity/kt_online_param_model.h"
#include "framework/task_set.h"

class QThread;

// The worker was not reachable, or a work item did not answer, in time.
class ComputeTimeoutError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A work item failed inside the worker ("Error in compute: ..."), or the manager is disposed.
class ComputeError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct ComputeLimits {
    std::chrono::milliseconds portWait = std::chrono::seconds(10);
    std::chrono::milliseconds resultWait = std::chrono::seconds(30);
};

// The worker's own copies of the scoring sets, for code running on the worker thread; null on
// any other thread and until the first update reached this worker.
std::shared_ptr<const KtOnlineParamModel> getIsolateEngineModel();
std::shared_ptr<const CoreAlgorithmModel> getIsolateCoreAlgorithmModel();
// Whether the calling thread is a compute worker.
bool isComputeWorkerThread();

namespace compute_detail {
struct WorkerMailbox;

// One call's reply: filled once, then signalled. The manager owns it until the caller takes it.
class ReplyPort : public QObject {
    Q_OBJECT

public:
    std::any value;
    QString error;
    bool cancelled = false;

signals:
    void replied();
};

// Wakes the callers waiting for a worker: one has announced itself, or the manager is disposed.
class WakePort : public QObject {
    Q_OBJECT

signals:
    void woken();
};
}  // namespace compute_detail

// The one background worker for heavy work. Work items run one at a time on the worker's own
// thread and share nothing with the caller but the copied argument and result. A work item that
// does not answer in time is abandoned with its worker (a thread cannot be killed): the next
// generation starts at once and gets the last scoring sets again. The database stays on the
// main thread; work items get everything they need through their argument.
class ComputeManager : public QObject {
    Q_OBJECT

public:
    using Job = std::function<std::any()>;

    explicit ComputeManager(ComputeLimits limits = {}, QObject* parent = nullptr);
    ~ComputeManager() override;

    static ComputeManager& instance();

    // Starts a worker, stopping the one that runs; completes when the new one has announced
    // itself.
    QCoro::Task<void> initialize();
    // Stops the worker; every call still waiting, for a worker or for its reply, ends with
    // ComputeError, and calls made while disposed fail at once. The destructor runs it first.
    void dispose();

    // Runs function(argument) on the worker. Throws ComputeTimeoutError on either limit and
    // ComputeError when the item raised or the manager is disposed.
    template <typename R, typename A>
    QCoro::Task<R> compute(R (*function)(const A&), A argument) {
        Job job = [function, argument]() -> std::any { return std::any(function(argument)); };
        std::any result = co_await run(std::move(job));
        co_return std::any_cast<R>(std::move(result));
    }
    QCoro::Task<std::any> run(Job job);

    // Hand the sets to the worker; they are kept and sent again to every later worker.
    void updateModel(std::shared_ptr<const KtOnlineParamModel> engineSet);
    void updateCoreAlgorithmModel(std::shared_ptr<const CoreAlgorithmModel> constants);

    bool isDisposed() const { return worker_ == nullptr; }
    bool isReady() const { return ready_; }
    // Counts the workers started; a reply of an older one is dropped.
    uint64_t generation() const { return generation_; }

signals:
    void workerReady();

private:
    friend struct compute_detail::WorkerMailbox;
    struct Worker;

    void startWorker();
    void stopWorker();
    void onWorkerAnnounced(uint64_t generation);
    void onReply(uint64_t generation, uint64_t replyId, std::any value, QString error);
    QCoro::Task<bool> waitForWorker();
    QCoro::Task<void> sendModelWhenReady(const char* operation);
    void post(Job job, uint64_t replyId);
    void postSets();
    // Replaces the worker of `generation` unless it has been replaced already.
    QCoro::Task<void> restartAfterFailure(uint64_t generation);

    ComputeLimits limits_;
    std::unique_ptr<Worker> worker_;
    std::vector<QPointer<QThread>> abandoned_;
    bool ready_ = false;
    uint64_t generation_ = 0;
    uint64_t nextReplyId_ = 0;
    std::map<uint64_t, std::unique_ptr<compute_detail::ReplyPort>> replyPorts_;
    compute_detail::WakePort workerWake_;
    std::shared_ptr<const KtOnlineParamModel> lastEngineSet_;
    std::shared_ptr<const CoreAlgorithmModel> lastConstants_;
    bool restarting_ = false;
    // The sends of the sets waiting for a worker; they end before the members they use.
    TaskSet modelSends_;
};

// The installed context's manager once initializeCompute has run on it; null before and with
// no context installed.
ComputeManager* computeManager();
QCoro::Task<void> initializeCompute();
