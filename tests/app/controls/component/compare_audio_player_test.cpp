/*
 * Drives the compare audio player and its parts by taps, with media engines, a clock and a
 * recording and evaluation under the tests' control. A recording goes from the tap through the
 * scripted services to the scripted engine; its path then becomes the address of the own audio,
 * and the play status in the provider container shows which controls are usable. Time moves only
 * by advancing the scheduler, and work queued on the event loop runs at processEvents, so a step
 * often needs both before its outcome can be checked. The later tests check the delay before the
 * own audio plays, the standard reading, the pause counter and the choice of address.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include "framework/app_context.h"
#include "framework/global_providers.h"
#include "lib_base/widgets/image_item.h"
#include "support/audio_test_fakes.h"
#include "support/controls_grab.h"
#include "support/pinned_score_train_engine.h"
#include "support/provider_container.h"
#include "support/scripted_train_engine.h"
#include "widget/audio_player/compare/compare_audio_player.h"
#include "widget/audio_player/compare/correct_audio_player.h"
#include "widget/audio_player/compare/play_mine_audio_player.h"
#include "widget/audio_player/compare/record_audio_player.h"

namespace {

QCoro::Task<std::optional<QString>> mobileCompareText(std::optional<QString> text) {
    co_return text;
}

// The co_return after the throw is never reached, but it makes this function a coroutine. The
// exception is therefore kept in the task and comes out where the task is awaited, as with a
// recorder that fails during its work, and not at the call.
QCoro::Task<std::optional<QString>> mobileCompareRecorderBroke() {
    throw std::runtime_error("the recorder is gone");
    co_return std::nullopt;
}

// A recording file that exists, in the test's own folder.
QString mobileCompareRecording() {
    // The folder is static, so each call gives the same path and the tests can compare against a
    // fresh call. The file is written on the first call only, and the folder goes away with the
    // process.
    static QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("u_1.wav"));
    QFile file(path);
    if (!file.exists() && file.open(QIODevice::WriteOnly)) {
        file.write("RIFF");
    }
    return path;
}

// What one scripted recording and evaluation answers.
struct MobileCompareScript {
    // The defaults describe a recording that succeeds, so assigning {} brings a test back to that
    // state and a case has to change one member only.
    bool unsafePath = false;
    bool recorderThrows = false;
    std::optional<QString> recordedFile = mobileCompareRecording();
    // The engine's result: three characters read well.
    std::optional<QString> result =
        PinnedScoreTrainEngine::resultFor(QStringLiteral("你好吗"), {{90, 90, 90}}, 2000);
    // Wins over the result above: the engine then answers with a JSON array, where an object is
    // expected.
    bool resultUnreadable = false;
};

class MobileComparePlayerTest : public ::testing::Test {
protected:
    MobileComparePlayerTest() {
        // The container comes first because the status is written through the global provider.
        // Setting the status here gives each test the same start.
        installProviderContainer();
        setStatus(CompareAudioPlayStatus::allEnable);
    }

    // The lambdas hold the fixture and read the script when they are called, not when they are
    // made. A test can therefore build a player first and change the script afterwards. The
    // services point into the fixture, so a player must be destroyed before it; the tests keep
    // theirs as locals.
    CompareAudioServices services() {
        CompareAudioServices made;
        made.newRecordingPath = [this] {
            if (script.unsafePath) {
                // Thrown before a path exists, so the recorder is never started in this case.
                throw std::invalid_argument("unsafe path component \"../u\"");
            }
            return mobileCompareRecording();
        };
        made.startRecord = [this](const QString& path) { recordingsStarted << path; };
        made.stopRecord = [this] {
            // Both branches must have the same task type, hence the helper that wraps a plain
            // answer in a coroutine.
            return script.recorderThrows ? mobileCompareRecorderBroke()
                                         : mobileCompareText(script.recordedFile);
        };
        engine->fileAnswer = [this] {
            return script.resultUnreadable ? std::optional<QString>(QStringLiteral("[1, 2]"))
                                           : script.result;
        };
        made.evaluationRun = [this]() -> const EvaluationRun& { return run; };
        made.toast = [this](const QString& message) { toasts << message; };
        made.scheduler = &setup.scheduler;
        made.tasks = &appContext().tasks();
        return made;
    }

    std::unique_ptr<CompareAudioPlayer> makePlayer() {
        CompareAudioPlayer::Fields fields;
        fields.correctAudioPath = QStringLiteral("assets/audio/word/ni3hao3.mp3");
        fields.onPlay = [this] { ++pagePlays; };
        auto player = std::make_unique<CompareAudioPlayer>(fields, services(), setup.environment());
        player->resize(360, 130);
        setup.scheduler.advance(2500);  // the inner players have loaded and follow their engines
        // Lets work that the advanced clock has queued run, so that a test starts with a settled
        // player.
        QCoreApplication::processEvents();
        return player;
    }

    // Records and stops, with the evaluation's last wait passed.
    void recordOnce(CompareAudioPlayer& player) {
        // The first tap starts the recording and the second stops it. The events then carry the
        // stop and the evaluation through, and the 200 ms pass the wait after which the controls
        // are freed.
        player.recordPlayer()->tap();
        player.recordPlayer()->tap();
        QCoreApplication::processEvents();
        setup.scheduler.advance(200);
    }

    CompareAudioPlayStatus status() const {
        return globalProvider().read(compareAudioStatusProvider);
    }
    void setStatus(CompareAudioPlayStatus s) {
        globalProvider().readNotifier(compareAudioStatusProvider).setState(s);
    }

    // Declared first and so destroyed last, after the members below that may still be used with
    // it.
    FakeMediaSetup setup;
    MobileCompareScript script;
    QStringList recordingsStarted;
    // Must stand above the run, whose initializer takes this pointer; members are initialized in
    // the order of their declaration.
    std::shared_ptr<ScriptedTrainEngine> engine = std::make_shared<ScriptedTrainEngine>();
    EvaluationRun run = ScriptedTrainEngine::runOver(engine);
    QStringList toasts;
    int pagePlays = 0;
};

// Follows one good recording step by step, without the helper, to see the states between the two
// taps and the end of the wait.
TEST_F(MobileComparePlayerTest, AnEvaluatedRecordingBecomesTheOwnAudio) {
    auto player = makePlayer();
    EXPECT_EQ(player->minePlayer()->address(), QString());
    // Catches a wrong asset path: an image that can't be loaded ends in the failed state, and its
    // source is printed.
    for (const ImageItem* image : player->findChildren<ImageItem*>()) {
        EXPECT_NE(image->state(), ImageItem::State::failed) << image->source().toStdString();
    }
    EXPECT_TRUE(saveControlGrab(*player, QStringLiteral("compare_mobile_idle")));

    player->recordPlayer()->tap();
    EXPECT_EQ(pagePlays, 1);  // the page pauses its video first
    EXPECT_TRUE(player->recordPlayer()->isRecording());
    EXPECT_EQ(recordingsStarted, QStringList{mobileCompareRecording()});
    EXPECT_EQ(status(), CompareAudioPlayStatus::allEnable);  // the other controls stay usable

    player->recordPlayer()->tap();
    QCoreApplication::processEvents();
    EXPECT_FALSE(player->recordPlayer()->isRecording());
    EXPECT_EQ(engine->fileEvaluations, QStringList{mobileCompareRecording() + "||0"});
    // The path is handed on as soon as the evaluation has answered, while the controls are still
    // disabled. They are freed only when the 200 ms have passed.
    EXPECT_EQ(player->recordedAudioUrl(), mobileCompareRecording());
    EXPECT_EQ(player->minePlayer()->address(), mobileCompareRecording());
    EXPECT_EQ(status(), CompareAudioPlayStatus::allDisable);
    setup.scheduler.advance(200);
    EXPECT_EQ(status(), CompareAudioPlayStatus::allEnable);
    EXPECT_TRUE(toasts.isEmpty());
    QCoreApplication::processEvents();
    EXPECT_TRUE(saveControlGrab(*player, QStringLiteral("compare_mobile_own_audio")));
}

// Each case makes one good recording, then a failing one with the same player. The own audio must
// keep its address, no toast may appear, and the controls must not stay disabled.
TEST_F(MobileComparePlayerTest, AFailedEvaluationFreesTheControlsAndKeepsTheEarlierAudio) {
    struct Case {
        const char* name;
        std::function<void(MobileCompareScript&)> change;
        // Whether the second attempt gets as far as starting the recorder.
        bool recorded;
    };
    const std::vector<Case> cases = {
        {"no safe recording path", [](MobileCompareScript& s) { s.unsafePath = true; }, false},
        {"the recorder fails while stopping",
         [](MobileCompareScript& s) { s.recorderThrows = true; }, true},
        {"no result", [](MobileCompareScript& s) { s.result.reset(); }, true},
        {"an engine error",
         [](MobileCompareScript& s) { s.result = QStringLiteral("Error: busy"); }, true},
        {"a result that is no object", [](MobileCompareScript& s) { s.resultUnreadable = true; },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes the change of the case before, so that the first recording of this round
        // succeeds.
        script = {};
        auto player = makePlayer();
        recordOnce(*player);
        ASSERT_EQ(player->recordedAudioUrl(), mobileCompareRecording());
        // The good recording has left one entry here. After clearing, an entry can only come from
        // the second attempt.
        recordingsStarted.clear();
        c.change(script);
        // A status other than allEnable, so that a write by the player can be told from no write
        // at all. Without a path nothing starts and minePlaying stays; in the other cases the
        // failed evaluation ends in allEnable.
        setStatus(CompareAudioPlayStatus::minePlaying);
        recordOnce(*player);
        EXPECT_EQ(!recordingsStarted.isEmpty(), c.recorded);
        EXPECT_FALSE(player->recordPlayer()->isRecording());
        EXPECT_EQ(status(), c.recorded ? CompareAudioPlayStatus::allEnable
                                       : CompareAudioPlayStatus::minePlaying);
        EXPECT_EQ(player->minePlayer()->address(), mobileCompareRecording());
        EXPECT_TRUE(toasts.isEmpty());
    }
}

// Uses the record player alone, so its callbacks can be watched without the compare player around
// it.
TEST_F(MobileComparePlayerTest, TheResultCallbackHearsTheCharactersAfterTheLastWait) {
    struct Case {
        const char* name;
        std::optional<QString> result;
        size_t characters;
    };
    // The first case copies the default result here, before the loop overwrites the script. Its
    // three scores of 90 give three characters.
    const std::vector<Case> cases = {
        {"a result", script.result, 3},
        {"an empty answer keeps the recording without characters", QString(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        script.result = c.result;
        // Shared with the record player, so a later set reaches it without building it again. The
        // lists below are captured by reference and must be declared before the player, which is
        // then destroyed first.
        auto enabled = std::make_shared<Rx<bool>>(true);
        std::vector<std::vector<TestChar>> results;
        QStringList recorded;
        QStringList statuses;
        RecordAudioPlayer::Fields fields;
        fields.enabled = enabled;
        fields.onRecorded = [&recorded](const QString& path) { recorded << path; };
        fields.onResult = [&results](std::vector<TestChar> chars) { results.push_back(chars); };
        fields.onStatus = [&statuses](CompareAudioPlayStatus s) {
            statuses << QString::number(static_cast<int>(s));
        };
        RecordAudioPlayer record(fields, services());

        enabled->set(false);
        record.tap();
        EXPECT_FALSE(record.isRecording());  // the record flag is off

        enabled->set(true);
        record.tap();
        record.tap();
        QCoreApplication::processEvents();
        // The recording is reported before its result: the path is already there, while the
        // characters wait for the 200 ms.
        EXPECT_TRUE(results.empty());
        EXPECT_EQ(recorded, QStringList{mobileCompareRecording()});
        setup.scheduler.advance(200);
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0].size(), c.characters);
        // Exactly two changes: neither the refused tap nor the start of the recording reports a
        // status. The numbers are compared in order, disabled first.
        EXPECT_EQ(statuses, (QStringList{QString::number(int(CompareAudioPlayStatus::allDisable)),
                                         QString::number(int(CompareAudioPlayStatus::allEnable))}));
        EXPECT_TRUE(toasts.isEmpty());
    }
}

// Without a recording a tap only shows the toast and the page isn't told. With one, the page is
// told at once and the audio follows 200 ms later.
TEST_F(MobileComparePlayerTest, TheOwnAudioPlaysAfterThePageIsToldOrAsksForAReadingFirst) {
    auto player = makePlayer();
    player->minePlayer()->player()->tap();
    EXPECT_EQ(toasts, QStringList{QStringLiteral("请先朗读")});
    EXPECT_EQ(pagePlays, 0);

    recordOnce(*player);
    QCoreApplication::processEvents();
    // Starting the recording has told the page too, so the count begins again for the play tap.
    pagePlays = 0;
    // Taken only after the recording, because the button is rebuilt for it and the newest engine
    // is the one that loads the file.
    FakeMediaEngine& mine = *setup.engines.last();
    setup.scheduler.advance(2500);  // the rebuilt button has loaded the recording
    ASSERT_FALSE(mine.loads.empty());
    EXPECT_EQ(mine.loads.back(), (MediaSource{MediaSource::Kind::file, mobileCompareRecording()}));
    mine.calls.clear();
    mine.seeks.clear();
    player->minePlayer()->player()->tap();
    EXPECT_EQ(pagePlays, 1);
    // One millisecond short of the delay: at 199 nothing has been sent, at 200 the seek to 0 and
    // the play have.
    setup.scheduler.advance(199);
    EXPECT_TRUE(mine.calls.isEmpty());
    setup.scheduler.advance(1);
    EXPECT_EQ(mine.calls, QStringList{"play"});
    EXPECT_EQ(mine.seeks, std::vector<qint64>{0});
    EXPECT_EQ(status(), CompareAudioPlayStatus::minePlaying);
}

TEST_F(MobileComparePlayerTest, TheStandardReadingPlaysFromTheStartUnlessItsFlagIsOff) {
    auto player = makePlayer();
    FakeMediaEngine& standard = *setup.engines.at(0);
    ASSERT_FALSE(standard.loads.empty());
    EXPECT_EQ(
        standard.loads.back(),
        (MediaSource{MediaSource::Kind::asset, QStringLiteral("assets/audio/word/ni3hao3.mp3")}));

    // Another audio counts as playing, which switches the standard reading off: the tap must reach
    // neither the engine nor the page.
    player->updateButtonStatus(CompareAudioPlayStatus::minePlaying);
    standard.calls.clear();
    standard.seeks.clear();
    player->correctPlayer()->player()->tap();
    EXPECT_TRUE(standard.calls.isEmpty());
    EXPECT_EQ(pagePlays, 0);

    player->updateButtonStatus(CompareAudioPlayStatus::allEnable);
    player->correctPlayer()->player()->tap();
    QCoreApplication::processEvents();
    EXPECT_EQ(pagePlays, 1);
    EXPECT_EQ(standard.calls, QStringList{"play"});
    EXPECT_EQ(standard.seeks, std::vector<qint64>{0});
    EXPECT_EQ(status(), CompareAudioPlayStatus::correctPlaying);
    EXPECT_TRUE(saveControlGrab(*player, QStringLiteral("compare_mobile_standard_playing")));

    // The end of the audio must free the controls by itself, without a further tap.
    standard.complete();
    EXPECT_EQ(status(), CompareAudioPlayStatus::allEnable);

    // The page moves on to another word.
    player->setCorrectAudioPath(QStringLiteral("assets/audio/word/zai4jian4.mp3"));
    // The new address is loaded by the same engine, after some time on the clock, so the reference
    // taken above stays the right one.
    setup.scheduler.advance(1000);
    EXPECT_EQ(
        standard.loads.back(),
        (MediaSource{MediaSource::Kind::asset, QStringLiteral("assets/audio/word/zai4jian4.mp3")}));
}

TEST_F(MobileComparePlayerTest, ThePauseCounterPausesBothPlayersButNotARecording) {
    auto player = makePlayer();
    FakeMediaEngine& standard = *setup.engines.at(0);
    // The recording is started first, since its button must still be usable. The engine is then
    // played directly and the status set by hand, which gives a playing reading beside a running
    // recording without a tap on the standard player.
    player->recordPlayer()->tap();
    standard.play();
    setStatus(CompareAudioPlayStatus::correctPlaying);
    // Drops the calls of the set-up, so a pause found below comes from the counter.
    standard.calls.clear();

    globalProvider().readNotifier(compareAudioPauseProvider).pauseAll();
    QCoreApplication::processEvents();
    EXPECT_TRUE(standard.calls.contains(QStringLiteral("pause")));
    EXPECT_EQ(standard.playbackState(), MediaPlaybackState::paused);
    EXPECT_EQ(status(), CompareAudioPlayStatus::allEnable);
    EXPECT_TRUE(player->recordPlayer()->isRecording());
}

TEST_F(MobileComparePlayerTest, TheOwnAudioAddressPrefersTheRecordingOverThePapersFile) {
    struct Case {
        const char* name;
        QString urlPath;
        QString auFormat;
        QString recorded;
        QString address;
    };
    // The format is trimmed, loses a leading dot and falls back to mp3 when blank, then follows
    // the address after one dot: " .wav " on ".../p/1" gives ".../p/1.wav". A recorded path is
    // used as it stands and wins over the paper's file.
    const Case cases[] = {
        {"nothing yet", "", "mp3", "", ""},
        {"the paper's file", "https://c.example/p/1", "mp3", "", "https://c.example/p/1.mp3"},
        {"a format with its dot", "https://c.example/p/1", " .wav ", "",
         "https://c.example/p/1.wav"},
        {"a blank format", "https://c.example/p/1", " ", "", "https://c.example/p/1.mp3"},
        {"a recording over the paper", "https://c.example/p/1", "mp3", "/tmp/r.wav", "/tmp/r.wav"},
        {"a recording alone", "", "mp3", "/tmp/r.wav", "/tmp/r.wav"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayMineAudioPlayer::Fields fields;
        fields.urlPath = c.urlPath;
        fields.auFormat = c.auFormat;
        fields.recordedPath = c.recorded;
        fields.enabled = std::make_shared<Rx<bool>>(true);
        PlayMineAudioPlayer mine(fields, setup.environment());
        // Read straight after construction: the address comes from the fields and needs no loading
        // or clock.
        EXPECT_EQ(mine.address(), c.address);
    }
}

}  // namespace
