/*
 * Tests the audio bars of the rkl course and the manager that lets one of them sound at a time, on
 * fake engines that record their loads, seeks and calls. A tap on a bar checks its source, loads
 * it if needed and registers the bar's engine under its key with the manager, which pauses the
 * others. State changes come back from the engine and drive the bar's picture, times and slider.
 * The first two tests use a manager of their own; the bar tests share the process-wide instance,
 * so bars must take their keys out again when they are destroyed.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include <QDir>
#include <QFile>
#include <QPalette>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include "lib_base/widgets/image_item.h"
#include "page/exam/normal_exam/rkl_course/view/au_player.h"
#include "page/exam/normal_exam/rkl_course/view/audio_player_manager.h"
#include "support/audio_test_fakes.h"
#include "support/controls_grab.h"
#include "utils/toast_utils.h"
#include "widget/text/custom_text.h"

namespace {

// Stands in for the online model reading; the tests compare it with the source the fake engine
// recorded.
const QString kModelReading = QStringLiteral("https://content.example/zeltest/rkl/rkl-1-01.mp3");

TEST(RklAudioPlayerManager, OnePlayerPlaysAtATimeAndTheRegistryForgetsOnlyWhatItStops) {
    // The engines are declared before the manager, so they are still alive when it is destroyed.
    FakeMediaEngine first;
    FakeMediaEngine second;
    AudioPlayerManager manager;
    // Nothing registered: nothing happens.
    manager.pauseAll();
    manager.pause(QStringLiteral("none"));
    manager.stop(QStringLiteral("none"));
    EXPECT_TRUE(manager.keys().isEmpty());

    manager.play(first, QStringLiteral("a"));
    EXPECT_TRUE(first.isPlaying());
    manager.play(second, QStringLiteral("b"));
    EXPECT_EQ(first.playbackState(), MediaPlaybackState::paused);
    EXPECT_TRUE(second.isPlaying());
    // Playing "a" again keeps its place in the key order instead of moving it behind "b".
    manager.play(first, QStringLiteral("a"));
    EXPECT_TRUE(first.isPlaying());
    EXPECT_EQ(second.playbackState(), MediaPlaybackState::paused);
    EXPECT_EQ(manager.keys(), (QStringList{"a", "b"}));

    // Pausing keeps the entries, while stopping below removes them.
    manager.pauseAll();
    EXPECT_EQ(first.playbackState(), MediaPlaybackState::paused);
    EXPECT_EQ(manager.keys(), (QStringList{"a", "b"}));

    manager.stop(QStringLiteral("b"));
    // The engine is told to stop as its key is removed; dropping the key alone would leave the
    // sound running out of the manager's reach.
    EXPECT_EQ(second.calls.last(), QStringLiteral("stop"));
    EXPECT_EQ(manager.keys(), QStringList{"a"});

    manager.play(second, QStringLiteral("b"));
    manager.stopAll();
    EXPECT_EQ(first.calls.last(), QStringLiteral("stop"));
    EXPECT_EQ(second.calls.last(), QStringLiteral("stop"));
    EXPECT_TRUE(manager.keys().isEmpty());
}

TEST(RklAudioPlayerManager, AKeyPlayedAgainKeepsOneEntryAndAGonePlayerIsSkipped) {
    FakeMediaEngine kept;
    AudioPlayerManager manager;
    {
        // The engine dies with this block while its key stays registered. The play, pauseAll and
        // stopAll calls that follow must all get past that entry without touching the destroyed
        // engine.
        FakeMediaEngine gone;
        manager.play(gone, QStringLiteral("gone"));
    }
    manager.play(kept, QStringLiteral("kept"));
    manager.play(kept, QStringLiteral("kept"));
    EXPECT_EQ(manager.keys(), (QStringList{"gone", "kept"}));
    manager.pauseAll();
    manager.stopAll();
    EXPECT_TRUE(manager.keys().isEmpty());
}

// Player bars on fake engines, their toasts collected.
class RklAuPlayerTest : public ::testing::Test {
protected:
    RklAuPlayerTest() {
        // The member toastContext is the connection's context object, so the lambda that captures
        // this is disconnected when the fixture is destroyed.
        QObject::connect(&toastUtils(), &ToastUtils::shown, &toastContext,
                         [this](const ToastEntry& entry) { toasts << entry.message; });
    }

    std::unique_ptr<AuPlayer> bar(std::optional<QString> localPath,
                                  std::optional<QString> onlineUrl) {
        // The bar gets no parent, so the caller owns it until it is released into a layout. Its
        // engine comes from the fake setup's environment.
        auto made = std::make_unique<AuPlayer>(std::move(localPath), std::move(onlineUrl), nullptr,
                                               setup.environment());
        // Tests reach for the button, texts and slider without showing the bar, so these have to
        // exist before it is returned.
        made->ensureBuilt();
        return made;
    }
    FakeMediaEngine& engineOf(AuPlayer& player) {
        // The cast is unchecked and holds only for players made by bar(), whose environment
        // supplies fake engines.
        return static_cast<FakeMediaEngine&>(player.audioPlayer());
    }
    void tap(AuPlayer& player) {
        // The play button is an image inside the widget that receives the click, so the click goes
        // to the middle of its parent. The event loop is settled afterwards so that queued changes
        // arrive before the checks.
        QWidget* button = player.playButton()->parentWidget();
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        settleEventLoop();
    }
    // A recording of our own in the test's folder.
    QString localFile(const QString& name) {
        const QString path = QDir(folder.path()).filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        // A few bytes are enough, as the fake engine decodes nothing and the bar needs just an
        // existing file. The file is closed when the function returns.
        file.write("ID3");
        return path;
    }
    static AudioPlayerManager& manager() { return AudioPlayerManager::instance(); }

    FakeMediaSetup setup;
    QTemporaryDir folder;
    QObject toastContext;
    QStringList toasts;
};

TEST_F(RklAuPlayerTest, StartingOneBarPausesTheOtherAndAPausedBarGoesOnWhereItStood) {
    auto model = bar(std::nullopt, kModelReading);
    const QString recording = localFile(QStringLiteral("paper_1.mp3"));
    auto mine = bar(recording, std::nullopt);

    tap(*model);
    EXPECT_EQ(model->playerState(), AudioPlayerState::playing);
    EXPECT_EQ(model->playButton()->source(), AuPlayer::kPlayingImage);
    // The number of loads tells resuming from starting over: it stays at 1 through pause and
    // resume, and reaches 2 only after the reading has completed.
    ASSERT_EQ(engineOf(*model).loads.size(), 1u);
    EXPECT_EQ(engineOf(*model).loads[0], (MediaSource{MediaSource::Kind::url, kModelReading}));
    // Moves the fake to 3 s, so that the position read after the resume shows the bar went on from
    // there and not from 0.
    engineOf(*model).reachPosition(3000);

    tap(*mine);
    EXPECT_EQ(model->playerState(), AudioPlayerState::paused);
    EXPECT_EQ(model->playButton()->source(), AuPlayer::kIdleImage);
    EXPECT_EQ(mine->playerState(), AudioPlayerState::playing);
    ASSERT_EQ(engineOf(*mine).loads.size(), 1u);
    EXPECT_EQ(engineOf(*mine).loads[0], (MediaSource{MediaSource::Kind::file, recording}));

    tap(*model);
    EXPECT_EQ(mine->playerState(), AudioPlayerState::paused);
    EXPECT_EQ(model->playerState(), AudioPlayerState::playing);
    EXPECT_EQ(engineOf(*model).loads.size(), 1u);
    EXPECT_EQ(model->positionMs(), 3000);
    // Both bars stay registered although one is paused, in the order in which they were first
    // played.
    EXPECT_EQ(manager().keys(), (QStringList{model->playerKey(), mine->playerKey()}));
    EXPECT_TRUE(toasts.isEmpty());

    // The button pauses; the bar stays registered, so the registry still reaches it.
    tap(*model);
    EXPECT_EQ(model->playerState(), AudioPlayerState::paused);
    EXPECT_TRUE(manager().keys().contains(model->playerKey()));
    // The other bar was paused by the model's restart, so this tap starts it again and pauseAll()
    // has something to pause.
    tap(*mine);
    manager().pauseAll();
    EXPECT_EQ(mine->playerState(), AudioPlayerState::paused);

    // A completed reading starts again from its beginning.
    tap(*mine);
    engineOf(*mine).complete();
    EXPECT_EQ(mine->playerState(), AudioPlayerState::completed);
    tap(*mine);
    EXPECT_EQ(mine->playerState(), AudioPlayerState::playing);
    EXPECT_EQ(engineOf(*mine).loads.size(), 2u);
}

TEST_F(RklAuPlayerTest, OnlyAFullPathToAFileOrAnHttpAddressIsPlayed) {
    const QString recording = localFile(QStringLiteral("paper_2.mp3"));
    const struct {
        const char* name;
        std::optional<QString> localPath;
        std::optional<QString> onlineUrl;
        std::optional<MediaSource> played;
    } cases[] = {
        {"https address", std::nullopt, kModelReading,
         MediaSource{MediaSource::Kind::url, kModelReading}},
        {"http address", std::nullopt, QStringLiteral("http://c.example/a.mp3"),
         MediaSource{MediaSource::Kind::url, QStringLiteral("http://c.example/a.mp3")}},
        {"a local file wins over the address", recording, kModelReading,
         MediaSource{MediaSource::Kind::file, recording}},
        {"a missing file does not fall back to the address",
         QDir(folder.path()).filePath(QStringLiteral("gone.mp3")), kModelReading, std::nullopt},
        {"a relative path", QStringLiteral("paper_2.mp3"), std::nullopt, std::nullopt},
        {"a folder", folder.path(), std::nullopt, std::nullopt},
        {"a file address as the path", QStringLiteral("file://") + recording, std::nullopt,
         std::nullopt},
        {"a file address", std::nullopt, QStringLiteral("file://") + recording, std::nullopt},
        {"an ftp address", std::nullopt, QStringLiteral("ftp://c.example/a.mp3"), std::nullopt},
        {"a scheme that only begins with http", std::nullopt,
         QStringLiteral("httpx://c.example/a.mp3"), std::nullopt},
        {"an empty address", std::nullopt, QString(), std::nullopt},
        {"no source", std::nullopt, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        toasts.clear();
        // A new bar for each case: it is destroyed at the end of the round, and its key leaves the
        // shared manager with it.
        auto player = bar(c.localPath, c.onlineUrl);
        tap(*player);
        if (c.played) {
            ASSERT_EQ(engineOf(*player).loads.size(), 1u);
            EXPECT_EQ(engineOf(*player).loads[0], *c.played);
            EXPECT_EQ(player->playerState(), AudioPlayerState::playing);
            EXPECT_TRUE(toasts.isEmpty());
        } else {
            // A refused source is turned away before the engine or the manager hears of it: no
            // load, no key, and a single message to the user.
            EXPECT_TRUE(engineOf(*player).loads.empty());
            EXPECT_EQ(player->playerState(), AudioPlayerState::stopped);
            EXPECT_EQ(toasts, QStringList{AuPlayer::kMissingMessage});
            EXPECT_FALSE(manager().keys().contains(player->playerKey()));
        }
    }
}

TEST_F(RklAuPlayerTest, TheTimesAndTheSliderFollowThePlayerAndADragSeeksToWholeSeconds) {
    auto player = bar(std::nullopt, kModelReading);
    // Before a duration is known the slider spans 0 to 1, so its range is never empty.
    EXPECT_EQ(player->slider()->maximum(), 1);
    EXPECT_EQ(player->slider()->value(), 0);
    EXPECT_EQ(player->positionText()->span().text, QStringLiteral("00:00"));
    EXPECT_EQ(player->totalText()->span().text, QStringLiteral("00:00"));

    tap(*player);
    FakeMediaEngine& engine = engineOf(*player);
    // The fake reports 10 s on load; a longer reading reports again.
    emit engine.durationChanged(3725400);
    // Times are cut to whole seconds, not rounded: 61900 ms gives 61 on the slider and "01:01" in
    // the text.
    engine.reachPosition(61900);
    // 3725400 ms is 3725 s, or 1 h 2 min 5 s. The slider keeps all 3725 seconds, while the text
    // below shows just the minutes and seconds.
    EXPECT_EQ(player->slider()->maximum(), 3725);
    EXPECT_EQ(player->slider()->value(), 61);
    EXPECT_EQ(player->positionText()->span().text, QStringLiteral("01:01"));
    // Whole hours are dropped.
    EXPECT_EQ(player->totalText()->span().text, QStringLiteral("02:05"));

    // A drag to 12.7 is cut to 12 before seeking, so engine, slider and text agree on 12000 ms.
    player->onSliderChanged(12.7);
    EXPECT_EQ(player->positionMs(), 12000);
    EXPECT_EQ(engine.seeks.back(), 12000);
    EXPECT_EQ(player->slider()->value(), 12);
    EXPECT_EQ(player->positionText()->span().text, QStringLiteral("00:12"));

    // Under a second the slider still spans 0 to 1.
    emit engine.durationChanged(800);
    // 800 ms is 0 whole seconds, which is raised to 1.
    EXPECT_EQ(player->slider()->maximum(), 1);
}

TEST_F(RklAuPlayerTest, MinimisingTheWindowPausesAndRestoringDoesNotResume) {
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    auto owned = bar(std::nullopt, kModelReading);
    // Ownership passes from the unique_ptr to the window, which becomes the bar's parent through
    // its layout and deletes it.
    AuPlayer* player = owned.release();
    column->addWidget(player);
    window.resize(420, 80);
    window.show();
    // The window has to be on screen first, so that minimising it is a real change of state.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    tap(*player);
    ASSERT_EQ(player->playerState(), AudioPlayerState::playing);

    window.showMinimized();
    // The window system reports the change some time later, so the test waits for the pause
    // instead of checking at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return player->playerState() == AudioPlayerState::paused; }));
    window.showNormal();
    // Gives a resume the chance to happen before the check that it did not.
    settleEventLoop();
    EXPECT_EQ(player->playerState(), AudioPlayerState::paused);
}

TEST_F(RklAuPlayerTest, ClosingABarForgetsOnlyItsOwnPlayerAndStopAllEmptiesTheRegistry) {
    // All three bars play the same address, so the keys must belong to the bars and not to their
    // sources; otherwise closing one would forget the others.
    auto first = bar(std::nullopt, kModelReading);
    auto second = bar(std::nullopt, kModelReading);
    auto third = bar(std::nullopt, kModelReading);
    tap(*first);
    tap(*second);
    // A QPointer turns null when the engine is deleted, which shows the release without touching
    // the dead object.
    const QPointer<FakeMediaEngine> secondEngine(&engineOf(*second));
    // The engine's recorded calls are gone once the bar is destroyed, so the stop is noted from
    // its signal. The flag follows the last state reported, so stopping must come last.
    bool secondStopped = false;
    QObject::connect(secondEngine, &MediaEngine::stateChanged,
                     [&secondStopped](MediaPlaybackState playback, MediaProcessingState) {
                         secondStopped = playback == MediaPlaybackState::stopped;
                     });
    second.reset();
    // Stopped, then released with its bar.
    EXPECT_TRUE(secondStopped);
    EXPECT_TRUE(secondEngine.isNull());
    EXPECT_EQ(manager().keys(), QStringList{first->playerKey()});

    // Starting the second bar had paused the first, so stopAll() has to stop a paused player as
    // well as the playing third one.
    tap(*third);
    manager().stopAll();
    EXPECT_TRUE(manager().keys().isEmpty());
    EXPECT_EQ(engineOf(*first).calls.last(), QStringLiteral("stop"));
    EXPECT_EQ(engineOf(*third).calls.last(), QStringLiteral("stop"));
    EXPECT_EQ(first->playerState(), AudioPlayerState::stopped);
    EXPECT_EQ(third->playerState(), AudioPlayerState::stopped);
}

TEST_F(RklAuPlayerTest, TwoBarsAsTheResultShowsThem) {
    QWidget window;
    QPalette white = window.palette();
    // A fixed white background keeps the picture independent of the system's colours.
    white.setColor(QPalette::Window, Qt::white);
    window.setPalette(white);
    window.setAutoFillBackground(true);
    auto* column = new QVBoxLayout(&window);
    const QString recording = localFile(QStringLiteral("paper_3.mp3"));
    // Both bars are released because the window takes them over as children when they are added to
    // its layout.
    AuPlayer* model = bar(std::nullopt, kModelReading).release();
    AuPlayer* mine = bar(recording, std::nullopt).release();
    column->addWidget(model);
    column->addWidget(mine);
    window.resize(560, 150);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // One bar plays at 4.2 s and the other is untouched, so the picture shows both looks of the
    // button.
    tap(*model);
    engineOf(*model).reachPosition(4200);
    // The check covers the saving alone; the picture is not compared with another one here.
    EXPECT_TRUE(saveControlGrab(window, QStringLiteral("rkl_au_player_bars")));
}

}  // namespace
