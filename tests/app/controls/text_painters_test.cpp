/*
 * Checks the arithmetic behind level meters, a volume slider, progress bars and small decorations,
 * and saves grabs of several of them. Static functions are called with plain numbers, so limits
 * and rounding can be checked without a window. Where a widget depends on the outside, a fake
 * stands in: a volume channel with a preset answer, installed before the slider is built, and a
 * scheduler whose time moves when the test advances it.
 */
#include <gtest/gtest.h>

#include <QPainter>
#include <QTest>
#include <memory>
#include <stdexcept>

#include "config/size_extension.h"
#include "framework/app_context.h"
#include "lib_base/widgets/image_util.h"
#include "support/controls_grab.h"
#include "support/manual_delay_scheduler.h"
#include "utils/audio_volume_utils.h"
#include "widget/audio_player/level_decorations.h"
#include "widget/progress_bar/circular_wave_painter.h"
#include "widget/progress_bar/custom_arc_progress.h"
#include "widget/progress_bar/custom_progress_bar.h"
#include "widget/progress_bar/micro_meter.h"
#include "widget/progress_bar/vertical_micro_meter.h"
#include "widget/progress_bar/volume_slider_windows.h"

using namespace std::chrono_literals;

namespace {

TEST(LevelMeterTest, MapsTheRecordingVolumeToLitBarsAndCells) {
    struct Case {
        double volume;
        int horizontalLit;
        int verticalLit;
    };
    // 30 bars across, 14 cells up a meter 100 high.
    const Case cases[] = {{0, 2, 1}, {5, 2, 1}, {40, 13, 6}, {80, 26, 12}, {200, 29, 14}};
    const int bars = MicroMeter::barCount(SizeExtension::setWidth(6) * 30);
    const int cells = VerticalMicroMeter::cellCount(100);
    EXPECT_EQ(bars, 30);
    EXPECT_EQ(cells, 14);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.volume);
        const double level = BaseMicroMeter::levelOf(c.volume);
        EXPECT_EQ(MicroMeter::litBars(bars, level), c.horizontalLit);
        EXPECT_EQ(VerticalMicroMeter::litCells(cells, level), c.verticalLit);
    }
    EXPECT_DOUBLE_EQ(BaseMicroMeter::levelOf(80), 0.88);
    EXPECT_EQ(VerticalMicroMeter::litCells(cells, 0.5), 7);
    // Converting NaN to an integer is undefined in C++, so such a level needs its own answer, here
    // 3 bars.
    EXPECT_EQ(MicroMeter::litBars(bars, std::numeric_limits<double>::quiet_NaN()), 3);
}

TEST(LevelMeterTest, GrabsOfBothMetersAtARecordingLevel) {
    // This lambda is a coroutine; it captures nothing, so its task does not depend on the lambda
    // object staying alive.
    const BaseMicroMeter::VolumeQuery volume = []() -> QCoro::Task<double> { co_return 50.0; };
    QWidget teal;
    teal.setStyleSheet(QStringLiteral("background: #2BC5D6;"));
    teal.setAutoFillBackground(true);
    auto* meter = new MicroMeter(volume, &teal);
    teal.resize(200, 50);
    meter->setGeometry(0, 0, 200, 50);
    VerticalMicroMeter upright(volume, 100, 26, {});
    upright.resize(26, 100);
    teal.show();
    upright.show();
    // The volume arrives through a coroutine, so the event loop runs until both meters show the
    // level for 50 or the wait times out.
    EXPECT_TRUE(QTest::qWaitFor([meter, &upright] {
        return meter->level() == BaseMicroMeter::levelOf(50) &&
               upright.level() == BaseMicroMeter::levelOf(50);
    })) << meter->level();
    ASSERT_TRUE(saveControlGrab(teal, QStringLiteral("micro_meter")));
    ASSERT_TRUE(saveControlGrab(upright, QStringLiteral("vertical_micro_meter")));
}

// The host's volume channel with a preset answer to reads; it keeps every call.
class FakeVolumeChannel : public VolumeChannel {
public:
    explicit FakeVolumeChannel(std::optional<QVariantMap> reply) : reply_(std::move(reply)) {}
    QCoro::Task<QVariantMap> call(QString method, QVariantMap arguments) override {
        // Recorded before any branch, so a failing read counts as a call too.
        calls.append({method, arguments});
        if (method == u"setSystemVolume") {
            co_return QVariantMap{{QStringLiteral("result"), true}};
        }
        if (!reply_) {
            // Thrown inside a coroutine, this reaches the caller at its co_await and not at the
            // call.
            throw std::runtime_error("host gone");
        }
        co_return *reply_;
    }
    QList<QPair<QString, QVariantMap>> calls;

private:
    // Without a value reads fail, whereas an empty map is a successful reply that lacks the keys.
    // Writes do not look at it.
    std::optional<QVariantMap> reply_;
};

TEST(VolumeSliderTest, ShowsTheSystemVolumeAndWritesEveryChange) {
    const QString low = ImageUtil::assetPath(QStringLiteral("simulate/zcjy_ic_volume_1-50@2x"));
    const QString high = ImageUtil::assetPath(QStringLiteral("simulate/zcjy_ic_volume_51-100@2x"));
    const QString none = ImageUtil::assetPath(QStringLiteral("simulate/zcjy_ic_volume_no@2x"));
    struct Case {
        const char* name;
        std::optional<QVariantMap> reply;
        QString label;
        QString icon;
    };
    // The no-volume icon appears for a set mute flag or volume 0, while the label keeps the
    // number: 35 muted still reads 35%. A missing volume and a failed read both fall back to 50,
    // which still belongs to the low icon.
    const Case cases[] = {
        {"35, not muted", QVariantMap{{"volume", 35}, {"mute", false}}, "35%", low},
        {"muted", QVariantMap{{"volume", 35}, {"mute", true}}, "35%", none},
        {"volume 0", QVariantMap{{"volume", 0}}, "0%", none},
        {"no volume in the reply counts as 50", QVariantMap{{"mute", false}}, "50%", low},
        {"empty reply", QVariantMap{}, "50%", low},
        {"the read fails", std::nullopt, "50%", low},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto channel = std::make_shared<FakeVolumeChannel>(c.reply);
        // The channel is shared through AudioVolumeUtils, so it must be set before the slider is
        // built. The fake answers without suspending, so the label can be checked right after
        // construction.
        AudioVolumeUtils::setChannel(channel);
        VolumeSliderWindows slider(appContext().tasks(), true, false);
        EXPECT_EQ(slider.labelText(), c.label);
        EXPECT_EQ(slider.iconPath(), c.icon);
    }

    auto channel = std::make_shared<FakeVolumeChannel>(QVariantMap{{"volume", 35}, {"mute", true}});
    AudioVolumeUtils::setChannel(channel);
    VolumeSliderWindows slider(appContext().tasks(), true, true);
    // 72.6 is rounded to 73, which is above 50 and takes the high icon; the change also clears the
    // mute flag that came with the reply.
    slider.onSliderChanged(72.6);
    EXPECT_EQ(slider.labelText(), QStringLiteral("73%"));
    EXPECT_EQ(slider.iconPath(), high);
    EXPECT_FALSE(slider.muted());
    ASSERT_EQ(channel->calls.size(), 2);
    EXPECT_EQ(channel->calls[1].first, QStringLiteral("setSystemVolume"));
    EXPECT_EQ(channel->calls[1].second.value("volume").toInt(), 73);
    slider.resize(420, 40);
    slider.show();
    ASSERT_TRUE(saveControlGrab(slider, QStringLiteral("volume_slider")));
}

TEST(AudioProgressBarTest, LabelsClampsAndSeeks) {
    struct Label {
        std::chrono::milliseconds duration;
        const char* text;
    };
    // Fractions are cut, not rounded: 59900 ms reads 00:59. Hours are dropped, so 61 minutes reads
    // 01:00. Zero and 1 ms give the placeholder.
    const Label labels[] = {{1ms, "--:--"}, {0ms, "--:--"},   {59900ms, "00:59"},
                            {75s, "01:15"}, {61min, "01:00"}, {1h + 2min + 3s, "02:03"}};
    for (const Label& l : labels) {
        EXPECT_EQ(CustomProgressBar::formatDuration(l.duration), QString::fromUtf8(l.text));
    }
    CustomProgressBar::Options options = CustomProgressBar::playerOptions();
    options.total = 10s;
    options.progress = 20s;
    const qreal h = options.barHeight;
    // A progress of 20 s in a total of 10 s is clamped, and the thumb's centre stays half a bar
    // height inside the edge.
    EXPECT_DOUBLE_EQ(CustomProgressBar::thumbX(options, 200), 200 - h / 2);
    options.progress = 5s;
    EXPECT_DOUBLE_EQ(CustomProgressBar::thumbX(options, 200), h / 2 + (200 - h) / 2);
    // Seeking maps over the full width, without the thumb's inset: 50 of 200 is a quarter of 10 s.
    // Points outside are clamped to the ends.
    EXPECT_EQ(CustomProgressBar::positionAt(options, -5, 200), 0ms);
    EXPECT_EQ(CustomProgressBar::positionAt(options, 250, 200), 10s);
    EXPECT_EQ(CustomProgressBar::positionAt(options, 50, 200), 2500ms);
}

TEST(DecorationsTest, ColumnsFillByProgress) {
    const ColumnProgressBar::Options options;
    struct Case {
        double progress;
        int count;
        int filled;
    };
    // A half rounds up: 0.5 of 7 columns is 3.5 and fills 4. Progress outside 0 to 1 counts as the
    // nearer end.
    const Case cases[] = {{0, 7, 0}, {1, 7, 7}, {0.5, 7, 4}, {1.4, 7, 7}, {-1, 7, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(ColumnProgressBar::filledCount(c.progress, c.count), c.filled) << c.progress;
    }
    // A width of 0 falls back to 10 columns, while a width of 3 still gives one.
    EXPECT_EQ(ColumnProgressBar::columnCount(options, 0), 10);
    EXPECT_EQ(ColumnProgressBar::columnCount(options, 3), 1);
    EXPECT_EQ(ColumnProgressBar::columnCount(options, 95), 10);
}

TEST(DecorationsTest, TheBorderGrowsFromTheBottomCentreRoundTheRight) {
    const QRectF outline(0.5, 0.5, 199, 39);
    EXPECT_TRUE(RectangularBorderProgressIndicator::progressPath(outline, 20, 0).isEmpty());
    EXPECT_TRUE(RectangularBorderProgressIndicator::progressPath(outline, 20, -1).isEmpty());
    EXPECT_TRUE(RectangularBorderProgressIndicator::progressPath(
                    outline, 20, std::numeric_limits<double>::quiet_NaN())
                    .isEmpty());
    // Half the length leads from the bottom centre up the right side to the top centre, at y 0.5.
    // A progress of 2 further down is clamped to a full round that ends where it began.
    const QPainterPath half = RectangularBorderProgressIndicator::progressPath(outline, 20, 0.5);
    const QPointF start = half.elementAt(0);
    const QPointF end = half.currentPosition();
    EXPECT_NEAR(start.x(), 100.25, 0.5);
    EXPECT_NEAR(start.y(), 39.5, 0.5);
    EXPECT_NEAR(end.x(), 100.25, 1);
    EXPECT_NEAR(end.y(), 0.5, 0.5);
    // The right side comes first.
    EXPECT_GT(half.boundingRect().right(), 190);
    EXPECT_LT(half.boundingRect().left(), 101.5);
    const QPainterPath whole = RectangularBorderProgressIndicator::progressPath(outline, 20, 2);
    EXPECT_NEAR(whole.currentPosition().x(), 100.25, 0.5);
    EXPECT_NEAR(whole.currentPosition().y(), 39.5, 0.5);
}

TEST(DecorationsTest, TheMicCyclesItsFramesEvery250Ms) {
    // Declared before the mics so that it outlives them; they are given a pointer to it.
    ManualDelayScheduler scheduler;
    DynamicMic mic({"a.png", "b.png"}, 20, &scheduler);
    QList<int> frames{mic.frameIndex()};
    for (int i = 0; i < 3; ++i) {
        scheduler.advance(250ms);
        frames.append(mic.frameIndex());
    }
    // The index wraps after the last frame, so two frames alternate; a single frame, as below,
    // stays at 0.
    EXPECT_EQ(frames, (QList<int>{0, 1, 0, 1}));
    DynamicMic still({"a.png"}, 20, &scheduler);
    scheduler.advance(500ms);
    EXPECT_EQ(still.frameIndex(), 0);
}

TEST(DecorationsTest, TheWaveFollowsTheVolumeAndTheArcClampsItsTarget) {
    CircularWavePainter wave;
    EXPECT_DOUBLE_EQ(wave.radius(QSizeF(100, 100)), 20);
    wave.volume = 0.6;
    // At 0.6 the radius is already half the side, so the wave reaches the edge of its square.
    EXPECT_DOUBLE_EQ(wave.radius(QSizeF(100, 100)), 50);

    ManualDelayScheduler scheduler;
    CustomArcProgress::Options options;
    options.progress = 1.3;
    AnimatedCustomArcProgress arc(options, &scheduler);
    // A target above 1 is clamped to a full arc. The animation waits for a delay on the scheduler,
    // so it is stopped at first and running once 100 ms have passed.
    EXPECT_DOUBLE_EQ(arc.target(), 1.0);
    EXPECT_EQ(arc.animation().state(), QAbstractAnimation::Stopped);
    scheduler.advance(100ms);
    EXPECT_EQ(arc.animation().state(), QAbstractAnimation::Running);

    options.progress = 0.6;
    CustomArcProgress still(options);
    still.resize(still.sizeHint());
    still.show();
    ASSERT_TRUE(saveControlGrab(still, QStringLiteral("arc_progress")));
}

}  // namespace
