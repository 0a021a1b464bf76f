#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include <QCoreApplication>
#include <QCoroTask>
#include <QObject>
#include <QTest>
#include <QTimer>

#include "framework/signal_wait.h"
#include "utils/compute_manager.h"

namespace {

using namespace std::chrono_literals;

// Any object with a signal that carries nothing.
using SignalWaitSender = compute_detail::WakePort;

QCoro::Task<void> waitAndKeep(SignalWaitSender* sender, std::chrono::milliseconds timeout,
                              std::optional<bool>& came) {
    auto waiting = signalWithin(sender, &SignalWaitSender::woken, timeout);
    came = co_await std::move(waiting);
}

TEST(SignalWaitTest, TellsWhetherTheSignalCameInTime) {
    SignalWaitSender sender;
    std::optional<bool> came;
    auto waiting = waitAndKeep(&sender, 10s, came);
    QTimer::singleShot(0, &sender, &SignalWaitSender::woken);
    ASSERT_TRUE(QTest::qWaitFor([&came] { return came.has_value(); }));
    EXPECT_TRUE(*came);

    std::optional<bool> late;
    auto timedOut = waitAndKeep(&sender, 1ms, late);
    ASSERT_TRUE(QTest::qWaitFor([&late] { return late.has_value(); }));
    EXPECT_FALSE(*late);
}

// The signal comes in the same turn of the event loop as the timeout: the timeout resumes the
// waiter, and the call queued for the signal must find nothing left to resume.
TEST(SignalWaitTest, ASignalQueuedAsTheTimeoutEndsTheWaitReachesNothing) {
    SignalWaitSender sender;
    for (int round = 0; round < 50; ++round) {
        SCOPED_TRACE(round);
        std::optional<bool> came;
        QTimer emitter;
        emitter.setSingleShot(true);
        QObject::connect(&emitter, &QTimer::timeout, &sender, &SignalWaitSender::woken);
        emitter.start(2ms);
        auto waiting = waitAndKeep(&sender, 2ms, came);
        ASSERT_TRUE(QTest::qWaitFor([&came] { return came.has_value(); }));
        // Whatever was queued for the wait is delivered now, after the waiter went on.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents();
    }
}

}  // namespace
