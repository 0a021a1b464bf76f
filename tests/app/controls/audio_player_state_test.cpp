/*
 * Checks three kinds of audio player on fake engines and a hand-driven clock: the two base players
 * through small subclasses that record their hooks, and the button player through presses on a
 * shared manager. The base players load after an address is set, wait, and then report; most tests
 * therefore advance the clock past that wait before acting. Engine events such as a position or an
 * end are raised by hand, and the tests read back the calls, seeks and loads the engine received.
 * Base players also share one global current player, which a play takes over and a pause or an end
 * gives up.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "base/base_audio_desktop_player_state.h"
#include "base/base_audio_player_state.h"
#include "base/global_audio_desktop_manager.h"
#include "base/unified_audio_desktop_player.h"
#include "framework/app_context.h"
#include "framework/desktop_navigator_update.h"
#include "lib_base/widgets/image_item.h"
#include "support/audio_test_fakes.h"

namespace {

const QString clipA = QStringLiteral("https://a.example/a.mp3");
const QString clipB = QStringLiteral("https://a.example/b.mp3");

// Records the hooks in the order the base calls them.
class RecordingDesktopPlayer : public BaseAudioDesktopPlayer {
public:
    // The base is constructed before the members, so by the time engine is bound the base has
    // created its own engine and last() is that one. The reference holds for the player's life
    // because a new address reloads the same engine.
    explicit RecordingDesktopPlayer(FakeMediaSetup& setup)
        : BaseAudioDesktopPlayer(nullptr, setup.environment()), engine(*setup.engines.last()) {}

    FakeMediaEngine& engine;
    QStringList hooks;
    int completions = 0;

protected:
    void onAudioCompleted() override {
        ++completions;
        hooks << "completed";
    }
    // Appends the engine calls made so far, so a test sees what came before the hook:
    // "initFinished:play" means play was already called, "initFinished:" that nothing was.
    void audioPlayerInitFinished() override { hooks << "initFinished:" + engine.calls.join(','); }
};

class DesktopPlayerStateTest : public ::testing::Test {
protected:
    // A player whose audio is loaded and subscribed, past the completion gap of its construction.
    std::unique_ptr<RecordingDesktopPlayer> loadedPlayer(std::optional<qint64> limited = {}) {
        auto player = std::make_unique<RecordingDesktopPlayer>(setup);
        // The limit is set before the address, so it is in place when the load runs.
        player->setLimitedDuration(limited);
        player->setAudioUrl(clipA);
        // 2000 ms is the smallest advance that passes the completion gap, and it also covers the
        // 600 ms wait after the load.
        setup.scheduler.advance(2000);
        return player;
    }

    FakeMediaSetup setup;
};

TEST_F(DesktopPlayerStateTest, AutoPlayStartsSixHundredMsAfterTheLoadAndThenReportsInit) {
    auto player = std::make_unique<RecordingDesktopPlayer>(setup);
    FakeMediaEngine& engine = player->engine;
    player->setAutoPlay(true);
    engine.loadMode = FakeMediaEngine::LoadMode::hold;
    player->setAudioUrl(clipA);

    // The load is still held, so this second must not count: the 600 ms run from the end of the
    // load, not from the setting of the address.
    setup.scheduler.advance(1000);
    EXPECT_TRUE(engine.calls.isEmpty());
    engine.finishLoad();
    setup.scheduler.advance(599);
    EXPECT_FALSE(engine.calls.contains("play"));
    EXPECT_TRUE(player->hooks.isEmpty());

    setup.scheduler.advance(1);
    EXPECT_EQ(engine.calls, QStringList{"play"});
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(GlobalAudioController::current(), player.get());
    EXPECT_EQ(player->hooks, QStringList{"initFinished:play"});
    ASSERT_EQ(engine.loads.size(), 1u);
    EXPECT_EQ(engine.loads[0], (MediaSource{MediaSource::Kind::url, clipA}));
}

TEST_F(DesktopPlayerStateTest, WithoutAddressNothingLoadsAndInitIsNeverReported) {
    auto player = std::make_unique<RecordingDesktopPlayer>(setup);
    player->setAutoPlay(true);
    setup.scheduler.advance(5000);

    EXPECT_TRUE(player->engine.loads.empty());
    EXPECT_TRUE(player->hooks.isEmpty());
}

TEST_F(DesktopPlayerStateTest, FailedLoadStillReportsInitAndAllowsANewAttempt) {
    auto player = std::make_unique<RecordingDesktopPlayer>(setup);
    player->engine.loadMode = FakeMediaEngine::LoadMode::fail;
    player->setAudioUrl(clipA);
    setup.scheduler.advance(1000);

    // The hook runs for a failed load too, with no engine call before it.
    EXPECT_EQ(player->hooks, QStringList{"initFinished:"});
    EXPECT_FALSE(player->isPlaying());
    EXPECT_FALSE(player->loadedSource().has_value());

    player->engine.loadMode = FakeMediaEngine::LoadMode::succeed;
    // Loads again and also starts playing, although auto play was not set on this player.
    player->initializePlay(true);
    setup.scheduler.advance(600);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(player->hooks.size(), 2);
}

TEST_F(DesktopPlayerStateTest, SecondInitializeWhileOneRunsIsIgnoredWithoutHook) {
    auto player = std::make_unique<RecordingDesktopPlayer>(setup);
    player->engine.loadMode = FakeMediaEngine::LoadMode::hold;
    player->setAudioUrl(clipA);
    // Comes while the first load is held, so it must add neither a load nor a second hook.
    player->initializePlay(true);
    player->engine.finishLoad();
    setup.scheduler.advance(600);

    EXPECT_EQ(player->hooks.size(), 1);
    EXPECT_EQ(player->engine.loads.size(), 1u);
}

TEST_F(DesktopPlayerStateTest, LimitedDurationCompletesOnceWhenThePositionPassesIt) {
    auto player = loadedPlayer(5000);
    FakeMediaEngine& engine = player->engine;
    player->play();
    ASSERT_TRUE(player->isPlaying());
    EXPECT_EQ(player->duration(), 5000);
    EXPECT_EQ(player->totalDuration(), 10000);

    // Keeps the rewind to 0 from reporting a position, so the position left by the completion can
    // be read below.
    engine.reportSeek = false;
    // The limit is exclusive: at 5000 the audio plays on, and 5001 is the first position that ends
    // it.
    engine.reachPosition(5000);
    EXPECT_EQ(player->completions, 0);
    engine.reachPosition(5001);

    EXPECT_EQ(player->completions, 1);
    EXPECT_FALSE(player->isPlaying());
    // The position is cut back to the limit, 5000, and does not show the 5001 that was reported.
    EXPECT_EQ(player->position(), 5000);
    ASSERT_FALSE(engine.seeks.empty());
    EXPECT_EQ(engine.seeks.back(), 0);
    // The run ends with a seek to 0 and without a pause call on the engine, yet the player no
    // longer counts as playing.
    EXPECT_FALSE(engine.calls.contains("pause"));
    EXPECT_EQ(GlobalAudioController::current(), nullptr);
    // A late position event after the end must not complete the same run again.
    engine.reachPosition(5200);
    EXPECT_EQ(player->completions, 1);
}

TEST_F(DesktopPlayerStateTest, ZeroLimitedDurationCountsAsAbsent) {
    auto player = loadedPlayer(0);
    // Taken literally, a limit of 0 would give a duration of 0; the full 10000 shows that it is
    // ignored.
    EXPECT_EQ(player->duration(), 10000);
}

struct GapCase {
    const char* name;
    qint64 firstAt;   // ms after construction
    qint64 secondAt;  // ms after the first; negative: no second completion
    int expected;
};

class CompletionGapTest : public DesktopPlayerStateTest,
                          public ::testing::WithParamInterface<GapCase> {};

TEST_P(CompletionGapTest, CompletionsCloserThanTheGapAreIgnored) {
    const GapCase& c = GetParam();
    auto player = std::make_unique<RecordingDesktopPlayer>(setup);
    player->setAudioUrl(clipA);
    // The player was built just above with no time passed, so firstAt counts from its
    // construction.
    setup.scheduler.advance(c.firstAt);
    player->engine.complete();
    if (c.secondAt >= 0) {
        // Starts a new run directly on the engine. Without it the second end would belong to the
        // same run and be ignored for that reason, whatever the gap.
        player->engine.play();
        setup.scheduler.advance(c.secondAt);
        player->engine.complete();
    }
    EXPECT_EQ(player->completions, c.expected);
}

// The gap is 2000 ms, inclusive: an end at 1999 is dropped and one at 2000 counts. The same holds
// between two ends, where 2500 followed by 1999 more gives one completion and 2500 followed by
// 2000 more gives two.
INSTANTIATE_TEST_SUITE_P(Gaps, CompletionGapTest,
                         ::testing::Values(GapCase{"tooSoonAfterBuild", 1999, -1, 0},
                                           GapCase{"atTheGap", 2000, -1, 1},
                                           GapCase{"secondTooSoon", 2500, 1999, 1},
                                           GapCase{"secondAfterGap", 2500, 2000, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DesktopPlayerStateTest, TheEndCountsOncePerRun) {
    auto player = loadedPlayer();
    FakeMediaEngine& engine = player->engine;
    player->play();
    engine.complete();
    // Moves past the 2000 ms gap, so that the repeated end below can be rejected only because no
    // new run has begun.
    setup.scheduler.advance(3000);
    // The engine reports the same end again without a new run.
    emit engine.stateChanged(MediaPlaybackState::stopped, MediaProcessingState::completed);
    EXPECT_EQ(player->completions, 1);

    player->play();
    engine.complete();
    EXPECT_EQ(player->completions, 2);
}

TEST_F(DesktopPlayerStateTest, StartingASecondPlayerPausesTheFirst) {
    auto first = loadedPlayer();
    auto second = loadedPlayer();
    first->play();
    second->play();

    EXPECT_TRUE(first->engine.calls.contains("pause"));
    EXPECT_FALSE(first->isPlaying());
    EXPECT_TRUE(second->isPlaying());
    EXPECT_EQ(GlobalAudioController::current(), second.get());

    // Pausing the second player doesn't hand playback back: the first keeps its single play call
    // and no player is current.
    second->pause();
    EXPECT_FALSE(first->isPlaying());
    EXPECT_EQ(first->engine.calls.count("play"), 1);
    EXPECT_EQ(GlobalAudioController::current(), nullptr);
}

TEST_F(DesktopPlayerStateTest, SetTotalDurationRestoresTheFullLengthOnceKnown) {
    auto unloaded = std::make_unique<RecordingDesktopPlayer>(setup);
    unloaded->setDuration(3000);
    // The total length is unknown before a load, so this call leaves the 3000 in place.
    unloaded->setTotalDuration();
    EXPECT_EQ(unloaded->duration(), 3000);

    auto player = loadedPlayer();
    player->setDuration(3000);
    player->play();
    // One past the shortened duration of 3000, which ends the run just as a limited duration does.
    player->engine.reachPosition(3001);
    EXPECT_EQ(player->completions, 1);

    player->setTotalDuration();
    EXPECT_EQ(player->duration(), 10000);
}

TEST_F(DesktopPlayerStateTest, PlayFromZeroRewindsAPausedPlayer) {
    auto player = loadedPlayer();
    player->play();
    player->engine.reachPosition(4000);
    player->pause();
    // The argument asks for a start from zero; the engine stood at 4000, so a seek to 0 has to
    // come with the play.
    player->play(true);

    ASSERT_FALSE(player->engine.seeks.empty());
    EXPECT_EQ(player->engine.seeks.back(), 0);
    EXPECT_TRUE(player->isPlaying());
}

TEST_F(DesktopPlayerStateTest, NewAddressReloadsTheSameEngine) {
    auto player = loadedPlayer();
    FakeMediaEngine& engine = player->engine;
    player->setAudioUrl(clipB);
    setup.scheduler.advance(1000);

    ASSERT_EQ(engine.loads.size(), 2u);
    EXPECT_EQ(engine.loads[1].location, clipB);
    EXPECT_EQ(player->loadedSource(), clipB);
    // Still one engine after two loads, so references to it stay good across a change of address.
    EXPECT_EQ(setup.engines.created.size(), 1u);
}

class RecordingAudioPlayer : public BaseAudioPlayer {
public:
    explicit RecordingAudioPlayer(FakeMediaSetup& setup)
        : BaseAudioPlayer(nullptr, setup.environment()) {
        // Fixes the route check at true, so no test here depends on the state of the navigation.
        setRouteCheck([] { return true; });
    }

    int completions = 0;
    int errors = 0;

protected:
    void onAudioCompleted() override { ++completions; }
    void onAudioError() override { ++errors; }
};

class AudioPlayerStateTest : public ::testing::Test {
protected:
    // Builds a player, gives it its sources and lets 2000 ms pass, enough for the load to succeed
    // or fail. The online address is the fallback for the first one.
    std::unique_ptr<RecordingAudioPlayer> loaded(std::optional<QString> url,
                                                 std::optional<QString> online = {}) {
        auto player = std::make_unique<RecordingAudioPlayer>(setup);
        player->setSources(std::move(url), std::move(online));
        setup.scheduler.advance(2000);
        return player;
    }
    // Takes the newest engine on each call, because a play after a failed load builds a new one
    // and a stored reference would still point to the old.
    FakeMediaEngine& engine() { return *setup.engines.last(); }

    FakeMediaSetup setup;
};

TEST_F(AudioPlayerStateTest, MissingLocalFileFallsBackToTheOnlineAddress) {
    const QString online = QStringLiteral("https://a.example/online.mp3");
    // No file exists at this path, which is what makes the player turn to the online address.
    auto player = loaded(QStringLiteral("/no/such/dir/clip.mp3"), online);

    ASSERT_FALSE(engine().loads.empty());
    EXPECT_EQ(engine().loads.back(), (MediaSource{MediaSource::Kind::url, online}));
    EXPECT_FALSE(player->loadFailed());
}

TEST_F(AudioPlayerStateTest, SourcesOfNoKnownKindFailAndTheNextPlayRebuildsThePlayer) {
    struct Case {
        QString url;
    };
    // One local path without a file or fallback, and one scheme this player does not load. Both
    // must end in the same failed state.
    for (const Case& c : {Case{QStringLiteral("/no/such/dir/clip.mp3")},
                          Case{QStringLiteral("ftp://a.example/clip.mp3")}}) {
        SCOPED_TRACE(c.url.toStdString());
        auto player = loaded(c.url);
        EXPECT_TRUE(player->loadFailed());
        EXPECT_EQ(player->errorMessage(), "audio source load failed: " + c.url);
        const size_t enginesBefore = setup.engines.created.size();

        player->play();
        setup.scheduler.advance(1000);
        EXPECT_EQ(setup.engines.created.size(), enginesBefore + 1);
        // The count covers the whole life of the player: the first failure sets loadFailed()
        // without calling the hook, and the failure after the rebuild calls it once.
        EXPECT_EQ(player->errors, 1);
        EXPECT_FALSE(player->isPlaying());
    }
}

TEST_F(AudioPlayerStateTest, FailedLoadPlaysAfterTheRebuildWhenTheSourceLoads) {
    setup.engines.script = [](FakeMediaEngine& e) { e.loadMode = FakeMediaEngine::LoadMode::fail; };
    auto player = loaded(clipA);
    ASSERT_TRUE(player->loadFailed());

    // Clears the script before play(), so the engine created by the rebuild loads normally.
    setup.engines.script = {};
    player->play();
    setup.scheduler.advance(1000);
    EXPECT_FALSE(player->loadFailed());
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(player->errors, 0);
}

TEST_F(AudioPlayerStateTest, WindowMapsSeeksAndEndsAtItsEnd) {
    auto player = loaded(clipA);
    // The end comes first and the start second: the window runs from 2000 to 5000, which makes the
    // duration 3000.
    player->initAudioDuration(5000, 2000);
    EXPECT_TRUE(player->isLimited());
    EXPECT_EQ(player->duration(), 3000);

    // Keeps seeks from raising position events, so the positions given below are the ones the
    // player reacts to.
    engine().reportSeek = false;
    struct SeekCase {
        qint64 asked;
        qint64 expected;
    };
    // Seeks count from the window start and stop at its end: 1000 becomes 2000 + 1000 = 3000,
    // while 4000 would be 6000 and is cut to 5000.
    for (const SeekCase& c : {SeekCase{1000, 3000}, SeekCase{4000, 5000}}) {
        player->seekTime(c.asked);
        EXPECT_EQ(engine().seeks.back(), c.expected) << c.asked;
    }

    player->play();
    // Lies before the window, so the player must jump forward to its start at 2000.
    engine().reachPosition(1700);
    EXPECT_EQ(engine().seeks.back(), 2000);
    engine().reachPosition(5000);
    // The end reported twice must still give one completion, and the rewind goes to the window
    // start, not to 0.
    engine().reachPosition(5000);
    EXPECT_FALSE(player->isPlaying());
    EXPECT_EQ(engine().seeks.back(), 2000);
    EXPECT_EQ(player->completions, 1);
}

TEST_F(AudioPlayerStateTest, WindowEndBeyondTheLengthIsDropped) {
    auto player = loaded(clipA);
    // The end of 20000 lies past the 10000 ms of audio and is dropped, but the start stays, so the
    // duration is 10000 - 2000 = 8000.
    player->initAudioDuration(20000, 2000);
    EXPECT_TRUE(player->isLimited());
    EXPECT_FALSE(player->timeLimitEnd().has_value());
    EXPECT_EQ(player->duration(), 8000);
}

TEST_F(AudioPlayerStateTest, SetSpeedResumesAPausedPlayer) {
    auto player = loaded(clipA);
    // The player was loaded but not played, so the change of speed alone has to start it.
    player->setSpeed(1.5);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(engine().rate(), 1.5);
}

TEST_F(AudioPlayerStateTest, DesktopTabChangePausesLivingPlayersOnly) {
    auto player = loaded(clipA);
    player->play();
    ASSERT_TRUE(player->isPlaying());

    desktopNavigatorUpdate().increment();
    EXPECT_FALSE(player->isPlaying());

    // A player that is gone no longer hears the tab changes.
    player.reset();
    desktopNavigatorUpdate().increment();
    // Runs whatever the destroyed player may have left on the scheduler. Nothing is checked
    // afterwards; the test passes if none of this reaches the player that is gone.
    setup.scheduler.advance(1000);
}

class UnifiedDesktopPlayerTest : public ::testing::Test {
protected:
    // All buttons of a test get this one manager, so a press on one can change what the others
    // show.
    UnifiedDesktopPlayerTest() : manager(setup.engines.factory(), setup.scheduler) {}

    std::unique_ptr<UnifiedAudioDesktopPlayer> button(AudioSourceType type, QString url,
                                                      std::optional<qint64> start = {},
                                                      std::optional<qint64> end = {}) {
        UnifiedAudioDesktopPlayer::Fields fields;
        fields.tag = QStringLiteral("test");
        fields.url = std::move(url);
        fields.sourceType = type;
        fields.start = start;
        fields.end = end;
        fields.onTap = [this] { ++taps; };
        auto made = std::make_unique<UnifiedAudioDesktopPlayer>(
            std::move(fields), appContext().tasks(), nullptr, &manager, setup.scheduler);
        // Advancing by 0 runs what is already due, so the button is settled before the test uses
        // it.
        setup.scheduler.advance(0);
        return made;
    }
    FakeMediaEngine& engine() { return *setup.engines.at(0); }

    FakeMediaSetup setup;
    GlobalAudioDesktopManager manager;
    int taps = 0;
};

TEST_F(UnifiedDesktopPlayerTest, SameAddressOfAnotherTypeDoesNotCountAsOwn) {
    auto correct = button(AudioSourceType::correct, clipA);
    auto mine = button(AudioSourceType::mine, clipA);
    // Both buttons have the same address, so only the source type can tell which one is playing.
    // The later press on the other button moves the playing state over to it.
    correct->onTap();

    EXPECT_TRUE(correct->isCurrentPlaying());
    EXPECT_FALSE(mine->isCurrentPlaying());
    mine->onTap();
    EXPECT_FALSE(correct->isCurrentPlaying());
    EXPECT_TRUE(mine->isCurrentPlaying());
}

TEST_F(UnifiedDesktopPlayerTest, UnusableAddressesIgnoreThePress) {
    for (const QString& url : {QString(), QStringLiteral("/records/null.wav")}) {
        auto player = button(AudioSourceType::correct, url);
        EXPECT_FALSE(player->isValidUrl());
        player->onTap();
        // The press is dropped before the tap callback as well as before the manager, which gets
        // no request.
        EXPECT_EQ(taps, 0);
        EXPECT_FALSE(manager.currentRequest());
    }
}

TEST_F(UnifiedDesktopPlayerTest, DisabledButtonIgnoresThePress) {
    UnifiedAudioDesktopPlayer::Fields fields;
    fields.url = clipA;
    // The address is valid, so the flag alone must stop the press.
    fields.enabled->set(false);
    fields.onTap = [this] { ++taps; };
    UnifiedAudioDesktopPlayer player(std::move(fields), appContext().tasks(), nullptr, &manager,
                                     setup.scheduler);
    player.onTap();
    EXPECT_EQ(taps, 0);
    EXPECT_FALSE(manager.currentRequest());
}

TEST_F(UnifiedDesktopPlayerTest, ThirdPressResumesWholeAudioButRestartsAClip) {
    struct Case {
        std::optional<qint64> start;
        std::optional<qint64> end;
        size_t loads;  // after play, pause, press again
    };
    // A start of 0 without an end still counts as whole audio, so the third press resumes with one
    // load. With 0 to 3000 it is a clip, and the third press loads it a second time.
    for (const Case& c : {Case{{}, {}, 1}, Case{0, {}, 1}, Case{0, 3000, 2}}) {
        SCOPED_TRACE(c.end.value_or(-1));
        // A manager for each case gives each its own engine, whose load count starts at zero.
        GlobalAudioDesktopManager own(setup.engines.factory(), setup.scheduler);
        UnifiedAudioDesktopPlayer::Fields fields;
        fields.url = clipA;
        fields.start = c.start;
        fields.end = c.end;
        UnifiedAudioDesktopPlayer player(std::move(fields), appContext().tasks(), nullptr, &own,
                                         setup.scheduler);
        setup.scheduler.advance(0);
        // Taken after the button is built and due work has run: the newest engine is then the one
        // belonging to this case's manager.
        FakeMediaEngine& ownEngine = *setup.engines.last();
        player.onTap();
        ASSERT_TRUE(player.isCurrentPlaying());
        player.onTap();
        EXPECT_FALSE(player.isCurrentPlaying());
        player.onTap();
        // Gives the reload of a clip time to finish; a plain resume doesn't need it.
        setup.scheduler.advance(1000);
        EXPECT_TRUE(player.isCurrentPlaying());
        EXPECT_EQ(ownEngine.loads.size(), c.loads);
    }
}

// While playing, two pictures alternate. For the recording types the still picture is the second
// frame, so the animation starts with a change; for the others the still picture is the first
// frame.
TEST_F(UnifiedDesktopPlayerTest, TheLearnersRecordingHasItsOwnPicturesTheStandardTheSpeaker) {
    const QString folder = QStringLiteral("assets/image/simulate/");
    const struct {
        AudioSourceType type;
        QString still;
        QStringList playing;  // the frames shown in turn
    } cases[] = {
        {AudioSourceType::correct,
         "voice_ic_exact_n.png",
         {"voice_ic_exact_n.png", "voice_ic_exact_p1.png"}},
        {AudioSourceType::correctAll,
         "voice_ic_exact_n.png",
         {"voice_ic_exact_n.png", "voice_ic_exact_p1.png"}},
        {AudioSourceType::mine,
         "zcjy_ic_myrecord_p2.png",
         {"zcjy_ic_myrecord_p1.png", "zcjy_ic_myrecord_p2.png"}},
        {AudioSourceType::mineAll,
         "zcjy_ic_myrecord_p2.png",
         {"zcjy_ic_myrecord_p1.png", "zcjy_ic_myrecord_p2.png"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(audioSourceTypeName(c.type).toStdString());
        auto player = button(c.type, clipA);
        const auto* icon = player->findChild<ImageItem*>();
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->source(), folder + c.still);
        player->onTap();
        ASSERT_TRUE(player->isCurrentPlaying());
        QStringList shown;
        // Three frames for two pictures, so the last one shows that the animation wraps around to
        // the first.
        for (int frame = 0; frame < 3; ++frame) {
            shown << icon->source().mid(folder.size());
            setup.scheduler.advance(UnifiedAudioDesktopPlayer::micFrameMs);
        }
        EXPECT_EQ(shown, (c.playing + c.playing.mid(0, 1)));
        // The second press pauses the shared manager, so the next case starts with nothing
        // playing.
        player->onTap();
        EXPECT_EQ(icon->source(), folder + c.still);
    }
}

TEST_F(UnifiedDesktopPlayerTest, ABackgroundPictureIsDrawnUnderTheIcon) {
    UnifiedAudioDesktopPlayer::Fields fields;
    fields.url = clipA;
    fields.sourceType = AudioSourceType::mine;
    fields.backgroundImage =
        QStringLiteral("assets/image/compare_course/result/zcjy_ic_myrecord_bg.png");
    UnifiedAudioDesktopPlayer player(std::move(fields), appContext().tasks(), nullptr, &manager,
                                     setup.scheduler);
    const ImageItem* background = player.backgroundPicture();
    ASSERT_NE(background, nullptr);
    // A ready state means the picture was loaded, not just that the item was created.
    EXPECT_EQ(background->state(), ImageItem::State::ready);
    const QWidget* circle = player.findChild<QWidget*>(QStringLiteral("unifiedAudioButton"));
    ASSERT_NE(circle, nullptr);
    EXPECT_EQ(background->size(), circle->size());
    // A button made without a background image must return null here, so callers have to check the
    // pointer.
    EXPECT_EQ(button(AudioSourceType::correct, clipA)->backgroundPicture(), nullptr);
}

TEST_F(UnifiedDesktopPlayerTest, DestroyingAPlayingButtonLeavesTheAudioPlaying) {
    auto first = button(AudioSourceType::correct, clipA);
    auto other = button(AudioSourceType::mine, clipB);
    first->onTap();
    // The audio belongs to the manager, not to the button, so it plays on after the button is
    // destroyed.
    first.reset();

    EXPECT_TRUE(engine().isPlaying());
    // Makes the manager announce a change after the first button is gone; the remaining button
    // must still take over normally.
    other->onTap();
    EXPECT_TRUE(other->isCurrentPlaying());
}

}  // namespace
