/*
 * Drives IdleTimeoutManager with a hand-moved clock and a hand-fired timer, so minutes of idling
 * pass without waiting. Start hands the manager a timer through the factory, and the fixture keeps
 * a pointer to it. A test then moves the clock, fires the timer and counts expiries through the
 * callback. The clock has to move before the timer fires, because the check compares against the
 * current time.
 */
#include <chrono>

#include <gtest/gtest.h>

#include "manager/idle_timeout_manager.h"
#include "support/user_session_fakes.h"

namespace {

using namespace std::chrono_literals;

class IdleTimeoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        idle.setOnTimeout([this] { ++expiries; });
    }

    // Moves the clock by `step` and lets the 5 s check run.
    void idleFor(std::chrono::milliseconds step) {
        clock.advance(step);
        if (timer) {
            timer->fire();
        }
    }

    // The clock and the timer pointer are declared before the manager because its initializer uses
    // both, and members are initialized in declaration order.
    ManualClock clock;
    ManualTimer* timer = nullptr;
    IdleTimeoutManager idle{clock, ManualTimer::factory(&timer)};
    int expiries = 0;
};

TEST_F(IdleTimeoutTest, ExpiresOnlyOnceAFullMinuteHasPassed) {
    idle.start(1);
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->interval(), 5s);
    idleFor(59s);
    EXPECT_EQ(expiries, 0);
    idleFor(6s);
    EXPECT_EQ(expiries, 1);
    EXPECT_FALSE(idle.isRunning());
    // No second expiry without a new start.
    idleFor(120s);
    EXPECT_EQ(expiries, 1);
}

TEST_F(IdleTimeoutTest, ZeroMinutesLeavesItStopped) {
    idle.start(0);
    EXPECT_FALSE(idle.isRunning());
    // A null pointer shows that the factory was not even asked for a timer.
    EXPECT_EQ(timer, nullptr);
}

TEST_F(IdleTimeoutTest, NestedPausesFreezeTheCountUntilTheLastResume) {
    idle.start(1);
    idle.pause();
    idle.pause();
    idleFor(10min);
    idle.resume();
    idleFor(10min);
    EXPECT_EQ(expiries, 0);
    idle.resume();  // the count restarts now
    idleFor(50s);
    EXPECT_EQ(expiries, 0);
    // 50 s + 15 s = 65 s since the last resume, past the 60 s limit.
    idleFor(15s);
    EXPECT_EQ(expiries, 1);
}

TEST_F(IdleTimeoutTest, InteractionRestartsTheCountOnlyWhileRunning) {
    idle.pause();  // while stopped: not counted
    idle.recordInteraction();
    idle.start(2);
    EXPECT_EQ(idle.pauseDepth(), 0);
    idleFor(100s);
    idle.recordInteraction();
    idleFor(100s);
    EXPECT_EQ(expiries, 0);
    // 125 s since the interaction passes the 120 s limit; the 100 s before it no longer count.
    idleFor(25s);
    EXPECT_EQ(expiries, 1);
}

TEST_F(IdleTimeoutTest, StartWhileRunningChangesTheMinutesAndRestartsTheCount) {
    idle.start(1);
    idleFor(50s);
    idle.start(3);
    EXPECT_EQ(idle.timeoutMinutes(), 3);
    // Two minutes would have expired the old one-minute limit but stay below the new 180 s.
    idleFor(2min);
    EXPECT_EQ(expiries, 0);
    idleFor(65s);
    EXPECT_EQ(expiries, 1);
}

}  // namespace
