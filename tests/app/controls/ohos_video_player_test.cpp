/*
 * Drives the video player with fake media engines and a virtual clock, except for the last test,
 * which plays a clip through the real backend. Setting an address does not load at once: the old
 * controller is kept until startDelayMs has passed, then it is released and a new engine is
 * created. Playback starts only if the route check says that the page is in front. Whether the
 * control bar is shown is static state shared between players, so tests that depend on it set it
 * first.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>

#include "standin_server.h"
#include "support/audio_test_fakes.h"
#include "support/controls_grab.h"
#include "widget/video_player/ohos_video_player.h"

namespace {

const QString kLessonOne = QStringLiteral("https://content.example/video/course_lesson.mp4");
const QString kLessonTwo = QStringLiteral("https://content.example/video/course_lesson_2.mp4");
const QString kLessonThree = QStringLiteral("https://content.example/video/course_lesson_3.mp4");

class OhosVideoPlayerTest : public ::testing::Test {
protected:
    std::unique_ptr<OhosVideoPlayer> make(const QString& url) {
        auto player = std::make_unique<OhosVideoPlayer>(url, nullptr, setup.environment());
        // The check reads onPage each time it is called, so a test can move the player behind
        // another page by changing the flag.
        player->setRouteCheck([this] { return onPage; });
        player->resize(640, 360);
        return player;
    }

    // Taps the controls' area away from the bar.
    static void tapControls(OhosVideoPlayer& player) {
        QTest::mouseClick(player.controls(), Qt::LeftButton, {}, QPoint(20, 20));
    }

    // Makes the shared bar state `shown`, whatever earlier tests left.
    static void setShown(OhosVideoPlayer& player, bool shown) {
        // A tap toggles the bar, so it is sent only when the state differs; otherwise it would
        // produce the opposite of what was asked.
        if (CustomControls::controlsShown() != shown) {
            tapControls(player);
        }
    }

    FakeMediaSetup setup;
    bool onPage = true;
};

TEST_F(OhosVideoPlayerTest, ANewAddressReleasesTheOldVideoTwoHundredMsLaterThenLoadsTheNew) {
    auto player = make(kLessonOne);
    setup.scheduler.advance(OhosVideoPlayer::startDelayMs);
    // The QPointer turns null when the engine is destroyed, which lets the test see the release
    // without touching a dead object.
    QPointer<FakeMediaEngine> first = setup.engines.last();
    ASSERT_TRUE(first);
    ASSERT_TRUE(player->controller()->isPlaying());

    player->setUrl(kLessonTwo);
    // One millisecond before the delay ends the old engine must still exist and no second one may
    // have been created; the next millisecond brings both changes.
    setup.scheduler.advance(OhosVideoPlayer::startDelayMs - 1);
    EXPECT_TRUE(first);
    EXPECT_EQ(setup.engines.created.size(), 1u);
    setup.scheduler.advance(1);

    EXPECT_FALSE(first);  // paused and released with its controller
    ASSERT_EQ(setup.engines.created.size(), 2u);
    EXPECT_EQ(setup.engines.last()->loads.back().location, kLessonTwo);
    EXPECT_TRUE(player->controller()->isPlaying());
}

TEST_F(OhosVideoPlayerTest, OverlappingStartsEndWithTheLastVideoOnly) {
    // Loads stay pending until finishLoad() is called, so the first one is still under way when
    // the addresses change.
    setup.engines.script = [](FakeMediaEngine& e) { e.loadMode = FakeMediaEngine::LoadMode::hold; };
    auto player = make(kLessonOne);
    setup.scheduler.advance(OhosVideoPlayer::startDelayMs);
    QPointer<FakeMediaEngine> loading = setup.engines.last();

    player->setUrl(kLessonTwo);
    // Only 50 ms pass, less than the start delay, so the second address is replaced before an
    // engine is made for it.
    setup.scheduler.advance(50);
    player->setUrl(kLessonThree);
    setup.scheduler.advance(OhosVideoPlayer::startDelayMs);

    EXPECT_FALSE(loading);  // the first load, still under way, went with its controller
    ASSERT_EQ(setup.engines.created.size(), 2u);  // the second address never loaded
    FakeMediaEngine* last = setup.engines.last();
    EXPECT_EQ(last->loads.back().location, kLessonThree);
    last->finishLoad();
    EXPECT_TRUE(player->controller()->isPlaying());
    EXPECT_TRUE(player->showsVideo());
}

// The route check matters when the load completes: the video gets ready, but it stays paused.
TEST_F(OhosVideoPlayerTest, AVideoReadyBehindAnotherPageDoesNotStart) {
    onPage = false;
    auto player = make(kLessonOne);
    setup.scheduler.advance(OhosVideoPlayer::startDelayMs);
    ASSERT_TRUE(player->controller()->isLoaded());
    EXPECT_FALSE(player->controller()->isPlaying());
}

TEST_F(OhosVideoPlayerTest, AFailedLoadKeepsTheSpinnerBox) {
    setup.engines.script = [](FakeMediaEngine& e) { e.loadMode = FakeMediaEngine::LoadMode::fail; };
    auto player = make(kLessonOne);
    setup.scheduler.advance(OhosVideoPlayer::startDelayMs + 20000);
    EXPECT_FALSE(player->showsVideo());
    // With no video to give a ratio, the box keeps a shape of about 16:9: 1777 * 9 / 16 = 999.6,
    // rounded to 1000.
    EXPECT_EQ(player->heightForWidth(1777), 1000);
}

// Each reported position rebuilds the controls, and the hide timer started by the tap goes away
// with the controls that were tapped. The bar therefore stays visible although the 4 seconds
// exceed the hide delay.
TEST_F(OhosVideoPlayerTest, PlaybackRebuildsDiscardTheHideTimerOfATap) {
    auto player = make(kLessonOne);
    setup.scheduler.advance(OhosVideoPlayer::startDelayMs);
    setShown(*player, false);
    tapControls(*player);
    ASSERT_TRUE(CustomControls::controlsShown());

    QPointer<CustomControls> tapped = player->controls();
    for (int ms = 500; ms <= 4000; ms += 500) {
        setup.engines.last()->reachPosition(ms);
        setup.scheduler.advance(500);
    }
    // The replaced controls are removed through deleteLater. The test does not return to an event
    // loop, so the pending deletions are delivered by hand before the pointer is checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(tapped);
    EXPECT_TRUE(CustomControls::controlsShown());
}

// The counterpart of the test above: no positions are reported, so the same controls object
// survives and its timer gets to fade the bar.
TEST_F(OhosVideoPlayerTest, WithoutRebuildsAShownBarFadesOutThreeSecondsAfterATap) {
    auto player = make(kLessonOne);
    setup.scheduler.advance(OhosVideoPlayer::startDelayMs);
    setShown(*player, false);
    tapControls(*player);
    CustomControls* controls = player->controls();
    EXPECT_EQ(controls->barOpacity(), 1.0);

    setup.scheduler.advance(CustomControls::hideDelayMs);
    EXPECT_FALSE(CustomControls::controlsShown());
    EXPECT_EQ(player->controls(), controls);
    EXPECT_EQ(controls->barOpacity(), 0.0);
}

TEST_F(OhosVideoPlayerTest, ThePlayButtonTogglesTheVideoAndItsSymbol) {
    auto player = make(kLessonOne);
    setup.scheduler.advance(OhosVideoPlayer::startDelayMs);
    CustomControls* controls = player->controls();
    // The symbol shows the current state and not the action: the play image while the video runs,
    // the pause image once it is paused.
    EXPECT_EQ(controls->playPauseImage(), "windows/coursefull_ic_play@2x");
    controls->pressPlayPause();
    EXPECT_FALSE(player->controller()->isPlaying());
    // The controls are fetched again because a change of playback may have replaced them.
    EXPECT_EQ(player->controls()->playPauseImage(), "windows/coursefull_ic_pause@2x");
}

// Minutes run on past 59, so 62 minutes and 3 seconds read "62:03". The extra 999 ms are cut off,
// not rounded up.
TEST(CustomControlsTimeTest, MinutesAreNotCutAtTheHour) {
    struct Case {
        qint64 ms;
        const char* text;
    };
    for (const Case& c : {Case{0, "00:00"}, Case{(5 * 60 + 7) * 1000, "05:07"},
                          Case{(62 * 60 + 3) * 1000 + 999, "62:03"}}) {
        EXPECT_EQ(CustomControls::formatTime(c.ms), c.text) << c.ms;
    }
}

TEST_F(OhosVideoPlayerTest, GrabsThePlayerWithItsBar) {
    setup.engines.script = [](FakeMediaEngine& e) { e.durationOnLoad = 125000; };
    auto player = make(kLessonOne);
    setup.scheduler.advance(OhosVideoPlayer::startDelayMs);
    // Puts the bar at 01:05 of a 02:05 video, so the picture shows a partly filled progress.
    setup.engines.last()->reachPosition(65000);
    setup.scheduler.advance(500);
    setShown(*player, true);
    player->controller()->pause();
    player->show();
    QCoreApplication::processEvents();
    ASSERT_TRUE(saveControlGrab(*player, QStringLiteral("ohos_video_player")));
}

// Uses the real backend and real time. A machine that cannot load the clip, or loads it but never
// moves the position, skips the test and does not fail it.
TEST(OhosVideoPlayerMediaTest, PlaysTheCourseClipFromTheContentHost) {
    StandinServer server;
    ASSERT_TRUE(server.isRunning());
    OhosVideoPlayer player(server.url(QStringLiteral("/video/course_lesson.mp4")).toString());
    player.setRouteCheck([] { return true; });
    if (!QTest::qWaitFor([&] { return player.showsVideo(); }, 10000)) {
        GTEST_SKIP() << "this machine cannot load the video through its backend";
    }
    EXPECT_TRUE(player.controller()->value().isInitialized);
    EXPECT_NE(player.controls(), nullptr);
    if (!QTest::qWaitFor([&] { return player.controller()->value().position > 0; }, 5000)) {
        GTEST_SKIP() << "the backend loaded the video but playback never moved (no sink)";
    }
    EXPECT_TRUE(player.controller()->isPlaying());
}

}  // namespace
