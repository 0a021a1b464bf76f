/*
 * Drives MiniController with a fake engine and a fake scheduler, so loading, playback and time
 * advance when a test says so. The fixture hands the engine to the controller, keeps a guarded
 * pointer for inspection and records each announced value. A derived fixture adds the progress
 * indicator and sends it synthetic mouse events, whose positions must come back as seeks on the
 * same controller.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPointer>

#include "framework/app_context.h"
#include "support/audio_test_fakes.h"
#include "support/controls_grab.h"
#include "widget/video_player/mini_controller.h"
#include "widget/video_player/video_progress_indicator.h"

namespace {

class MiniControllerTest : public ::testing::Test {
protected:
    MiniControllerTest() {
        auto owned = std::make_unique<FakeMediaEngine>();
        engine = owned.get();
        // Ten seconds, the length that the seek and fraction figures in these tests rest on.
        engine->durationOnLoad = 10000;
        controller = std::make_unique<MiniController>(QStringLiteral("https://a.example/v.mp4"),
                                                      std::move(owned), scheduler);
        QObject::connect(controller.get(), &MiniController::valueChanged,
                         [this] { values.push_back(controller->value()); });
    }

    void initialize() { start(controller->initialize()); }
    void start(QCoro::Task<> task) { appContext().tasks().start(std::move(task)); }

    // Declared before the controller, so it is destroyed after it and stays valid for as long as
    // the controller may use it.
    FakeMediaScheduler scheduler;
    // The controller owns the engine and destroys it on dispose; the guarded pointer then turns
    // null instead of dangling.
    QPointer<FakeMediaEngine> engine;
    std::unique_ptr<MiniController> controller;
    std::vector<VideoPlayerValue> values;
};

TEST_F(MiniControllerTest, SeeksAreClampedToTheVideo) {
    initialize();
    struct Case {
        qint64 asked;
        qint64 landed;
    };
    // Past the end lands on 10000 and below zero on 0, while a position inside the video or
    // exactly at its end is kept.
    for (const Case& c : {Case{20000, 10000}, Case{-5, 0}, Case{4200, 4200}, Case{10000, 10000}}) {
        controller->seekTo(c.asked);
        EXPECT_EQ(controller->value().position, c.landed) << c.asked;
        // The engine must be asked for the clamped position, not the one the caller passed.
        ASSERT_FALSE(engine->seeks.empty());
        EXPECT_EQ(engine->seeks.back(), c.landed) << c.asked;
    }
}

TEST_F(MiniControllerTest, SpeedSetWhilePausedReachesTheEngineWithTheNextPlay) {
    initialize();
    controller->setPlaybackSpeed(1.5);
    EXPECT_EQ(controller->value().playbackSpeed, 1.5);
    // The value shows the new speed at once, but the paused engine keeps its rate until play.
    // While playing, as further down, a change reaches it directly.
    EXPECT_EQ(engine->rate(), 1.0);

    start(controller->play());
    EXPECT_EQ(engine->rate(), 1.5);
    controller->setPlaybackSpeed(0.75);
    EXPECT_EQ(engine->rate(), 0.75);
}

TEST_F(MiniControllerTest, PlayBeforeInitialiseStartsPlaybackOnceInitialised) {
    // The held load stays open until finishLoad, which leaves a gap in which play can be called.
    engine->loadMode = FakeMediaEngine::LoadMode::hold;
    initialize();
    start(controller->play());
    // The controller's value records the wish to play, while the engine has not started yet.
    EXPECT_TRUE(controller->value().isPlaying);
    EXPECT_FALSE(engine->isPlaying());

    engine->finishLoad();
    EXPECT_TRUE(controller->value().isInitialized);
    EXPECT_TRUE(controller->value().isPlaying);
    EXPECT_TRUE(engine->isPlaying());
    EXPECT_EQ(controller->value().duration, 10000);
    EXPECT_EQ(controller->value().size, QSizeF(1280, 720));
}

TEST_F(MiniControllerTest, ACompletedVideoRestsPausedAtItsEnd) {
    initialize();
    start(controller->play());
    // The last known position is 200 ms short of the end, so reaching 10000 shows that completion
    // moves it there.
    engine->reachPosition(9800);
    engine->complete();

    EXPECT_FALSE(controller->value().isPlaying);
    EXPECT_EQ(controller->value().position, 10000);
    EXPECT_FALSE(engine->isPlaying());
    EXPECT_EQ(engine->seeks.back(), 10000);
}

TEST_F(MiniControllerTest, PositionIsPolledEveryHalfSecondOnlyWhilePlaying) {
    initialize();
    start(controller->play());
    engine->reachPosition(700);
    scheduler.advance(MiniController::positionPollMs - 1);
    // The engine is already at 700, but the controller's value follows at the next poll, one
    // millisecond later.
    EXPECT_EQ(controller->value().position, 0);
    scheduler.advance(1);
    EXPECT_EQ(controller->value().position, 700);

    start(controller->pause());
    engine->reachPosition(1900);
    // Enough time for further polls, had pausing not stopped them: the engine is at 1900 and the
    // value stays at 700.
    scheduler.advance(2000);
    EXPECT_EQ(controller->value().position, 700);
}

TEST_F(MiniControllerTest, AFailedLoadLeavesTheErroneousValueAndFailsInitialise) {
    engine->loadMode = FakeMediaEngine::LoadMode::fail;
    bool failed = false;
    // The load error must reach whoever awaits initialize, besides being kept in the value.
    auto attempt = [](MiniController* c, bool* failed) -> QCoro::Task<> {
        try {
            co_await c->initialize();
        } catch (const MediaEngineError&) {
            *failed = true;
        }
    };
    start(attempt(controller.get(), &failed));
    EXPECT_TRUE(failed);
    EXPECT_FALSE(controller->value().isInitialized);
    ASSERT_TRUE(controller->value().errorDescription.has_value());
    EXPECT_TRUE(controller->value().errorDescription->contains("v.mp4"));
}

TEST_F(MiniControllerTest, AnEqualValueIsNotAnnounced) {
    initialize();
    values.clear();
    controller->seekTo(3000);
    controller->seekTo(3000);
    controller->setPlaybackSpeed(1.0);
    // Just the first seek changes anything: the second repeats 3000, and the speed is 1.0 already.
    EXPECT_EQ(values.size(), 1u);
}

TEST_F(MiniControllerTest, CallsAfterDisposeDoNothing) {
    initialize();
    start(controller->dispose());
    EXPECT_TRUE(engine.isNull());
    EXPECT_EQ(controller->textureId(), -1);
    values.clear();

    start(controller->play());
    controller->seekTo(100);
    controller->setPlaybackSpeed(2.0);
    // The outer optional tells whether the task finished, the inner one whether there was a
    // position. A disposed controller has to answer, but with none.
    std::optional<std::optional<qint64>> position;
    start(storeTaskResult(controller->position(), &position));
    EXPECT_TRUE(values.empty());
    ASSERT_TRUE(position.has_value());
    EXPECT_FALSE(position->has_value());
    // Lets time pass after dispose, so that a poll left running would fire here.
    scheduler.advance(5000);
}

TEST_F(MiniControllerTest, DisposeOfANeverInitialisedControllerAsksNothingOfTheEngine) {
    FakeMediaEngine* watched = engine;
    QStringList seen;
    QObject::connect(watched, &QObject::destroyed, [&seen, watched] { seen = watched->calls; });
    start(controller->dispose());
    EXPECT_TRUE(seen.isEmpty());
}

TEST(VideoPlayerValueTest, AspectRatioNeedsAnInitialisedVideoWithTwoSides) {
    struct Case {
        bool initialized;
        QSizeF size;
        double ratio;
    };
    // The one usable case gives about 1.78. An uninitialised video, a zero side or a negative
    // ratio falls back to 1.0, which also avoids dividing by a zero height.
    for (const Case& c :
         {Case{true, {1280, 720}, 1280.0 / 720.0}, Case{false, {1280, 720}, 1.0},
          Case{true, {0, 720}, 1.0}, Case{true, {1280, 0}, 1.0}, Case{true, {-4, 3}, 1.0}}) {
        VideoPlayerValue value;
        value.isInitialized = c.initialized;
        value.size = c.size;
        EXPECT_DOUBLE_EQ(value.aspectRatio(), c.ratio) << c.size.width() << "x" << c.size.height();
    }
}

TEST(VideoPlayerValueTest, EqualValuesHashAlikeAndErrorsAreKept) {
    VideoPlayerValue a = VideoPlayerValue::erroneous(QStringLiteral("boom"));
    VideoPlayerValue b = a;
    EXPECT_EQ(a, b);
    EXPECT_EQ(qHash(a), qHash(b));
    // Changing the buffered ranges alone makes the values differ, and the error text stays as it
    // was.
    b.buffered = {DurationRange{0, 100}};
    EXPECT_NE(a, b);
    EXPECT_EQ(b.errorDescription, QStringLiteral("boom"));
}

// One view is kept throughout, so it has to follow the controller both into and out of having a
// player.
TEST_F(MiniControllerTest, VideoPlayerShowsAWhiteBoxUntilThePlayerExists) {
    VideoPlayer view(controller.get());
    EXPECT_FALSE(view.showsVideo());
    initialize();
    EXPECT_TRUE(view.showsVideo());
    start(controller->dispose());
    EXPECT_FALSE(view.showsVideo());
}

class ScrubberTest : public MiniControllerTest {
protected:
    ScrubberTest() : indicator(controller.get(), appContext().tasks()) {
        // At 200 pixels wide, one pixel stands for 50 ms of the 10 s video.
        indicator.resize(200, indicator.sizeHint().height());
        indicator.show();
        // Lets pending layout work run, so that the children have their places before childAt
        // looks for them.
        QCoreApplication::processEvents();
    }

    void press(int x, QEvent::Type type = QEvent::MouseButtonPress,
               Qt::MouseButtons buttons = Qt::LeftButton) {
        QWidget* target = indicator.childAt(1, 1);
        // The hit test returns the innermost child, so the search climbs through the parents until
        // it meets the scrubber.
        while (target && !qobject_cast<VideoScrubber*>(target)) {
            target = target->parentWidget();
        }
        ASSERT_NE(target, nullptr);
        const QPointF local(x, 10);
        QMouseEvent event(type, local, target->mapToGlobal(local), Qt::LeftButton, buttons,
                          Qt::NoModifier);
        QCoreApplication::sendEvent(target, &event);
    }
    void drag(int from, int to) {
        press(from);
        // The stop halfway makes the drag pass through an intermediate position: from 20 to 120 it
        // goes by way of 70.
        press((from + to) / 2, QEvent::MouseMove);
        press(to, QEvent::MouseMove);
        // On release no button is held any more, so the event carries an empty button state.
        press(to, QEvent::MouseButtonRelease, Qt::NoButton);
    }

    VideoProgressIndicator indicator;
};

TEST_F(ScrubberTest, TapsAndDragsSeekByTheFractionOfTheWidth) {
    initialize();
    press(50);
    // Pixel 50 of 200 is a quarter of the width, hence 2500 of 10000 ms.
    EXPECT_EQ(controller->value().position, 2500);
    EXPECT_DOUBLE_EQ(indicator.playedFraction(), 0.25);

    start(controller->play());
    drag(20, 120);
    // The drag ends at 120 of 200 pixels, which is 6000 ms, and the video must be playing after
    // the release.
    EXPECT_EQ(controller->value().position, 6000);
    EXPECT_TRUE(controller->value().isPlaying);
}

TEST_F(ScrubberTest, ADragEndingAtTheEndDoesNotResume) {
    initialize();
    start(controller->play());
    // Pixel 200 is the full width, so the drag lands on the duration, where nothing is left to
    // play.
    drag(20, 200);
    EXPECT_EQ(controller->value().position, 10000);
    EXPECT_FALSE(controller->value().isPlaying);
}

TEST_F(ScrubberTest, GesturesOnAnUninitialisedControllerDoNothing) {
    // Without initialize the gesture must neither announce a value nor ask the engine to seek.
    drag(20, 150);
    EXPECT_TRUE(values.empty());
    EXPECT_TRUE(engine->seeks.empty());
}

TEST_F(ScrubberTest, GrabsThePlayedAndBufferedBars) {
    initialize();
    controller->seekTo(5000);
    // Half of the video is played, so on 400 pixels the played bar should reach x = 200. The
    // samples at 100 and 300 lie on either side of that edge.
    indicator.resize(400, indicator.sizeHint().height());
    QCoreApplication::processEvents();
    ASSERT_TRUE(saveControlGrab(indicator, QStringLiteral("video_progress_indicator")));
    // Grabbed again for the pixel checks, at the size set above.
    const QImage image = indicator.grab().toImage();
    EXPECT_EQ(image.pixelColor(100, image.height() - 2), QColor(0xFF2BC5D6));
    EXPECT_EQ(image.pixelColor(300, image.height() - 2), QColor(Qt::gray));
}

}  // namespace
