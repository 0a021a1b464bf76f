#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include <QCoroTask>
#include <QObject>
#include <QTest>

#include "framework/machine_test_delay.h"
#include "support/event_loop_settle.h"
#include "support/manual_delay_scheduler.h"
#include "support/test_app_context.h"

namespace {

using std::chrono::milliseconds;

QCoro::Task<void> waitThenMark(QObject* owner, bool& ended) {
    co_await machineTestDelay(milliseconds(3000), owner);
    ended = true;
}

class MachineTestDelayTest : public testing::Test {
protected:
    ManualDelayScheduler* scheduler = nullptr;
    TestAppContext context{ownedScheduler(scheduler)};
};

TEST_F(MachineTestDelayTest, TheWaitEndsWithItsTimeOrWithItsOwner) {
    const struct {
        const char* name;
        bool ownerGoes;
        milliseconds advanced;
        bool ended;
    } cases[] = {
        {"before its time", false, milliseconds(2999), false},
        {"at its time", false, milliseconds(3000), true},
        // The scheduler keeps the dropped wait until its time; the waiter must not stay
        // suspended behind it.
        {"owner gone, time not reached", true, milliseconds(0), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto owner = std::make_unique<QObject>();
        bool ended = false;
        QCoro::Task<void> wait = waitThenMark(owner.get(), ended);
        if (c.ownerGoes) {
            owner.reset();
        }
        scheduler->advance(c.advanced);
        if (c.ended) {
            EXPECT_TRUE(QTest::qWaitFor([&ended] { return ended; }));
        } else {
            settleEventLoop();  // only the clock can end the wait
            EXPECT_FALSE(ended);
        }
        scheduler->advance(milliseconds(5000));
        EXPECT_TRUE(QTest::qWaitFor([&ended] { return ended; }));
    }
}

}  // namespace
