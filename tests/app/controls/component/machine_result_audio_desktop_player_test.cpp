/*
 * Tests the desktop result player twice over: against a fake media engine on a hand-driven clock,
 * and against the machine's real media backend. In the fixture tests, taps and mouse clicks go in
 * through the player's own widgets, and the outcome is read both from the player's state and from
 * the calls and seeks the fake engine recorded. The fake setup is shared by the players of one
 * test, which is how starting one can pause another. The backend test makes its own clip and skips
 * itself where the machine lacks the tool or the audio support.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include "lib_base/widgets/tap_target.h"
#include "support/audio_test_fakes.h"
#include "support/controls_grab.h"
#include "widget/audio_player/audio_seek_bar.h"
#include "widget/audio_player/desktop/machine_result_audio_desktop_player.h"

namespace {

const QString kResultClip = QStringLiteral("https://content.example/result.mp3");

class ResultDesktopPlayerTest : public ::testing::Test {
protected:
    // Advancing the fake clock by 2000 ms lets the load finish before the test touches the player.
    // The newest entry of setup.engines then belongs to the player just returned.
    std::unique_ptr<MachineResultAudioDesktopPlayer> loadedPlayer() {
        auto player = std::make_unique<MachineResultAudioDesktopPlayer>(kResultClip, nullptr,
                                                                        setup.environment());
        player->resize(432, 48);
        setup.scheduler.advance(2000);
        return player;
    }
    static void settle() { QCoreApplication::processEvents(); }

    FakeMediaSetup setup;
};

TEST_F(ResultDesktopPlayerTest, ItWaitsForATapThenShowsEveryTickAndSeeksWhereTheBarIsTapped) {
    auto player = loadedPlayer();
    FakeMediaEngine& engine = *setup.engines.last();
    EXPECT_FALSE(engine.calls.contains(QStringLiteral("play")));
    EXPECT_FALSE(player->isPlaying());

    player->playButton()->tap();
    settle();
    ASSERT_TRUE(player->isPlaying());
    engine.reachPosition(3000);
    EXPECT_EQ(player->seekBar()->progress(), 3000);
    EXPECT_EQ(player->seekBar()->total(), 10000);
    EXPECT_TRUE(saveControlGrab(*player, QStringLiteral("machine_result_audio_playing")));

    // The bar itself converts its middle into a position, so the expected seek stays right if the
    // bar's padding changes. It is taken before the click, while the bar still stands at 3000 of
    // 10000.
    const qint64 target = player->seekBar()->positionAt(player->seekBar()->width() / 2.0);
    ASSERT_GT(target, 0);
    QTest::mouseClick(player->seekBar(), Qt::LeftButton, {},
                      QPoint(player->seekBar()->width() / 2, player->seekBar()->height() / 2));
    settle();
    ASSERT_FALSE(engine.seeks.empty());
    EXPECT_EQ(engine.seeks.back(), target);

    player->playButton()->tap();
    settle();
    EXPECT_FALSE(player->isPlaying());
    EXPECT_TRUE(engine.calls.contains(QStringLiteral("pause")));
}

TEST_F(ResultDesktopPlayerTest, StartingASecondResultPlayerPausesTheFirst) {
    auto first = loadedPlayer();
    // Must be fetched before the second player exists, because last() names the second player's
    // engine from then on.
    FakeMediaEngine& firstEngine = *setup.engines.last();
    auto second = loadedPlayer();
    first->playButton()->tap();
    settle();
    second->playButton()->tap();
    settle();
    EXPECT_FALSE(first->isPlaying());
    EXPECT_TRUE(firstEngine.calls.contains(QStringLiteral("pause")));
    EXPECT_TRUE(second->isPlaying());
    EXPECT_TRUE(saveControlGrab(*first, QStringLiteral("machine_result_audio_paused")));
}

// The result player on the machine's own media backend, where the machine can play audio.
TEST(ResultDesktopPlayerPlayback, AGeneratedClipPlaysThroughTheBackendToItsEnd) {
    const QString sox = QStandardPaths::findExecutable(QStringLiteral("sox"));
    if (sox.isEmpty()) {
        GTEST_SKIP() << "sox is not installed, no clip to play";
    }
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString clip = dir.filePath(QStringLiteral("result.wav"));
    // Half a second of a 440 Hz tone, mono at 16000 samples a second. A non-zero result covers a
    // crash or a failed start as well as an error from sox, and the test is then skipped.
    if (QProcess::execute(
            sox, {"-n", "-r", "16000", "-c", "1", clip, "synth", "0.5", "sine", "440"}) != 0) {
        GTEST_SKIP() << "sox could not make the clip";
    }
    MachineResultAudioDesktopPlayer player(clip);
    // A clip that never loads is put down to the machine and skips the test. Once it has loaded, a
    // missing duration or a playback that never ends is a real failure, hence the assertions
    // further down.
    if (!QTest::qWaitFor([&player] { return player.loadedSource().has_value(); }, 5000)) {
        GTEST_SKIP() << "this machine cannot load audio through its media backend";
    }
    // The player follows the engine's events shortly after the load, taking its length then.
    ASSERT_TRUE(QTest::qWaitFor([&player] { return player.duration().has_value(); }, 5000));
    player.playButton()->tap();
    if (!QTest::qWaitFor([&player] { return player.isPlaying(); }, 3000)) {
        GTEST_SKIP() << "no audio sink: playback never started";
    }
    // The half-second clip has to stop by itself, since nothing taps the button a second time.
    ASSERT_TRUE(QTest::qWaitFor([&player] { return !player.isPlaying(); }, 5000));
    // The clip is nominally 500 ms long, and the bounds leave room for a backend that reports a
    // slightly different length.
    EXPECT_GT(player.seekBar()->total(), 400);
    EXPECT_LT(player.seekBar()->total(), 700);
}

}  // namespace
