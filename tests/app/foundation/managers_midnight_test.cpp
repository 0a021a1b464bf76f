#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include <QDateTime>

#include <gtest/gtest.h>

#include "manager/midnight_reload.h"
#include "support/user_session_fakes.h"

namespace {

using namespace std::chrono_literals;

TEST(MidnightReloadTest, WaitsUntilTheStartOfTheNextLocalDay) {
    const QDateTime lateEvening(QDate(2026, 3, 14), QTime(23, 59, 59, 500));
    const auto now = std::chrono::system_clock::time_point(
        std::chrono::milliseconds(lateEvening.toMSecsSinceEpoch()));
    EXPECT_EQ(MidnightReload::untilNextMidnight(now), 500ms);
}

TEST(MidnightReloadTest, OneChainThatRearmsAndEndsWhenCancelled) {
    ManualClock clock;
    ArmedMidnightShots armed;
    MidnightReload reload(clock, armed.scheduler());
    int reloads = 0;

    reload.schedule([&reloads] { ++reloads; });
    reload.schedule([&reloads] { ++reloads; });  // a second login replaces the chain
    EXPECT_EQ(armed.live(), 1);

    armed.shots.back().fire();
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(armed.live(), 1);  // armed again for the following midnight

    reload.cancel();
    EXPECT_EQ(armed.live(), 0);
    EXPECT_FALSE(reload.isArmed());
}

}  // namespace
