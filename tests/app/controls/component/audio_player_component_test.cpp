/*
 * Tests an audio player view with its logic, play button and seek bar, first on fake engines and
 * finally on the machine's real media backend. A tap goes from the button through the logic to the
 * player; positions reported by the engine come back through the logic's state to the seek bar. In
 * the fixture, engine() is the engine made last, so it belongs to the newest component. The real
 * playback skips itself where the machine cannot load or play audio.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>

#include "channel/engine_messenger.h"
#include "framework/controller_registry.h"
#include "lib_base/lib_base.h"
#include "lib_base/widgets/tap_target.h"
#include "new/component/audio_player/audio_player_component.h"
#include "new/component/audio_player/audio_player_logic.h"
#include "support/audio_test_fakes.h"
#include "support/controls_grab.h"
#include "widget/audio_player/audio_seek_bar.h"

namespace {

const QString kComment = QStringLiteral("https://content.example/teacher_comment.mp3");

class AudioPlayerComponentTest : public ::testing::Test {
protected:
    // The base library's start calls (no native side here: not implemented) are answered while
    // the messenger lives, so no caller is left waiting.
    void TearDown() override {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    // A component on a fake player of its own.
    std::unique_ptr<AudioPlayerComponent> component(bool autoPlay = false) {
        AudioPlayerComponent::Options options;
        options.url = kComment;
        options.autoPlay = autoPlay;
        // The first call fetches the factory and the second makes an engine, so components never
        // share a player.
        options.controller = std::make_unique<AudioPlayerController>(setup.engines.factory()());
        options.onClickPlayer = [this] { ++clicks; };
        auto made = std::make_unique<AudioPlayerComponent>(std::move(options), libBase);
        made->resize(360, 48);
        return made;
    }
    static void tap(AudioPlayerComponent& view) {
        view.playButton()->tap();
        QCoreApplication::processEvents();
    }
    // Creating another component redirects this to the new engine. A test with several components
    // has to keep its own pointer to an earlier one.
    FakeMediaEngine& engine() { return *setup.engines.last(); }

    FakeMediaSetup setup;
    // Declared before libBase, which is built on it; members are destroyed in reverse order, so
    // the messenger outlives its user.
    runtime::EngineMessenger messenger;
    MethodChannelLibBase libBase{messenger};
    int clicks = 0;
};

TEST_F(AudioPlayerComponentTest, TheTotalShowsBeforePlaybackAndATapPlaysFromTheStart) {
    auto view = component();
    // The total is known from loading alone, since the engine is not playing yet.
    EXPECT_EQ(view->logic().state().duration.value(), 10000);
    EXPECT_EQ(view->seekBar()->total(), 10000);
    EXPECT_FALSE(engine().isPlaying());
    EXPECT_TRUE(saveControlGrab(*view, QStringLiteral("audio_player_component_idle")));

    tap(*view);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(view->logic().state().isPlaying.value());
    // The picture named "play" belongs to the playing state, and the one named "pause" to the
    // stopped state, as the test of the end of playback shows.
    EXPECT_EQ(view->playImage(), QStringLiteral("assets/image/windows/coursefull_ic_play@2x.png"));
    engine().reachPosition(4000);
    EXPECT_EQ(view->seekBar()->progress(), 4000);
    EXPECT_TRUE(saveControlGrab(*view, QStringLiteral("audio_player_component_playing")));
}

TEST_F(AudioPlayerComponentTest, APausedPlayerResumesUnlessItStandsExactlyAtZero) {
    struct Case {
        qint64 pausedAt;
        // Resuming at 2500 needs neither a stop nor a load. At 0 a paused player cannot be told
        // from one that has not started, so the tap stops and loads again, raising both counts by
        // one.
        bool startsAfresh;
    };
    for (const Case& c : {Case{2500, false}, Case{0, true}}) {
        SCOPED_TRACE(c.pausedAt);
        auto view = component();
        tap(*view);
        engine().reachPosition(c.pausedAt);
        tap(*view);
        ASSERT_FALSE(view->logic().state().isPlaying.value());
        // Counted after the pause, so that the calls made by the first playback do not blur the
        // comparison.
        const size_t loads = engine().loads.size();
        const qsizetype stops = engine().calls.count(QStringLiteral("stop"));

        tap(*view);

        EXPECT_TRUE(view->logic().state().isPlaying.value());
        EXPECT_EQ(engine().loads.size(), loads + (c.startsAfresh ? 1 : 0));
        EXPECT_EQ(engine().calls.count(QStringLiteral("stop")), stops + (c.startsAfresh ? 1 : 0));
    }
}

TEST_F(AudioPlayerComponentTest, AtTheEndTheBarStaysFullAndTheNextTapStartsAgain) {
    auto view = component();
    tap(*view);
    engine().reachPosition(9000);
    engine().complete();

    EXPECT_FALSE(view->logic().state().isPlaying.value());
    // The engine last reported 9000 of 10000. Completion has to move the position to the full
    // duration, or the bar would stop short of its end.
    EXPECT_EQ(view->logic().state().position.value(), view->logic().state().duration.value());
    EXPECT_EQ(view->seekBar()->progress(), view->seekBar()->total());
    EXPECT_EQ(view->playImage(), QStringLiteral("assets/image/windows/coursefull_ic_pause@2x.png"));
    const size_t loads = engine().loads.size();

    tap(*view);
    EXPECT_EQ(engine().loads.size(), loads + 1);
    EXPECT_EQ(engine().seeks.front(), 0);
    EXPECT_TRUE(view->logic().state().isPlaying.value());
}

TEST_F(AudioPlayerComponentTest, AutoPlayStartsAtCreationAndALifecycleChangePauses) {
    auto view = component(true);
    EXPECT_TRUE(engine().isPlaying());
    // Autoplay bypasses the button, and the click callback hangs on the button.
    EXPECT_EQ(clicks, 0);  // the page's callback is for taps only

    view->logic().onAppState(false);
    EXPECT_FALSE(engine().isPlaying());
    EXPECT_FALSE(view->logic().state().isPlaying.value());
}

TEST_F(AudioPlayerComponentTest, EveryComponentHasItsOwnLogicWhichGoesWithIt) {
    auto first = component();
    auto second = component();  // most likely within the same millisecond
    // The logic is registered under this tag, so with equal tags the two views would name the same
    // entry in the registry.
    ASSERT_NE(first->tag(), second->tag());
    EXPECT_NE(&first->logic(), &second->logic());
    // A QPointer turns null by itself when its object is destroyed, so it can still be asked after
    // the view is gone.
    QPointer<FakeMediaEngine> secondEngine = setup.engines.last();
    tap(*second);
    ASSERT_TRUE(secondEngine->isPlaying());
    // Copied now, because the view that holds it is destroyed on the next step.
    const QString tag = second->tag();

    second.reset();

    EXPECT_FALSE(ControllerRegistry::instance().isRegistered<AudioPlayerLogic>(tag));
    EXPECT_TRUE(ControllerRegistry::instance().isRegistered<AudioPlayerLogic>(first->tag()));
    EXPECT_TRUE(secondEngine.isNull());  // stopped and released with its view
}

// A stand-in word on the machine's own media backend, where the machine can play audio.
TEST(AudioPlayerComponentPlayback, AStandinWordPlaysThroughTheBackendToItsEnd) {
    const QString word = QStringLiteral(SONARA_TEST_SOURCE_DIR) +
                         "/../standins/services/data/content/zeltest/v5/new/ni3hao3.mp3";
    runtime::EngineMessenger messenger;
    MethodChannelLibBase libBase{messenger};
    AudioPlayerComponent::Options options;
    options.url = word;
    AudioPlayerComponent view(std::move(options), libBase);
    // A duration above zero shows that the file has loaded. A timeout skips the test instead of
    // failing it, as it says something about the machine and not about the component.
    if (!QTest::qWaitFor([&view] { return view.logic().state().duration.value() > 0; }, 5000)) {
        GTEST_SKIP() << "this machine cannot load audio through its media backend";
    }
    // A range instead of an exact length, because the value is reported by whichever backend the
    // machine has.
    EXPECT_GT(view.logic().state().duration.value(), 700);
    EXPECT_LT(view.logic().state().duration.value(), 2000);
    view.playButton()->tap();
    if (!QTest::qWaitFor([&view] { return view.logic().state().isPlaying.value(); }, 3000)) {
        GTEST_SKIP() << "no audio sink: playback never started";
    }
    // Playing has been seen as true above, so false now means that playback ended, not that it has
    // yet to begin. The position check below tells a full run from one that broke off.
    ASSERT_TRUE(QTest::qWaitFor([&view] { return !view.logic().state().isPlaying.value(); }, 5000));
    EXPECT_EQ(view.logic().state().position.value(), view.logic().state().duration.value());
}

}  // namespace
