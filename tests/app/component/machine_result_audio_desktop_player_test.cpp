/*
 * Drives the desktop result player on a fake media setup, where time moves only when a test
 * advances the scheduler and the playback position only when a test tells the engine. Taps go in
 * through the player's own button and bar; what comes out is read from the player and from the
 * calls and seeks its engine recorded. Each player is loaded through the fixture first, then
 * tapped, then settled before anything is checked.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>

#include "../audio_test_fakes.h"
#include "../controls_grab.h"
#include "lib_base/widgets/tap_target.h"
#include "widget/audio_player/audio_seek_bar.h"
#include "widget/audio_player/desktop/machine_result_audio_desktop_player.h"

namespace {

const QString kResultClip = QStringLiteral("https://content.example/result.mp3");

class ResultDesktopPlayerTest : public ::testing::Test {
protected:
    std::unique_ptr<MachineResultAudioDesktopPlayer> loadedPlayer() {
        auto player = std::make_unique<MachineResultAudioDesktopPlayer>(kResultClip, nullptr,
                                                                        setup.environment());
        player->resize(432, 48);
        setup.scheduler.advance(2000);
        return player;
    }
    // Runs the events already queued, so effects of a tap that were posted rather than called
    // directly show before the next check.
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

    // The bar's own mapping gives the expected position before the click. Requiring more than 0
    // keeps a bar without a length from passing with a seek to the start.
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
    // Must be taken before the second player loads, since last() then gives the other engine.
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

}  // namespace
