/*
 * Checks that ComputeManager runs functions on a worker thread, reports their failures and
 * replaces a worker that hangs. Each call goes through computeOutcome, which turns the value,
 * timeout or error into plain data. Stuck jobs wait on one shared flag that the fixture resets
 * before each test and raises after it.
 */
#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>
#include <QCoroTask>
#include <QTest>
#include <QThread>

#include "utils/compute_manager.h"

namespace {

using namespace std::chrono_literals;

// What one compute call ended with, so the test never waits on a task that throws.
struct ComputeOutcome {
    std::optional<int> value;
    std::string timeout;
    std::string error;
};

QCoro::Task<ComputeOutcome> computeOutcome(QCoro::Task<int> call) {
    ComputeOutcome outcome;
    // The timeout has its own handler, ahead of the general one, so that it lands in its own field
    // and tests can tell it from a failure inside the job.
    try {
        outcome.value = co_await std::move(call);
    } catch (const ComputeTimeoutError& failure) {
        outcome.timeout = failure.what();
    } catch (const std::exception& failure) {
        outcome.error = failure.what();
    }
    co_return outcome;
}

// Atomic because the test thread sets it while a worker thread polls it.
std::atomic<bool> releaseStuckJobs{false};

int doubleOnWorker(const int& value) {
    if (!isComputeWorkerThread() || QThread::currentThread() == qApp->thread()) {
        throw std::runtime_error("ran on the main thread");
    }
    return value * 2;
}

int failOnWorker(const int& value) {
    throw std::runtime_error("bad item " + std::to_string(value));
}

int blockOnWorker(const int& value) {
    // Nothing but the flag ends this loop; a timeout abandons the job but does not stop it.
    while (!releaseStuckJobs.load()) {
        QThread::msleep(5);
    }
    return value;
}

// The worker's engine set: its mistake_read_grade, or -1 while it has none.
int workerEngineGrade(const int&) {
    const auto engineSet = getIsolateEngineModel();
    return engineSet ? int(engineSet->mistake_read_grade) : -1;
}

class ComputeWorkerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The previous test left the flag raised, and blocking jobs would return at once without
        // this reset.
        releaseStuckJobs = false;
        QCoro::waitFor(manager.initialize());
    }
    // Runs before the fixture's members are destroyed, so stuck jobs can finish before the manager
    // goes away.
    void TearDown() override { releaseStuckJobs = true; }

    ComputeOutcome run(int (*function)(const int&), int argument) {
        return QCoro::waitFor(computeOutcome(manager.compute(function, argument)));
    }

    // Short limits let a stuck job time out within a fraction of a second.
    ComputeManager manager{ComputeLimits{1s, 150ms}};
};

TEST_F(ComputeWorkerTest, RunsItemsOnTheWorkerThreadAndKeepsGoingAfterAFailure) {
    EXPECT_EQ(run(&doubleOnWorker, 21).value, 42);

    const ComputeOutcome failed = run(&failOnWorker, 7);
    EXPECT_FALSE(failed.value);
    EXPECT_EQ(failed.error, "Error in compute: bad item 7");

    // The same manager must still serve calls after a job has thrown.
    EXPECT_EQ(run(&doubleOnWorker, 4).value, 8);
}

TEST_F(ComputeWorkerTest, AStuckItemTimesOutAndAFreshWorkerGetsTheLastSets) {
    auto engineSet = std::make_shared<KtOnlineParamModel>();
    engineSet->mistake_read_grade = 23;
    // Handed over once only. The value 23 read again after the restart shows that the manager
    // passes its last set on to the new worker.
    manager.updateModel(engineSet);
    ASSERT_EQ(run(&workerEngineGrade, 0).value, 23);
    const uint64_t before = manager.generation();

    const ComputeOutcome stuck = run(&blockOnWorker, 1);
    EXPECT_EQ(stuck.timeout,
              "ComputeManager: Computation timed out after 30s. Isolate may be dead.");
    // The generation goes up by one for each replaced worker.
    EXPECT_EQ(manager.generation(), before + 1);

    // The new worker answers at once and already holds the engine set.
    EXPECT_EQ(run(&workerEngineGrade, 0).value, 23);
    EXPECT_EQ(run(&doubleOnWorker, 5).value, 10);
}

TEST_F(ComputeWorkerTest, TwoItemsTimingOutTogetherRestartOnce) {
    const uint64_t before = manager.generation();
    // Both calls are made before either is waited for, so they hang on the same worker and run out
    // together. The second timeout must not replace the fresh worker again.
    auto first = computeOutcome(manager.compute(&blockOnWorker, 1));
    auto second = computeOutcome(manager.compute(&blockOnWorker, 2));
    EXPECT_FALSE(QCoro::waitFor(std::move(first)).timeout.empty());
    EXPECT_FALSE(QCoro::waitFor(std::move(second)).timeout.empty());
    EXPECT_EQ(manager.generation(), before + 1);
    EXPECT_EQ(run(&doubleOnWorker, 3).value, 6);
}

TEST_F(ComputeWorkerTest, AnItemStuckOnAReplacedWorkerLeavesTheNewOneRunning) {
    const uint64_t before = manager.generation();
    auto first = computeOutcome(manager.compute(&blockOnWorker, 1));
    // Half of the 150 ms limit: the first call runs out at about 150 ms, the second at about 225
    // ms, when the new worker is already in place.
    QTest::qWait(75);
    // Posted to the same worker, it times out only after the first has replaced that worker.
    auto second = computeOutcome(manager.compute(&blockOnWorker, 2));
    EXPECT_FALSE(QCoro::waitFor(std::move(first)).timeout.empty());
    EXPECT_FALSE(QCoro::waitFor(std::move(second)).timeout.empty());
    EXPECT_EQ(manager.generation(), before + 1);
}

TEST_F(ComputeWorkerTest, CallsWhileDisposedFailAtOnce) {
    // The call must end with an error that says so, not with a value or a long wait.
    manager.dispose();
    const ComputeOutcome outcome = run(&doubleOnWorker, 1);
    EXPECT_FALSE(outcome.value);
    EXPECT_NE(outcome.error.find("disposed"), std::string::npos);
}

}  // namespace
