#include <gtest/gtest.h>
#include <chrono>
#include <stdexcept>
#include <vector>

#include "config/size_config.h"
#include "lib_base/widgets/base_loading_animation.h"
#include "lib_base/widgets/image_item.h"
#include "support/manual_delay_scheduler.h"

namespace {

using std::chrono::milliseconds;

const QStringList kLoadingFrames = {QStringLiteral("assets/image/rkl/pcloading1.png"),
                                    QStringLiteral("assets/image/rkl/pcloading2.png"),
                                    QStringLiteral("assets/image/rkl/pcloading3.png")};

BaseLoadingAnimation::Options loadingOptions(bool running) {
    BaseLoadingAnimation::Options options;
    options.running = running;
    options.width = 48;
    return options;
}

std::vector<int> loadingIndices(BaseLoadingAnimation& animation, ManualDelayScheduler& scheduler,
                                int steps) {
    std::vector<int> seen{animation.index()};
    for (int i = 0; i < steps; ++i) {
        scheduler.advance(milliseconds(150));
        seen.push_back(animation.index());
    }
    return seen;
}

TEST(LoadingAnimationTest, FramesRunInOrderAndWrapEveryInterval) {
    ManualDelayScheduler scheduler;
    BaseLoadingAnimation animation(kLoadingFrames, loadingOptions(true), &scheduler);
    EXPECT_EQ(loadingIndices(animation, scheduler, 4), (std::vector<int>{0, 1, 2, 0, 1}));
    EXPECT_EQ(animation.image()->source(), kLoadingFrames.at(1));
    scheduler.advance(milliseconds(149));
    EXPECT_EQ(animation.index(), 1);
}

TEST(LoadingAnimationTest, StoppingKeepsTheFrameAndRunningAgainGoesOnFromIt) {
    ManualDelayScheduler scheduler;
    BaseLoadingAnimation animation(kLoadingFrames, loadingOptions(true), &scheduler);
    scheduler.advance(milliseconds(150));
    animation.setRunning(false);
    scheduler.advance(milliseconds(1000));
    EXPECT_EQ(animation.index(), 1);
    animation.setRunning(true);
    // A stop and restart within one interval leaves a single timer.
    animation.setRunning(false);
    animation.setRunning(true);
    EXPECT_EQ(loadingIndices(animation, scheduler, 2), (std::vector<int>{1, 2, 0}));
}

TEST(LoadingAnimationTest, StartsStoppedAndOneFrameNeverChanges) {
    ManualDelayScheduler scheduler;
    BaseLoadingAnimation stopped(kLoadingFrames, loadingOptions(false), &scheduler);
    BaseLoadingAnimation single({kLoadingFrames.front()}, loadingOptions(true), &scheduler);
    scheduler.advance(milliseconds(600));
    EXPECT_EQ(stopped.index(), 0);
    EXPECT_EQ(single.index(), 0);
    EXPECT_THROW(BaseLoadingAnimation({}, loadingOptions(true), &scheduler), std::invalid_argument);
}

TEST(LoadingAnimationTest, WidthDefaultsToThreeFifthsOfTheScreen) {
    SizeConfig::instance().setMetricsSource([] { return WindowMetrics{QSizeF(1228.8, 768), 1.0}; });
    EXPECT_DOUBLE_EQ(BaseLoadingAnimation::frameWidth({}), 737.28);
    BaseLoadingAnimation::Options given;
    given.width = 48;
    EXPECT_DOUBLE_EQ(BaseLoadingAnimation::frameWidth(given), 48);
    SizeConfig::instance().setMetricsSource([] { return WindowMetrics{}; });
}

}  // namespace
