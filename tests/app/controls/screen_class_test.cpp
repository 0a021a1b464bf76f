/*
 * Checks how a window's size is turned into screen classes and scale factors. The fixture's config
 * reads its metrics through a callback, so a test changes the window simply by setting new values
 * between calls. Some getters remember a size as a side effect, which makes the order of calls
 * part of what is tested. The final test uses a real widget as the source.
 */
#include <gtest/gtest.h>

#include <QWidget>
#include <memory>

#include "config/size_config.h"

namespace {

// A window whose size the test sets.
class ScreenClassTest : public ::testing::Test {
protected:
    // Takes the logical size and stores the physical one, as the config divides by the ratio
    // again: 1228.8 at ratio 2 is stored as 2457.6.
    void setLogicalSize(qreal width, qreal height, qreal ratio = 1) {
        metrics_ = {QSizeF(width * ratio, height * ratio), ratio};
    }

    WindowMetrics metrics_;
    // The callback reads the fixture's metrics anew on every call, so a later size change is seen
    // without rebuilding the config.
    SizeConfig config_{[this] { return metrics_; }};
};

TEST_F(ScreenClassTest, WindowClassesFollowWidthAndAspectRatio) {
    // The ratio is height over width. 840 x 600 gives about 0.71 and is a landscape pad, while 840
    // x 700 gives about 0.83 and belongs to no class. At 1440 x 900 the ratio of 0.625 would suit
    // a landscape pad, but the width is past its range.
    const struct {
        qreal width;
        qreal height;
        bool foldPhone;
        bool padPortrait;
        bool padLandscape;
    } cases[] = {
        {1228.8, 768, false, false, true},  // the start window
        {1440, 900, false, false, false},   // maximised on a full-HD display
        {1920, 1080, false, false, false},
        {600, 480, true, false, false},  // ratio exactly 0.8
        {700, 700, true, false, false},
        {700, 840, false, true, false},  // ratio exactly 1.2
        {839, 1200, false, true, false},
        {700, 500, false, false, false},  // too wide for a fold phone, too narrow for a pad
        {599, 600, false, false, false},
        {840, 700, false, false, false},  // 840 is never a phone; ratio too high for landscape
        {840, 600, false, false, true},
        {1439, 1000, false, false, true},
    };
    for (const auto& c : cases) {
        setLogicalSize(c.width, c.height);
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        EXPECT_EQ(config_.screenFoldPhone(), c.foldPhone);
        EXPECT_EQ(config_.screenPadPortrait(), c.padPortrait);
        EXPECT_EQ(config_.screenPadLandscape(), c.padLandscape);
        EXPECT_EQ(config_.isPad(), c.padPortrait || c.padLandscape);
        EXPECT_EQ(config_.isWideScreenMode(), c.foldPhone);
        // Passing true widens the test from fold phones to both pad classes.
        EXPECT_EQ(config_.isWideScreenMode(true), c.foldPhone || c.padPortrait || c.padLandscape);
    }
}

TEST_F(ScreenClassTest, LogicalSizeIsThePhysicalSizeOverThePixelRatio) {
    setLogicalSize(1228.8, 768, 2);
    EXPECT_DOUBLE_EQ(config_.pixelRatio(), 2);
    EXPECT_DOUBLE_EQ(config_.size().width(), 1228.8);
    EXPECT_DOUBLE_EQ(config_.screenHeight(), 768);
    EXPECT_DOUBLE_EQ(config_.screenRatio(), 0.625);
    EXPECT_TRUE(config_.screenPadLandscape());
}

TEST_F(ScreenClassTest, FirstUsableWidthIsRememberedWhileTheLiveWidthFollowsTheWindow) {
    setLogicalSize(0, 0);
    EXPECT_EQ(config_.screenWidth(), 0);
    setLogicalSize(150, 100);
    EXPECT_EQ(config_.screenWidth(), 150);
    // 150 is used for the factor here but not kept, as the later expectations show 1228.8 as the
    // remembered width.
    EXPECT_DOUBLE_EQ(config_.scaleWidthNormalStatus(), 150.0 / 360);
    setLogicalSize(1228.8, 768);
    // The results are dropped on purpose: these two reads are what make the config remember 1228.8
    // and 768.
    config_.screenWidth();
    config_.screenHeight();
    setLogicalSize(900, 600);
    EXPECT_EQ(config_.screenWidth(), 900);
    EXPECT_DOUBLE_EQ(config_.scaleWidth(), 900.0 / 360);
    EXPECT_DOUBLE_EQ(config_.scaleWidthNormalStatus(), 1228.8 / 360);
    EXPECT_DOUBLE_EQ(config_.scaleHeightNormalStatus(), 768.0 / 720);
    // The smaller of the two normal factors: 768 / 720 is about 1.07, against about 3.41 for the
    // width.
    EXPECT_DOUBLE_EQ(config_.scaleSSP(), 768.0 / 720);
}

TEST_F(ScreenClassTest, NormalStatusFactorsReadBeforeAnyWidthUseTheLiveWindowAndRememberNothing) {
    setLogicalSize(500, 1440);
    EXPECT_DOUBLE_EQ(config_.scaleWidthNormalStatus(), 500.0 / 360);
    EXPECT_DOUBLE_EQ(config_.scaleHeightNormalStatus(), 2);
    EXPECT_DOUBLE_EQ(config_.scaleSSP(), 500.0 / 360);
    // Had the reads above remembered 500, the width factor would stay near 1.39; it becomes 720 /
    // 360 = 2 instead.
    setLogicalSize(720, 720);
    EXPECT_DOUBLE_EQ(config_.scaleWidthNormalStatus(), 2);
    EXPECT_DOUBLE_EQ(config_.scaleSSP(), 1);
}

TEST_F(ScreenClassTest, SmallerWideWidthShrinksOnlyOnFoldPhones) {
    setLogicalSize(720, 720);
    EXPECT_DOUBLE_EQ(config_.smallerWideWidth(24), 12);
    // A second argument of 2 halves the result again, from 12 to 6.
    EXPECT_DOUBLE_EQ(config_.smallerWideWidth(24, 2), 6);
    setLogicalSize(1228.8, 768);
    EXPECT_DOUBLE_EQ(config_.smallerWideWidth(24), 24);
}

TEST(ScreenClassWindowTest, MetricsComeFromTheViewsWindowUntilItIsGone) {
    auto window = std::make_unique<QWidget>();
    auto* view = new QWidget(window.get());
    window->resize(1229, 768);
    SizeConfig config(SizeConfig::windowOf(view));
    EXPECT_EQ(config.size(), QSizeF(1229, 768));
    EXPECT_TRUE(config.screenPadLandscape());
    // Deletes the view along with its parent window. The config must then report an empty size and
    // not follow a pointer to a destroyed widget.
    window.reset();
    EXPECT_EQ(config.size(), QSizeF(0, 0));
    EXPECT_FALSE(config.isPad());
}

}  // namespace
