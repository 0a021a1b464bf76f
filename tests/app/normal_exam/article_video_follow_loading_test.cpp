/*
 * Exercises the two animated buttons of follow reading and the arithmetic of the wave layers. The
 * fixtures build each widget on a fake clock, so a test moves time in exact steps and reads the
 * counters that the widget's callbacks raise. A widget holds the clock's address and its callbacks
 * capture the fixture, so it has to go before the fixture does; as a local of the test body it
 * does.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include <QTest>

#include "config/size_config.h"
#include "config/size_extension.h"
#include "page/exam/normal_exam/article_video_reading/widget/paper_painter.h"
#include "page/exam/normal_exam/article_video_reading/widget/progress_loading.h"
#include "page/exam/normal_exam/article_video_reading/widget/wave_loading.h"
#include "support/audio_test_fakes.h"
#include "support/controls_grab.h"

namespace {

using SizeExtension::setWidth;
using std::chrono::milliseconds;

// The widget must exist, since its rectangle is read to find the middle.
void tapAt(QWidget* widget) {
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

// The fill button as the follow-reading bar shows it, on a virtual clock.
class ArticleVideoProgressLoadingTest : public ::testing::Test {
protected:
    // The callbacks only count, which lets a test tell one call from two. With a null parent the
    // returned pointer is the sole owner.
    std::unique_ptr<ProgressLoading> make(milliseconds duration) {
        auto made = std::make_unique<ProgressLoading>(
            duration, [this] { ++taps_; }, [this] { ++completions_; }, QStringLiteral("开始录音"),
            nullptr, &clock_);
        made->resize(qRound(setWidth(140)), qRound(setWidth(44)));
        made->show();
        return made;
    }

    FakeMediaScheduler clock_;
    int taps_ = 0;
    int completions_ = 0;
};

// The threshold of a 1000 ms fill lies at 900 ms: 896 ms is just short of it, and 896 + 16 = 912
// ms is past it.
TEST_F(ArticleVideoProgressLoadingTest, CompletesOnceAfterNinetyPercentAndCountsOnlyTheFirstTap) {
    const auto button = make(milliseconds(1000));
    clock_.advance(896);
    EXPECT_EQ(completions_, 0) << "at 89.6 %";
    clock_.advance(16);
    EXPECT_EQ(completions_, 1) << "at 91.2 %";
    clock_.advance(40);
    // Completion does not stop the fill: 896 + 16 + 40 = 952 ms of 1000 gives 0.952.
    EXPECT_NEAR(button->value(), 0.952, 1e-9);
    ASSERT_TRUE(saveControlGrab(*button, QStringLiteral("article_video_progress_loading")));

    tapAt(button->button());
    tapAt(button->button());
    EXPECT_EQ(taps_, 1);
    EXPECT_EQ(button->value(), 0) << "a press starts the fill again";
    // The restarted fill passes 900 ms a second time here, so a report on each pass would make the
    // count 2.
    clock_.advance(1000);
    EXPECT_EQ(completions_, 1) << "the fill passing 90 % again stays quiet";
}

TEST_F(ArticleVideoProgressLoadingTest, ANewDurationFillsAgainOverTheNewLength) {
    const auto button = make(milliseconds(1000));
    clock_.advance(496);
    // The 496 ms already run are dropped: 1008 of the new 2000 ms gives 0.504. A kept 0.496 would
    // have brought the fill past 90 % and reported completion.
    button->setDuration(milliseconds(2000));
    EXPECT_EQ(button->value(), 0);
    clock_.advance(1008);
    EXPECT_NEAR(button->value(), 0.504, 1e-9);
    EXPECT_EQ(completions_, 0);
}

// The recording wave as the follow-reading bar shows it, on a virtual clock.
class ArticleVideoWaveLoadingTest : public ::testing::Test {
protected:
    std::unique_ptr<WaveLoading> make(milliseconds limit) {
        WaveLoading::Options options;
        options.waveHeight = setWidth(10);
        options.color = QColor::fromRgbF(0x2B / 255.0, 0xC5 / 255.0, 0xD6 / 255.0, 0.6);
        options.size = QSizeF(390, setWidth(64));
        options.radius = setWidth(32);
        options.onTap = [this] { ++taps_; };
        options.onTimeout = [this] { ++timeouts_; };
        options.timeLimit = limit;
        // The options are moved into the widget, so they have to be filled in completely before
        // this.
        auto made = std::make_unique<WaveLoading>(std::move(options), nullptr, &clock_);
        made->show();
        return made;
    }

    FakeMediaScheduler clock_;
    int taps_ = 0;
    int timeouts_ = 0;
};

TEST_F(ArticleVideoWaveLoadingTest, TwoTapsCountOnceAndTheBusyDotsReplaceTheWaves) {
    const auto wave = make(milliseconds(5000));
    clock_.advance(500);
    ASSERT_TRUE(saveControlGrab(*wave, QStringLiteral("article_video_wave_loading")));
    EXPECT_EQ(wave->busyIndicator(), nullptr);
    QWidget* area = wave->findChild<QWidget*>(QStringLiteral("waveTapArea"));
    ASSERT_NE(area, nullptr);
    tapAt(area);
    tapAt(area);
    EXPECT_EQ(taps_, 1);
    ASSERT_NE(wave->busyIndicator(), nullptr);
    EXPECT_TRUE(wave->busyIndicator()->isVisible());
    ASSERT_TRUE(saveControlGrab(*wave, QStringLiteral("article_video_wave_loading_busy")));
    // 500 + 5000 ms goes beyond the limit of 5000 ms, which the earlier tap has not cancelled.
    clock_.advance(5000);
    EXPECT_EQ(timeouts_, 1) << "the time limit is still reported; the owner ignores it";
}

TEST_F(ArticleVideoWaveLoadingTest, TheTimeLimitFiresOnceAndNeverAfterTheWaveIsGone) {
    auto wave = make(milliseconds(3000));
    clock_.advance(2999);
    EXPECT_EQ(timeouts_, 0);
    clock_.advance(1);
    EXPECT_EQ(timeouts_, 1);
    // The limit brings up the busy dots by itself, as nothing has tapped the wave yet.
    EXPECT_NE(wave->busyIndicator(), nullptr);
    clock_.advance(10000);
    EXPECT_EQ(timeouts_, 1);
    tapAt(wave->findChild<QWidget*>(QStringLiteral("waveTapArea")));
    EXPECT_EQ(taps_, 1) << "a tap after the limit is passed on once";

    auto removed = make(milliseconds(3000));
    clock_.advance(1000);
    // Destroyed 2000 ms before its limit. Both waves share the counter, so the 1 below is still
    // the first wave's, and a late call for this one would make it 2.
    removed.reset();
    clock_.advance(5000);
    EXPECT_EQ(timeouts_, 1);
}

// For a width of 300 the first origin is -600 + 300t and the second -600 + 600t, so t = 0.5 gives
// -450 and -300.
TEST(ArticleVideoPaperPainterTest, TheLayersRollOneAndTwoWavesPerCycle) {
    const struct {
        double t;
        qreal first;
        qreal second;
    } cases[] = {{0, -600, -600}, {0.5, -450, -300}, {1, -300, 0}};
    for (const auto& c : cases) {
        const PaperPainter::LayerOrigins origins = PaperPainter::layerOrigins(300, c.t);
        EXPECT_DOUBLE_EQ(origins.first, c.first) << c.t;
        EXPECT_DOUBLE_EQ(origins.second, c.second) << c.t;
    }
}

}  // namespace
