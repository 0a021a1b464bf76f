/*
 * Runs an ExamIntroPlayer on fake media engines and a hand-advanced scheduler, so loading, polling
 * and hide timers need no real time or video. Tests get a player from the fixture, press its
 * controls or set the fake engine's position, advance the scheduler, and then read both the player
 * and the engine. The outside handle and the full screen page act on the same playback, so a pause
 * made there must show in the window too. The last test puts players into a host page and saves
 * images of the forms.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QVBoxLayout>

#include "config/size_extension.h"
#include "support/audio_test_fakes.h"
#include "support/controls_grab.h"
#include "widget/video_player/exam_intro_player.h"

namespace {

constexpr int kIntroWidth = 420;

class ExamIntroPlayerTest : public ::testing::Test {
protected:
    ExamIntroPlayerTest() {
        // The script presets a duration of 5000 ms on the fake engine, which the end-of-video and
        // duration checks count on.
        setup.engines.script = [](FakeMediaEngine& engine) { engine.durationOnLoad = 5000; };
    }

    // Returns before the scheduler has moved, so a test can still act ahead of the load. No layout
    // sizes the player here, so its height is asked for by width and set by hand.
    std::unique_ptr<ExamIntroPlayer> make(bool collapsible, bool large) {
        ExamIntroPlayer::Settings settings;
        settings.url = QStringLiteral("https://content.example/video/exam_intro.mp4");
        settings.collapsible = collapsible;
        settings.large = large;
        settings.controller = &handle;
        // The callback captures the fixture, so a player must be gone before the fixture is;
        // players local to a test body are.
        settings.onClose = [this] { ++closes; };
        auto player =
            std::make_unique<ExamIntroPlayer>(std::move(settings), nullptr, setup.environment());
        player->resize(kIntroWidth, player->heightForWidth(kIntroWidth));
        return player;
    }

    // Loads and auto-plays the video.
    std::unique_ptr<ExamIntroPlayer> loaded(bool collapsible, bool large) {
        auto player = make(collapsible, large);
        // These 300 ms cover both the load and the auto-play, so callers may expect isPlaying() to
        // be true straight away.
        setup.scheduler.advance(300);
        return player;
    }

    // Dereferences the newest engine, so call it only after a player has loaded and before that
    // player is closed.
    FakeMediaEngine& engine() { return *setup.engines.last(); }

    // Declared first and therefore destroyed last, so the fakes outlive the handle.
    FakeMediaSetup setup;
    ExamIntroPlayerController handle;
    int closes = 0;
};

TEST_F(ExamIntroPlayerTest, AWindowThatCannotCollapseStartsExpandedWithoutReduceButton) {
    auto player = loaded(false, false);
    EXPECT_TRUE(player->isExpanded());
    EXPECT_FALSE(player->showsReduceButton());
    // The margin is rounded per side and then doubled. If sw(16) came to 16, the window would be
    // 420 - 32 = 388 wide and qRound(217.28) = 217 high.
    EXPECT_EQ(player->windowRect().width(), kIntroWidth - 2 * qRound(SizeExtension::sw(16)));
    EXPECT_EQ(player->heightForWidth(kIntroWidth), qRound(player->windowRect().width() * 0.56));

    // Asking for the small form has no effect when the window is not collapsible.
    player->setLarge(true);
    player->setLarge(false);
    EXPECT_TRUE(player->isExpanded());
}

TEST_F(ExamIntroPlayerTest, ReducingPausesAndStopsAutoPlayAndATapOnTheSmallWindowPlays) {
    auto player = loaded(true, true);
    ASSERT_TRUE(player->isPlaying());
    ASSERT_TRUE(player->showsReduceButton());

    player->pressReduce();
    EXPECT_FALSE(player->isExpanded());
    EXPECT_FALSE(player->autoPlay());
    EXPECT_FALSE(engine().isPlaying());
    // The small form has a fixed scaled height that does not follow the width.
    EXPECT_EQ(player->heightForWidth(kIntroWidth), qRound(SizeExtension::sw(56)));

    // One tap on the small window both expands it and resumes playback, even though auto-play was
    // switched off by the reduce.
    player->tapWindow();
    EXPECT_TRUE(player->isExpanded());
    EXPECT_TRUE(engine().isPlaying());
    EXPECT_TRUE(player->isPlaying());
}

TEST_F(ExamIntroPlayerTest, ExpandedControlsStayWhilePausedAndHideThreeSecondsAfterTheLastReset) {
    auto player = loaded(true, true);
    player->tapWindow();
    ASSERT_TRUE(player->controlsVisible());
    setup.scheduler.advance(2000);
    // The tap starts the timer at 0 and the seek restarts it at 2000, so the controls are still
    // there at 4999 and go at 5000. Without the restart they would have gone at 3000.
    player->seekFromSlider(1200);  // resets the timer
    EXPECT_EQ(engine().seeks.back(), 1200);
    setup.scheduler.advance(2999);
    EXPECT_TRUE(player->controlsVisible());
    setup.scheduler.advance(1);
    EXPECT_FALSE(player->controlsVisible());

    player->tapWindow();
    player->pressCenter();  // pauses
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(player->centerImage(), "assets/image/exam/course_ic_pause_big.png");
    // More than three times the hide delay passes, which shows that a pause holds the controls
    // rather than merely restarting the timer.
    setup.scheduler.advance(10000);
    EXPECT_TRUE(player->controlsVisible());
}

TEST_F(ExamIntroPlayerTest, AtTheEndTheWindowRewindsAndShowsItsControlsAndThePauseImage) {
    auto player = loaded(true, true);
    // The end counts as reached before the full duration: 4600 of 5000 ms is enough. The advance
    // after it gives the position poll time to notice.
    engine().reachPosition(4600);
    setup.scheduler.advance(100);

    EXPECT_FALSE(player->isPlaying());
    EXPECT_TRUE(player->controlsVisible());
    EXPECT_EQ(player->centerImage(), "assets/image/exam/course_ic_pause_big.png");
    EXPECT_EQ(engine().seeks.back(), 0);
}

TEST_F(ExamIntroPlayerTest, ClosingDisposesTheVideoOnceAndLateCallsDoNothing) {
    auto player = loaded(true, false);
    // Fetched before the close and read after it, so closing must dispose the controller without
    // deleting the object.
    MiniController* video = player->controller();
    player->pressClose();
    player->pressClose();

    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(video->isDisposed());
    EXPECT_FALSE(player->isShown());
    // A closed window asks for no space, so a layout around it can close the gap.
    EXPECT_EQ(player->sizeHint(), QSize(0, 0));
    EXPECT_EQ(player->heightForWidth(kIntroWidth), 0);

    EXPECT_FALSE(setup.engines.at(0));  // the engine went with the video

    // The poll, the outside handle and the final pause and disposal find nothing to do.
    setup.scheduler.advance(1000);
    handle.play();
    handle.pause();
    player.reset();
    setup.scheduler.advance(1000);
    // Still one engine, so none of the late calls started a new load.
    EXPECT_EQ(setup.engines.created.size(), 1u);
}

TEST_F(ExamIntroPlayerTest, TheOutsideHandleDrivesOnlyTheWindowStillAttached) {
    handle.play();  // nothing attached yet
    auto player = loaded(true, true);
    EXPECT_EQ(handle.window(), player.get());

    // Calls through the handle move the controls as well: a pause shows them and a play hides
    // them.
    handle.pause();
    EXPECT_FALSE(engine().isPlaying());
    EXPECT_TRUE(player->controlsVisible());
    handle.play();
    EXPECT_TRUE(engine().isPlaying());
    EXPECT_FALSE(player->controlsVisible());

    // Destroying the player must detach it from the handle, or the pause below would reach a
    // deleted window.
    player.reset();
    EXPECT_EQ(handle.window(), nullptr);
    handle.pause();
}

TEST_F(ExamIntroPlayerTest, PositionsDropTheHours) {
    auto player = loaded(true, true);
    // Changed after the load, so the player keeps the 5000 ms it already read and still shows
    // "00:05".
    engine().durationOnLoad = 0;
    // 3909 seconds are 1:05:09, and the text keeps only minutes and seconds, "05:09".
    engine().reachPosition((65 * 60 + 9) * 1000);
    setup.scheduler.advance(50);
    EXPECT_EQ(player->positionText(), "05:09");
    EXPECT_EQ(player->durationText(), "00:05");
}

TEST_F(ExamIntroPlayerTest, FullScreenSharesTheVideoAndReportsPlayingBack) {
    auto player = loaded(true, true);
    engine().reachPosition(1500);
    // One poll interval lets the player pick up position 1500 before it is handed to the full
    // screen page.
    setup.scheduler.advance(MiniController::positionPollMs);
    player->openFullScreen();
    // Becomes null when the page is deleted, which is how the test sees it go.
    QPointer<FullScreenVideoPage> page = player->fullScreenPage();
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->isPlaying());
    EXPECT_EQ(page->lastPosition(), 1500);

    page->pressPlayButton();  // pauses the shared video
    EXPECT_FALSE(engine().isPlaying());
    EXPECT_FALSE(player->isPlaying());
    EXPECT_TRUE(player->controlsVisible());
    page->leave();
    // No event loop runs here, so the page's deferred deletion has to be delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(page);
    EXPECT_TRUE(player->isExpanded());
}

// A page column of the intro window's width, the window at its top.
struct ExamIntroHost {
    explicit ExamIntroHost(ExamIntroPlayer* player) {
        auto* column = new QVBoxLayout(&page);
        column->setContentsMargins(0, 0, 0, 0);
        // Adding the player makes the page its parent and owner, which is why callers release()
        // their unique_ptr first; keeping it would delete the player twice.
        column->addWidget(player);
        column->addStretch();
        page.setObjectName(QStringLiteral("examIntroHost"));
        // The id selector keeps the background on the page itself instead of passing it to the
        // widgets inside.
        page.setStyleSheet(QStringLiteral("#examIntroHost { background: #F4F7F7; }"));
        page.resize(kIntroWidth, 300);
        page.show();
        QCoreApplication::processEvents();
    }
    QWidget page;
};

TEST_F(ExamIntroPlayerTest, GrabsTheSmallExpandedAndFullScreenForms) {
    auto* small = loaded(true, false).release();
    ExamIntroHost smallHost(small);
    EXPECT_EQ(small->height(), qRound(SizeExtension::sw(56)));
    ASSERT_TRUE(saveControlGrab(smallHost.page, QStringLiteral("exam_intro_small")));

    auto* large = make(true, true).release();
    setup.scheduler.advance(300);
    large->pressCenter();  // paused: the controls stay
    large->tapWindow();
    ExamIntroHost largeHost(large);
    ASSERT_TRUE(large->controlsVisible());
    ASSERT_TRUE(saveControlGrab(largeHost.page, QStringLiteral("exam_intro_expanded")));

    large->openFullScreen();
    FullScreenVideoPage* page = large->fullScreenPage();
    ASSERT_NE(page, nullptr);
    page->resize(1280, 720);
    QCoreApplication::processEvents();
    ASSERT_TRUE(saveControlGrab(*page, QStringLiteral("exam_intro_full_screen")));
    page->leave();
}

}  // namespace
