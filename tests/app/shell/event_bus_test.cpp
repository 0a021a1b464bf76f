/*
 * Checks the delivery rules of the event bus: firing queues an event, and handlers run when the
 * event loop is processed. The tests therefore act between the fire and the processing, by
 * subscribing late or by cancelling. The last one follows a refresh request through the bus to a
 * provider's counter.
 */
#include <QCoreApplication>
#include <QStringList>

#include <gtest/gtest.h>

#include "common/provider/mine_home_trigger.h"
#include "framework/event_bus_util.h"
#include "support/provider_container.h"
#include "utils/user_utils.h"

namespace {

TEST(EventBusTest, DeliversLaterInFireOrderToThoseSubscribedAtTheFire) {
    EventBus bus;
    QStringList seen;
    auto regions = bus.on<EventSetRegion>(
        [&seen](const EventSetRegion& event) { seen << event.region + '/' + event.regionPy; });
    auto logouts = bus.on<EventLoginOut>([&seen](const EventLoginOut&) { seen << "out"; });

    bus.fire(EventSetRegion{"浙江", "zhejiang"});
    bus.fire(EventLoginOut{});
    // Subscribed after the logout was fired but before it is delivered, so this handler must not
    // see it.
    auto late = bus.on<EventLoginOut>([&seen](const EventLoginOut&) { seen << "late"; });
    EXPECT_TRUE(seen.isEmpty());  // never inside fire

    QCoreApplication::processEvents();
    EXPECT_EQ(seen, QStringList({"浙江/zhejiang", "out"}));
}

TEST(EventBusTest, AnEndedSubscriptionGetsNothingFiredBeforeIt) {
    EventBus bus;
    int count = 0;
    auto subscription = bus.on<EventLoginSuccess>([&count](const EventLoginSuccess&) { ++count; });
    bus.fire(EventLoginSuccess{});
    // The event is already queued here, so a cancelled subscription has to be checked at delivery
    // as well.
    subscription.cancel();
    QCoreApplication::processEvents();
    EXPECT_EQ(count, 0);
}

// The personal centre's refresh is asked for from below the screens through the bus; its
// trigger counts every request.
TEST(EventBusTest, EachPersonalCentreRefreshRaisesItsTrigger) {
    installProviderContainer();
    const MineHomeTrigger& trigger = globalProvider().readNotifier(triggerMineHomeProvider);
    const int before = trigger.state();
    UserUtils::refreshMineHomePage();
    UserUtils::refreshMineHomePage();
    QCoreApplication::processEvents();
    // Two requests before one round of processing still count as two: they are not merged.
    EXPECT_EQ(trigger.state(), before + 2);
}

}  // namespace
