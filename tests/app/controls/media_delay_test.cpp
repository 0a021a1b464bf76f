/*
 * Checks how mediaDelay ends, using a fake scheduler whose clock moves when a test advances it. A
 * widget that owns the wait reports through two outside flags, which stay readable after the
 * widget is gone.
 */
#include <gtest/gtest.h>

#include <memory>

#include <QPointer>
#include <QWidget>

#include "lib_audio_record/media_scheduler.h"
#include "support/audio_test_fakes.h"

namespace {

// Waits once and records what its guard saw when the wait ended.
class MediaDelayWaiter : public QWidget {
public:
    MediaDelayWaiter(MediaScheduler& scheduler, bool& resumed, bool& ownerAlive)
        : scheduler_(scheduler), resumed_(resumed), ownerAlive_(ownerAlive) {}

    QCoro::Task<> wait(qint64 delayMs) {
        // The guard and both references are copied into locals before the wait, because the widget
        // may be destroyed during it. After resuming, the coroutine must not reach for members.
        const QPointer<MediaDelayWaiter> self(this);
        bool& resumed = resumed_;
        bool& ownerAlive = ownerAlive_;
        co_await mediaDelay(scheduler_, delayMs, this);
        resumed = true;
        ownerAlive = !self.isNull();
    }

    // QObject::receivers is protected, so the count has to be exposed from a subclass.
    int destroyedHandlers() const { return receivers(SIGNAL(destroyed(QObject*))); }

private:
    MediaScheduler& scheduler_;
    bool& resumed_;
    bool& ownerAlive_;
};

TEST(MediaDelay, EndsAfterItsTimeWhileTheOwnerLives) {
    FakeMediaScheduler scheduler;
    bool resumed = false;
    bool ownerAlive = false;
    MediaDelayWaiter waiter(scheduler, resumed, ownerAlive);
    auto task = waiter.wait(300);
    // One millisecond short of 300 must not resume the waiter; the next one must.
    scheduler.advance(299);
    EXPECT_FALSE(resumed);
    scheduler.advance(1);
    EXPECT_TRUE(resumed);
    EXPECT_TRUE(ownerAlive);
}

TEST(MediaDelay, ADestroyedOwnerResumesTheWaiterOnTheNextTurnWithItsGuardGone) {
    FakeMediaScheduler scheduler;
    bool resumed = false;
    bool ownerAlive = true;
    auto waiter = std::make_unique<MediaDelayWaiter>(scheduler, resumed, ownerAlive);
    auto task = waiter->wait(10000);
    waiter.reset();
    // Not inside the destructor: a widget's guard still reads as alive there.
    EXPECT_FALSE(resumed);
    // No time passes here. Advancing by zero just lets the scheduler run what is already due.
    scheduler.advance(0);
    EXPECT_TRUE(resumed);
    EXPECT_FALSE(ownerAlive);
    EXPECT_TRUE(task.isReady());
}

TEST(MediaDelay, AFinishedWaitLeavesNoHandlerOnItsOwner) {
    FakeMediaScheduler scheduler;
    bool resumed = false;
    bool ownerAlive = false;
    MediaDelayWaiter waiter(scheduler, resumed, ownerAlive);
    const int before = waiter.destroyedHandlers();
    for (int round = 0; round < 3; ++round) {
        auto task = waiter.wait(10);
        // During a wait one extra handler watches the owner. If a finished wait left its own
        // behind, the second round would count two extra.
        EXPECT_EQ(waiter.destroyedHandlers(), before + 1);
        scheduler.advance(10);
    }
    EXPECT_EQ(waiter.destroyedHandlers(), before);
}

}  // namespace
