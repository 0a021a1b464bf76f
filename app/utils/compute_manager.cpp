/*
 * Runs jobs one after another on a background thread and brings their results back to coroutines
 * waiting on the manager's side. A call waits for the worker to announce itself, registers a reply
 * port under a fresh id, and posts the job to the worker's event loop; the answer returns through
 * a mailbox and wakes the port. Each worker carries a generation number, by which messages from a
 * replaced worker are recognised and dropped. When a job misses its time limit, the worker is
 * abandoned and a new one started. The latest scoring sets are kept in the manager and posted to
 * each worker once it is ready.
 */
#include "utils/compute_manager.h"

#include <exception>
#include <mutex>
#include <utility>

#include <QThread>
#include "framework/signal_wait.h"

#include "framework/app_context.h"
#include "utils/clog.h"

namespace {

// The worker thread's own state; every worker thread has one set, empty at its start.
struct ComputeWorkerSets {
    std::shared_ptr<const KtOnlineParamModel> engineSet;
    std::shared_ptr<const CoreAlgorithmModel> constants;
    bool isWorker = false;
};

// Filled by closures that postSets() runs on the worker thread, so no lock is needed: each thread
// sees only its own set.
thread_local ComputeWorkerSets computeWorkerSets;

}  // namespace

std::shared_ptr<const KtOnlineParamModel> getIsolateEngineModel() {
    return computeWorkerSets.engineSet;
}

std::shared_ptr<const CoreAlgorithmModel> getIsolateCoreAlgorithmModel() {
    clog(QStringLiteral("pass!!! get!!!!"));
    return computeWorkerSets.constants;
}

bool isComputeWorkerThread() {
    return computeWorkerSets.isWorker;
}

namespace compute_detail {

// The way back from a worker to the manager: replies are posted only while the manager lives.
struct WorkerMailbox {
    // Guards receiver and stays held while a call is queued, so stopWorker() cannot clear the
    // pointer between the check and the post.
    std::mutex mutex;
    ComputeManager* receiver = nullptr;

    template <typename F>
    void post(F&& deliver) {
        std::lock_guard lock(mutex);
        if (receiver) {
            QMetaObject::invokeMethod(receiver, std::forward<F>(deliver), Qt::QueuedConnection);
        }
    }
    // Chosen over the template for a uint64_t because a non-template overload wins between equal
    // matches.
    void post(uint64_t announcedGeneration) {
        std::lock_guard lock(mutex);
        if (auto* manager = receiver) {
            QMetaObject::invokeMethod(
                manager,
                [manager, announcedGeneration] { manager->onWorkerAnnounced(announcedGeneration); },
                Qt::QueuedConnection);
        }
    }
};

}  // namespace compute_detail

// The worker's message handler; lives on the worker thread.
class ComputeWorkerObject : public QObject {
public:
    ComputeWorkerObject(uint64_t generation, std::shared_ptr<compute_detail::WorkerMailbox> mailbox)
        : generation_(generation), mailbox_(std::move(mailbox)) {}

    // The worker's first act: tell the manager it can take messages.
    void announce() {
        // Set on the worker thread itself, since the flag is thread-local; setting it from the
        // manager would mark the wrong thread.
        computeWorkerSets.isWorker = true;
        mailbox_->post(generation_);
    }

private:
    uint64_t generation_;
    std::shared_ptr<compute_detail::WorkerMailbox> mailbox_;
};

struct ComputeManager::Worker {
    uint64_t generation = 0;
    QThread* thread = nullptr;
    ComputeWorkerObject* object = nullptr;
    std::shared_ptr<compute_detail::WorkerMailbox> mailbox;
};

ComputeManager::ComputeManager(ComputeLimits limits, QObject* parent)
    : QObject(parent), limits_(limits) {}

ComputeManager::~ComputeManager() {
    // The callers waiting resume here, while every member is still there.
    dispose();
    // Waits for every worker stopped earlier, so destruction can block until a long job has
    // finished. The QPointer is null for threads whose deferred deletion has already run.
    for (const QPointer<QThread>& thread : abandoned_) {
        if (thread) {
            thread->wait();
            delete thread.data();  // its deferred deletion needs an event loop that may be gone
        }
    }
}

ComputeManager& ComputeManager::instance() {
    return AppContext::current("The compute worker").compute();
}

QCoro::Task<void> ComputeManager::initialize() {
    // Stopping comes first because startWorker() overwrites worker_ without ending the old thread.
    // Calls already posted to the old worker get no reply from it and run into their result limit.
    stopWorker();
    startWorker();
    co_await waitForWorker();
}

void ComputeManager::dispose() {
    stopWorker();
    // Wakes the callers still waiting for a worker; with ready_ now false they see that none came.
    emit workerWake_.woken();
    // The ids are copied first because run() extracts its port as it resumes, which would
    // invalidate an iterator over the map. The second lookup covers ports that an earlier
    // resumption removed.
    std::vector<uint64_t> waiting;
    for (const auto& entry : replyPorts_) {
        waiting.push_back(entry.first);
    }
    // Each caller resumes inside the emit and takes its port out of the map.
    for (const uint64_t replyId : waiting) {
        const auto found = replyPorts_.find(replyId);
        if (found != replyPorts_.end()) {
            // Has to be set before the signal, since the caller resumes inside the emit and reads
            // it at once.
            found->second->cancelled = true;
            emit found->second->replied();
        }
    }
}

void ComputeManager::startWorker() {
    auto worker = std::make_unique<Worker>();
    worker->generation = ++generation_;
    worker->mailbox = std::make_shared<compute_detail::WorkerMailbox>();
    worker->mailbox->receiver = this;
    worker->thread = new QThread;
    worker->thread->setObjectName(QStringLiteral("compute-%1").arg(worker->generation));
    worker->object = new ComputeWorkerObject(worker->generation, worker->mailbox);
    worker->object->moveToThread(worker->thread);
    // With the worker object as context, and that object already moved, announce() runs on the new
    // thread rather than here.
    connect(worker->thread, &QThread::started, worker->object,
            [object = worker->object] { object->announce(); });
    connect(worker->thread, &QThread::finished, worker->object, &QObject::deleteLater);
    connect(worker->thread, &QThread::finished, worker->thread, &QObject::deleteLater);
    // Cleared before the thread starts; it turns true only when this generation's announcement
    // arrives through the event loop.
    ready_ = false;
    worker_ = std::move(worker);
    worker_->thread->start();
}

void ComputeManager::stopWorker() {
    if (!worker_) {
        return;
    }
    {
        // From here on the old worker can queue nothing more for the manager. Calls it queued
        // earlier still arrive and are sorted out by their generation.
        std::lock_guard lock(worker_->mailbox->mutex);
        worker_->mailbox->receiver = nullptr;
    }
    // Takes effect only when the thread returns to its event loop, so a running job is completed
    // first.
    worker_->thread->quit();
    // A worker stuck in an item cannot be stopped; it ends when the item does.
    abandoned_.emplace_back(worker_->thread);
    worker_.reset();
    ready_ = false;
}

void ComputeManager::onWorkerAnnounced(uint64_t generation) {
    // An announcement can still be in the queue when its worker is replaced; accepting it would
    // mark the new worker ready too early.
    if (!worker_ || worker_->generation != generation) {
        return;
    }
    ready_ = true;
    // Posted before the waiting callers wake, so the sets are ahead of their jobs in the worker's
    // queue and those jobs see the current sets.
    postSets();
    emit workerWake_.woken();
    emit workerReady();
}

QCoro::Task<bool> ComputeManager::waitForWorker() {
    if (ready_) {
        co_return true;
    }
    // The manager may be destroyed during the wait; the guarded pointer keeps the code after it
    // from touching a dead object.
    const QPointer<ComputeManager> self(this);
    auto woken = signalWithin(&workerWake_, &compute_detail::WakePort::woken, limits_.portWait);
    co_await std::move(woken);
    // False after the time limit and also when dispose() did the waking.
    co_return self&& ready_;
}

QCoro::Task<std::any> ComputeManager::run(Job job) {
    if (isDisposed()) {
        throw ComputeError("ComputeManager: disposed, no worker to compute on");
    }
    const QPointer<ComputeManager> self(this);
    const bool workerReady = co_await waitForWorker();
    // Checked again because the manager can be disposed or destroyed while the wait for a worker
    // was suspended.
    if (!self || isDisposed()) {
        throw ComputeError("ComputeManager: disposed, no worker to compute on");
    }
    if (!workerReady) {
        throw ComputeTimeoutError(
            "ComputeManager: worker port not available within 10s; the worker may be dead");
    }
    // Ids are never reused, so a late reply cannot land in the port of another call.
    const uint64_t replyId = ++nextReplyId_;
    compute_detail::ReplyPort* waitingPort =
        replyPorts_.emplace(replyId, std::make_unique<compute_detail::ReplyPort>())
            .first->second.get();
    // Remembered because another call may have replaced the worker by the time this one times out.
    const uint64_t postedTo = worker_->generation;
    post(std::move(job), replyId);
    auto reply = signalWithin(waitingPort, &compute_detail::ReplyPort::replied, limits_.resultWait);
    const bool replied = co_await std::move(reply);
    // Taking the port out of the map makes this call its owner; a reply that comes later finds no
    // entry and is dropped.
    const std::unique_ptr<compute_detail::ReplyPort> port =
        std::move(replyPorts_.extract(replyId).mapped());
    // Has to come before the other outcomes: dispose() also signals the port, so it would
    // otherwise pass for a reply with an empty value.
    if (port->cancelled) {
        throw ComputeError("ComputeManager: disposed, no worker to compute on");
    }
    std::any value = std::move(port->value);
    const QString error = port->error;
    if (!replied) {
        // The caller gets its exception only after the new worker has announced itself or the port
        // wait has run out: with the default limits, up to 10 seconds after the 30.
        co_await restartAfterFailure(postedTo);
        throw ComputeTimeoutError(
            "ComputeManager: Computation timed out after 30s. Isolate may be dead.");
    }
    if (!error.isEmpty()) {
        clog(QStringLiteral("Error in compute: ") + error);
        throw ComputeError(("Error in compute: " + error).toStdString());
    }
    co_return value;
}

void ComputeManager::post(Job job, uint64_t replyId) {
    const uint64_t generation = worker_->generation;
    // The closure shares ownership of the mailbox, so a job that outlives its Worker record can
    // still try to reply; the cleared receiver then discards the result.
    auto mailbox = worker_->mailbox;
    auto* manager = this;
    QMetaObject::invokeMethod(
        worker_->object,
        [job = std::move(job), mailbox, manager, generation, replyId] {
            std::any value;
            QString error;
            // An exception must not escape into the worker's event loop; it travels back as text
            // and run() throws it again as ComputeError.
            try {
                value = job();
            } catch (const std::exception& failure) {
                error = QString::fromUtf8(failure.what());
            } catch (...) {
                error = QStringLiteral("unknown error");
            }
            mailbox->post([manager, generation, replyId, value = std::move(value), error] {
                manager->onReply(generation, replyId, value, error);
            });
        },
        Qt::QueuedConnection);
}

void ComputeManager::onReply(uint64_t generation, uint64_t replyId, std::any value, QString error) {
    // Two checks are needed: the generation rejects a replaced worker's reply, and the lookup
    // below rejects one whose caller has already given up.
    if (!worker_ || worker_->generation != generation) {
        return;
    }
    const auto found = replyPorts_.find(replyId);
    if (found == replyPorts_.end() || !found->second) {
        return;
    }
    found->second->value = std::move(value);
    found->second->error = error;
    emit found->second->replied();
}

QCoro::Task<void> ComputeManager::restartAfterFailure(uint64_t generation) {
    // An item stuck on a worker that is already gone says nothing about the new one.
    if (restarting_ || (worker_ && worker_->generation != generation)) {
        co_await waitForWorker();
        co_return;
    }
    restarting_ = true;
    const QPointer<ComputeManager> self(this);
    // The callers waiting for a worker wait for the next one.
    stopWorker();
    startWorker();
    co_await waitForWorker();
    // The flag is a member, so it is touched only if the manager outlived the wait.
    if (self) {
        restarting_ = false;
    }
}

void ComputeManager::updateModel(std::shared_ptr<const KtOnlineParamModel> engineSet) {
    // Stored before the send starts, so a worker that becomes ready later gets this set even when
    // the send itself fails or times out.
    lastEngineSet_ = std::move(engineSet);
    modelSends_.start(sendModelWhenReady("updateModel"));
}

void ComputeManager::updateCoreAlgorithmModel(std::shared_ptr<const CoreAlgorithmModel> constants) {
    lastConstants_ = std::move(constants);
    modelSends_.start(sendModelWhenReady("updateCoreAlgorithmModel"));
}

QCoro::Task<void> ComputeManager::sendModelWhenReady(const char* operation) {
    const QString name = QString::fromLatin1(operation);
    if (isDisposed()) {
        clog(QStringLiteral("ComputeManager: ") + name +
             QStringLiteral(" failed: disposed, no worker"));
        co_return;
    }
    if (ready_) {
        postSets();
        co_return;
    }
    const QPointer<ComputeManager> self(this);
    // This wait serves only to log a timeout; onWorkerAnnounced() does the sending, and a disposed
    // manager is not reported as a timeout.
    if (!co_await waitForWorker() && self && !isDisposed()) {
        clog(QStringLiteral("ComputeManager: ") + name +
             QStringLiteral(" failed: ComputeManager.") + name +
             QStringLiteral(" timed out waiting for the worker's port"));
    }
    // A worker that announces itself gets the latest sets then.
}

void ComputeManager::postSets() {
    if (!worker_ || !ready_) {
        return;
    }
    QMetaObject::invokeMethod(
        worker_->object,
        [engineSet = lastEngineSet_, constants = lastConstants_] {
            // A set that was never given is skipped and leaves what the worker already has.
            if (engineSet) {
                computeWorkerSets.engineSet = engineSet;
            }
            if (constants) {
                computeWorkerSets.constants = constants;
            }
        },
        Qt::QueuedConnection);
}

namespace {
// Whether initializeCompute has run on the context that holds it.
struct ComputeInitialized {
    bool initialized = false;
};
}  // namespace

ComputeManager* computeManager() {
    if (!AppContext::isInstalled()) {
        return nullptr;
    }
    AppContext& context = AppContext::current();
    return context.state<ComputeInitialized>().initialized ? &context.compute() : nullptr;
}

QCoro::Task<void> initializeCompute() {
    AppContext& context = AppContext::current("The compute worker");
    // Set before the wait, so computeManager() hands out the manager while its worker is still
    // starting; calls made then wait for the announcement.
    context.state<ComputeInitialized>().initialized = true;
    co_await context.compute().initialize();
}
