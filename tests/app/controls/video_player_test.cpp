/*
 * Checks video playback at three levels: the controller over a fake engine, the base player widget
 * that creates engines itself, and the desktop player. The controller cases record listener events
 * and reload requests as strings, so order, count and delay can be compared at once. The player
 * cases move a fake scheduler step by step across the start delay, the load limit and the later
 * checks, then look at the engines that were created. Nothing waits on real time, so the
 * millisecond values mark exact borders.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "base/base_video_player_state.h"
#include "framework/desktop_navigator_update.h"
#include "lib_video_player/player_video_controller.h"
#include "lib_video_player/player_video_listener.h"
#include "support/audio_test_fakes.h"
#include "widget/video_player/base_video_player.h"

namespace {

// Keeps the notifications in order of arrival. Progress is left out, so a case can compare the
// whole list with a single expected event.
class RecordingVideoListener : public PlayerVideoListener {
public:
    void onPlay() override { events << "play"; }
    void onPause() override { events << "pause"; }
    void onProgress(qint64, qint64) override {}
    void onComplete() override { events << "complete"; }
    QStringList events;
};

class VideoControllerTest : public ::testing::Test {
protected:
    // The listener is connected and the engine loaded, but the engine is not handed over here.
    // That is left to attach(), so a case can also use the controller without one.
    VideoControllerTest() : controller(scheduler) {
        controller.listener = &listener;
        engine.load({MediaSource::Kind::url, QStringLiteral("https://a.example/v.mp4")});
    }

    void attach() {
        controller.setController(&engine, [this](const QString& address, std::optional<double>) {
            reloads << QString::number(scheduler.nowMs() - reloadAsked) + ":" + address;
        });
    }

    FakeMediaScheduler scheduler;
    FakeMediaEngine engine;
    RecordingVideoListener listener;
    PlayerVideoController controller;
    QStringList reloads;
    qint64 reloadAsked = 0;
};

TEST_F(VideoControllerTest, CompletesWhenPositionAndLengthMatchInWholeSeconds) {
    struct Case {
        qint64 duration;
        qint64 position;
        bool completes;
    };
    // Both values are cut to whole seconds: 12900 and 12400 are both 12 and complete, 11999 is 11
    // and does not. A 900 ms video counts as 0 seconds, so it completes at position 0.
    for (const Case& c : {Case{900, 0, true}, Case{12900, 12400, true}, Case{12900, 11999, false},
                          Case{12900, 12000, true}}) {
        engine.durationOnLoad = c.duration;
        engine.load({MediaSource::Kind::url, QStringLiteral("https://a.example/v.mp4")});
        attach();
        // Attaching may already have produced events, and the listener still holds those of the
        // round before, so the list is emptied just before the position moves.
        listener.events.clear();
        engine.reachPosition(c.position);
        EXPECT_EQ(listener.events.contains("complete"), c.completes) << c.position;
    }
}

TEST_F(VideoControllerTest, TheEnginesEndCompletesAtTheFullLengthAndAnUnknownLengthDoesNot) {
    struct Case {
        const char* name;
        bool lengthKnown;
        qint64 lastPosition;
        bool ends;
        bool completes;
        qint64 shownPosition;
    };
    // Position 0 with no known length must not be taken for the end. When the engine itself
    // reports the end at 2400 of 3000, the position shown jumps to 3000; with no length it stays
    // 0.
    const Case cases[] = {
        {"playback starts before the length is known", false, 0, false, false, 0},
        {"the end comes short of the length", true, 2400, true, true, 3000},
        {"the end of a video whose length never came", false, 0, true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine.durationOnLoad = 3000;
        engine.reportDurationOnLoad = c.lengthKnown;
        engine.load({MediaSource::Kind::url, QStringLiteral("https://a.example/v.mp4")});
        attach();
        listener.events.clear();
        controller.play();
        engine.reachPosition(c.lastPosition);
        if (c.ends) {
            engine.complete(c.lastPosition);
        }
        EXPECT_EQ(listener.events.contains("complete"), c.completes);
        EXPECT_EQ(controller.position, c.shownPosition);
    }
}

TEST_F(VideoControllerTest, CompletionIsReportedOncePerRun) {
    attach();
    engine.reachPosition(10000);
    // Reporting the final position again must not complete a second time. The seek to 0 and the
    // new play re-arm the report, and 9000 is still too early to trigger it.
    engine.reachPosition(10000);
    EXPECT_EQ(listener.events.count("complete"), 1);

    controller.seekTo(0);
    controller.play();
    engine.reachPosition(9000);
    EXPECT_EQ(listener.events.count("complete"), 1);
    engine.reachPosition(10000);
    EXPECT_EQ(listener.events.count("complete"), 2);
}

TEST_F(VideoControllerTest, PlayWithoutEngineOnlyNotifiesAndHeldSpeedAppliesLater) {
    // The speed is set while no engine is attached, so the controller has to hold it. The engine
    // sees no call at all until attach() and the next play, which then runs at 1.5.
    controller.setSpeed(1.5);
    controller.play();
    EXPECT_EQ(listener.events, QStringList{"play"});
    EXPECT_TRUE(engine.calls.isEmpty());
    EXPECT_FALSE(controller.isPlaying());

    attach();
    controller.play();
    EXPECT_TRUE(engine.isPlaying());
    EXPECT_EQ(engine.rate(), 1.5);
}

TEST_F(VideoControllerTest, ReloadWaitsLongerOnlyWhenItHadToPause) {
    struct Case {
        bool playing;
        QString expected;
    };
    // An idle video is reloaded after 100 ms. A playing one is paused first and takes 300 ms.
    for (const Case& c : {Case{false, "100:https://a.example/next.mp4"},
                          Case{true, "300:https://a.example/next.mp4"}}) {
        engine.load({MediaSource::Kind::url, QStringLiteral("https://a.example/v.mp4")});
        attach();
        if (c.playing) {
            engine.play();
        }
        reloads.clear();
        reloadAsked = scheduler.nowMs();
        controller.reload(QStringLiteral("https://a.example/next.mp4"));
        // An idle engine is let go at once, while a playing one stays attached until the wait is
        // over. After the wait the controller has no engine in either case.
        EXPECT_EQ(controller.videoController(), c.playing ? &engine : nullptr);
        scheduler.advance(1000);
        EXPECT_EQ(reloads, QStringList{c.expected});
        EXPECT_EQ(engine.calls.contains("pause"), c.playing);
        EXPECT_TRUE(controller.isReloaded);
        EXPECT_EQ(controller.videoController(), nullptr);
        engine.calls.clear();
    }
}

// Counts the load and completion hooks, and replaces the route check with a flag. The check reads
// the flag when it is called, so a case can change it after construction.
class RecordingVideoPlayer : public BaseVideoPlayer {
public:
    RecordingVideoPlayer(QString url, bool rewind, FakeMediaSetup& setup)
        : BaseVideoPlayer(std::move(url), true, rewind, nullptr, setup.environment()) {
        setRouteCheck([this] { return onTop; });
    }
    bool onTop = true;
    int loads = 0;
    int completions = 0;

protected:
    void onLoadVideo() override { ++loads; }
    void onVideoCompleted() override { ++completions; }
};

class BaseVideoPlayerTest : public ::testing::Test {
protected:
    FakeMediaSetup setup;
};

TEST_F(BaseVideoPlayerTest, AddressChangesWithinTheDelayLoadOnlyTheLast) {
    RecordingVideoPlayer player(QStringLiteral("https://a.example/1.mp4"), true, setup);
    // 100 ms is still inside the start delay, so the first address never reaches an engine: one
    // engine is created and it gets the second address.
    setup.scheduler.advance(100);
    player.setUrl(QStringLiteral("https://a.example/2.mp4"));
    setup.scheduler.advance(1000);

    ASSERT_EQ(setup.engines.created.size(), 1u);
    EXPECT_EQ(setup.engines.last()->loads.back().location, "https://a.example/2.mp4");
    EXPECT_EQ(player.loads, 1);
    EXPECT_TRUE(player.hasInitialized());
    EXPECT_TRUE(player.controller()->isPlaying());
}

TEST_F(BaseVideoPlayerTest, AnOlderLoadFinishingLateNeitherPlaysNorInitializes) {
    // In hold mode a load stays pending until finishLoad() is called, which lets a case choose
    // when it ends.
    setup.engines.script = [](FakeMediaEngine& e) { e.loadMode = FakeMediaEngine::LoadMode::hold; };
    RecordingVideoPlayer player(QStringLiteral("https://a.example/1.mp4"), true, setup);
    setup.scheduler.advance(300);
    ASSERT_EQ(setup.engines.created.size(), 1u);
    QPointer<FakeMediaEngine> first = setup.engines.at(0);

    player.setUrl(QStringLiteral("https://a.example/2.mp4"));
    // The first load ends after the address has changed, so its result is stale and must have no
    // effect on the player.
    first->finishLoad();
    EXPECT_FALSE(first->isPlaying());
    EXPECT_FALSE(player.hasInitialized());
    EXPECT_EQ(player.loads, 0);
}

TEST_F(BaseVideoPlayerTest, LoadGivesUpAfterFifteenSeconds) {
    setup.engines.script = [](FakeMediaEngine& e) { e.loadMode = FakeMediaEngine::LoadMode::hold; };
    RecordingVideoPlayer player(QStringLiteral("https://a.example/1.mp4"), true, setup);
    // The sum is the 200 ms start delay, the whole load limit and 100 ms to be clearly past it. A
    // load that finishes after that is ignored.
    setup.scheduler.advance(200 + BaseVideoPlayer::loadLimitMs + 100);
    setup.engines.at(0)->finishLoad();

    EXPECT_FALSE(player.hasInitialized());
    EXPECT_EQ(player.loads, 0);
    EXPECT_FALSE(setup.engines.at(0)->isPlaying());
}

TEST_F(BaseVideoPlayerTest, AutoPlayBehindAnotherRouteIsPausedFiftyMsLater) {
    RecordingVideoPlayer player(QStringLiteral("https://a.example/1.mp4"), true, setup);
    player.onTop = false;
    setup.scheduler.advance(200);
    // Playback does start at 200 ms although another route is on top. The route is looked at 50 ms
    // later, and that is what pauses it.
    EXPECT_TRUE(player.controller()->isPlaying());
    setup.scheduler.advance(50);
    EXPECT_FALSE(player.controller()->isPlaying());
}

TEST_F(BaseVideoPlayerTest, CompletesWithinHalfASecondOfTheEnd) {
    struct Case {
        bool rewind;
        qint64 expectedSeek;
    };
    // With rewind the last seek goes to 0, without it to 5000, the full length, so the video rests
    // on its end.
    for (const Case& c : {Case{true, 0}, Case{false, 5000}}) {
        setup.engines.script = [](FakeMediaEngine& e) { e.durationOnLoad = 5000; };
        RecordingVideoPlayer player(QStringLiteral("https://a.example/1.mp4"), c.rewind, setup);
        setup.scheduler.advance(300);
        FakeMediaEngine& engine = *setup.engines.last();
        // 4500 of 5000 leaves exactly 500 ms, which does not count as the end yet. 4600 leaves 400
        // and does.
        engine.reachPosition(4500);
        setup.scheduler.advance(50);
        EXPECT_EQ(player.completions, 0);

        engine.reachPosition(4600);
        setup.scheduler.advance(200);
        EXPECT_EQ(player.completions, 1) << c.rewind;
        EXPECT_FALSE(engine.isPlaying());
        ASSERT_FALSE(engine.seeks.empty());
        EXPECT_EQ(engine.seeks.back(), c.expectedSeek);
    }
}

class DesktopVideoPlayer : public BaseDesktopVideoPlayer {
public:
    DesktopVideoPlayer(QString url, FakeMediaSetup& setup)
        : BaseDesktopVideoPlayer(std::move(url), nullptr, setup.environment()), view(video()) {}
    PlayerVideoView* view;
};

TEST_F(BaseVideoPlayerTest, DesktopPlayerPausesOnTabChangeAndReloadsANewAddress) {
    DesktopVideoPlayer player(QStringLiteral("https://a.example/1.mp4"), setup);
    // Advancing by 0 runs what is already due: the desktop player loads its first address without
    // the 200 ms delay seen above.
    setup.scheduler.advance(0);
    ASSERT_TRUE(player.view->isInitialized());
    ASSERT_TRUE(player.controller().isPlaying());

    // The counter is reached through a global accessor and not through the player, which has to be
    // listening to it to pause.
    desktopNavigatorUpdate().increment();
    EXPECT_FALSE(player.controller().isPlaying());

    player.setUrl(QStringLiteral("https://a.example/2.mp4"));
    setup.scheduler.advance(100);
    EXPECT_EQ(player.view->currentUrl(), "https://a.example/2.mp4");
    EXPECT_EQ(setup.engines.last()->loads.back().location, "https://a.example/2.mp4");
    // The player was paused by the tab change, yet a new address starts playing again once it has
    // loaded.
    EXPECT_TRUE(player.controller().isPlaying());
}

}  // namespace
