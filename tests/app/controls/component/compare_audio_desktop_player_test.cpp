/*
 * Tests a desktop compare player whose devices, recorder, speech engine and clock are scripted.
 * The first tap on the record control starts a recording; the second stops it and sends the file
 * to evaluation, and after a short wait on the scheduler the characters reach the card. The
 * services read the fixture's script when they are called, so a case is set up by changing that
 * script. The status is shared through the global provider, and the tests check it along with the
 * messages and the audio address.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include <QCoreApplication>

#include "base/global_audio_desktop_manager.h"
#include "base/unified_audio_desktop_player.h"
#include "framework/app_context.h"
#include "framework/global_providers.h"
#include "support/audio_test_fakes.h"
#include "support/controls_grab.h"
#include "support/controls_tap.h"
#include "support/pinned_score_train_engine.h"
#include "support/provider_container.h"
#include "support/scripted_train_engine.h"
#include "widget/audio_player/compare/compare_audio_desktop_player1.h"

namespace {

QCoro::Task<bool> compareAnswer(bool value) {
    co_return value;
}

QCoro::Task<std::optional<QString>> compareText(std::optional<QString> text) {
    co_return text;
}

// The co_return is never reached, but it makes this function a coroutine. The exception therefore
// travels in the task and appears where the task is awaited; without that line the call itself
// would throw.
QCoro::Task<std::optional<QString>> compareRecorderBroke() {
    throw std::runtime_error("the recorder is gone");
    co_return std::nullopt;
}

// What one scripted recording and evaluation answers.
struct CompareScript {
    // The defaults describe a run in which everything succeeds, so a failure case has to change
    // just the one answer it is about.
    bool hasDevice = true;
    bool permission = true;
    bool recorderThrows = false;
    bool unsafePath = false;
    // No value and an empty path are different answers of the recorder, and the failure table
    // covers both.
    std::optional<QString> recordedFile = QStringLiteral("/tmp/compare/u_1.wav");
    // The engine's result: both characters half right.
    std::optional<QString> result =
        PinnedScoreTrainEngine::resultFor(QStringLiteral("你好"), {{50, 50, 50}}, 2000);
    bool evaluationThrows = false;
};

class CompareDesktopPlayerTest : public ::testing::Test {
protected:
    CompareDesktopPlayerTest() : manager(setup.engines.factory(), setup.scheduler) {
        // Comes before setStatus(), which reaches the status through globalProvider().
        installProviderContainer();
        setStatus(CompareAudioPlayStatus::allEnable);
    }

    // The lambdas refer to the fixture through `this`, so a player must not outlive the fixture,
    // and changes to the script take effect even after the player is made.
    CompareAudioServices services() {
        CompareAudioServices made;
        made.hasInputDevice = [this] { return compareAnswer(script.hasDevice); };
        made.hasRecordPermission = [this] { return script.permission; };
        made.newRecordingPath = [this] {
            // The path is asked for synchronously, so this exception leaves the call directly and
            // not through a task. It comes before startRecord, which is why recordingsStarted
            // stays empty in that case.
            if (script.unsafePath) {
                throw std::invalid_argument("unsafe path component \"../u_1.wav\"");
            }
            return QStringLiteral("/tmp/compare/u_1.wav");
        };
        made.startRecord = [this](const QString& path) { recordingsStarted << path; };
        made.stopRecord = [this] {
            return script.recorderThrows ? compareRecorderBroke()
                                         : compareText(script.recordedFile);
        };
        // Besides filling the returned services, this sets the answer of the shared scripted
        // engine, the one that `run` was built over.
        engine->fileAnswer = [this] {
            if (script.evaluationThrows) {
                throw std::runtime_error("PlatformException(busy, )");
            }
            return script.result;
        };
        // The return type has to be written out: without it the lambda would return a copy, and
        // the reference handed to the caller would point to a temporary.
        made.evaluationRun = [this]() -> const EvaluationRun& { return run; };
        // 77 differs from the 50s in the scripted result, so finding it on the card proves that
        // the scores were adjusted before delivery. front() needs at least one character.
        made.fixScores = [](const DyeWordPin&, std::vector<TestChar>& chars) {
            chars.front().toneScore = 77;
        };
        made.toast = [this](const QString& message) { toasts << message; };
        made.scheduler = &setup.scheduler;
        made.manager = &manager;
        made.tasks = &appContext().tasks();
        return made;
    }

    std::unique_ptr<CompareAudioDesktopPlayer1> makePlayer() {
        CompareAudioDesktopPlayer1::Fields fields;
        fields.key = QStringLiteral("w1");
        fields.dyeWordPin.word = QStringLiteral("你好");
        fields.dyeWordPin.pinyin = QStringLiteral("nǐ,hǎo");
        // An own audio that exists before the test records anything, so that a failed attempt can
        // be seen to leave it in place.
        fields.myAudioUrl = QStringLiteral("https://content.example/earlier.mp3");
        fields.isRemote = true;
        fields.onRecordFinished = [this](std::vector<TestChar> chars) {
            finished.push_back(std::move(chars));
        };
        auto player = std::make_unique<CompareAudioDesktopPlayer1>(fields, services());
        player->resize(432, 150);
        return player;
    }

    static void settle() { QCoreApplication::processEvents(); }

    CompareAudioPlayStatus status() const {
        return globalProvider().read(compareAudioStatusProvider);
    }
    void setStatus(CompareAudioPlayStatus s) {
        globalProvider().readNotifier(compareAudioStatusProvider).setState(s);
    }

    // The order of the members matters: `manager` is built from `setup`, and `run` from `engine`,
    // so the sources have to be declared first.
    FakeMediaSetup setup;
    GlobalAudioDesktopManager manager;
    CompareScript script;
    QStringList recordingsStarted;
    std::shared_ptr<ScriptedTrainEngine> engine = std::make_shared<ScriptedTrainEngine>();
    EvaluationRun run = ScriptedTrainEngine::runOver(engine);
    QStringList toasts;
    std::vector<std::vector<TestChar>> finished;
};

TEST_F(CompareDesktopPlayerTest, AnEvaluatedRecordingReachesTheCardAndBecomesTheOwnAudio) {
    auto player = makePlayer();
    // The file name comes from the pinyin: "nǐ,hǎo" loses its comma, and the tone marks turn into
    // digits, giving ni3hao3.
    EXPECT_TRUE(player->correctAudioUrl().endsWith(QStringLiteral("zeltest/v5/new/ni3hao3.mp3")));
    EXPECT_EQ(player->mineAudioUrl(), QStringLiteral("https://content.example/earlier.mp3"));

    player->tapRecord();
    settle();
    ASSERT_TRUE(player->isRecording());
    EXPECT_EQ(recordingsStarted, QStringList{QStringLiteral("/tmp/compare/u_1.wav")});
    EXPECT_EQ(status(), CompareAudioPlayStatus::recording);
    EXPECT_TRUE(saveControlGrab(*player, QStringLiteral("compare_desktop_recording")));

    player->tapRecord();
    settle();
    EXPECT_FALSE(player->isRecording());
    // An entry joins the recorded path, the test string and a last field with "|". Comparing the
    // whole list also shows that the file was evaluated once.
    EXPECT_EQ(engine->fileEvaluations, QStringList{QStringLiteral("/tmp/compare/u_1.wav|") +
                                                   player->getTestString() + QStringLiteral("|1")});
    EXPECT_EQ(status(), CompareAudioPlayStatus::allDisable);  // until the card has the result
    EXPECT_TRUE(finished.empty());
    // Delivery waits on the scheduler. At this point the evaluation has been answered, yet
    // `finished` is still empty; advancing by 200 lets the wait expire.
    setup.scheduler.advance(200);
    settle();
    ASSERT_EQ(finished.size(), 1u);
    ASSERT_EQ(finished[0].size(), 2u);
    EXPECT_EQ(finished[0][0].toneScore, 77);  // the accepted readings were applied first
    EXPECT_EQ(status(), CompareAudioPlayStatus::allEnable);
    EXPECT_EQ(player->mineAudioUrl(), QStringLiteral("/tmp/compare/u_1.wav"));
    EXPECT_TRUE(toasts.isEmpty());
    EXPECT_FALSE(player->isProcessing());
    EXPECT_TRUE(saveControlGrab(*player, QStringLiteral("compare_desktop_own_audio")));
}

TEST_F(CompareDesktopPlayerTest, EveryFailureHasItsMessageAndKeepsTheEarlierAudio) {
    struct Case {
        const char* name;
        std::function<void(CompareScript&)> change;
        QString toast;                                // empty: none
        // True when startRecord was called, which separates failures before the recording from
        // those after it.
        bool recorded;                                // the recorder ran
        // Without a value the status has to stay at minePlaying, which is set before the attempt.
        // The missing device and the refused permission end before the status is touched, while
        // the other failures have to release the controls again.
        std::optional<CompareAudioPlayStatus> after;  // none: unchanged
    };
    const std::vector<Case> cases = {
        {"no capture device", [](CompareScript& s) { s.hasDevice = false; },
         QStringLiteral("未检测到可用的麦克风，请连接耳机或麦克风后重试"), false, std::nullopt},
        {"recording permission refused", [](CompareScript& s) { s.permission = false; }, QString(),
         false, std::nullopt},
        {"the recorder cannot start on a user id that is no file name",
         [](CompareScript& s) { s.unsafePath = true; }, QStringLiteral("录音启动失败，请重试"),
         false, CompareAudioPlayStatus::allEnable},
        {"the recorder gives no file", [](CompareScript& s) { s.recordedFile.reset(); },
         QStringLiteral("未获取到录音，请重试"), true, CompareAudioPlayStatus::allEnable},
        {"the recorder gives an empty path", [](CompareScript& s) { s.recordedFile = QString(); },
         QStringLiteral("未获取到录音，请重试"), true, CompareAudioPlayStatus::allEnable},
        {"no result", [](CompareScript& s) { s.result.reset(); },
         QStringLiteral("语音出错，请重试"), true, CompareAudioPlayStatus::allEnable},
        {"an error inside a result",
         [](CompareScript& s) { s.result = QStringLiteral(R"({"a": "x Error: busy"})"); },
         QStringLiteral("语音出错，请重试"), true, CompareAudioPlayStatus::allEnable},
        {"a result without characters",
         [](CompareScript& s) { s.result = QStringLiteral(R"({"overall": 90})"); },
         QStringLiteral("未获取到测评结果，请重试"), true, CompareAudioPlayStatus::allEnable},
        {"the speech channel fails while evaluating",
         [](CompareScript& s) { s.evaluationThrows = true; }, QStringLiteral("测评失败，请重试"),
         true, CompareAudioPlayStatus::allEnable},
        {"a result that is no object", [](CompareScript& s) { s.result = QStringLiteral("[1]"); },
         QStringLiteral("测评失败，请重试"), true, CompareAudioPlayStatus::allEnable},
        {"the recorder fails while stopping", [](CompareScript& s) { s.recorderThrows = true; },
         QStringLiteral("测评失败，请重试"), true, CompareAudioPlayStatus::allEnable},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Back to the successful defaults first, so that the change of the previous case does not
        // linger.
        script = {};
        c.change(script);
        toasts.clear();
        recordingsStarted.clear();
        // No failure leads to this status, so an untouched status can be told from one that was
        // set to allEnable.
        setStatus(CompareAudioPlayStatus::minePlaying);
        auto player = makePlayer();
        player->tapRecord();
        settle();
        // In the cases that fail before recording, a second tap would begin a new attempt and
        // double the message.
        if (player->isRecording()) {
            player->tapRecord();
            settle();
        }
        // Goes past the delivery wait, so a result sent to the card by mistake would show up in
        // `finished`.
        setup.scheduler.advance(200);
        settle();
        EXPECT_EQ(toasts, c.toast.isEmpty() ? QStringList() : QStringList{c.toast});
        EXPECT_EQ(!recordingsStarted.isEmpty(), c.recorded);
        EXPECT_EQ(status(), c.after.value_or(CompareAudioPlayStatus::minePlaying));
        // `finished` is not cleared between the cases, so a delivery in an earlier one would fail
        // here too.
        EXPECT_TRUE(finished.empty());
        EXPECT_EQ(player->mineAudioUrl(), QStringLiteral("https://content.example/earlier.mp3"));
        EXPECT_FALSE(player->isRecording());
        EXPECT_FALSE(player->isProcessing());
    }
}

TEST_F(CompareDesktopPlayerTest, TheRecordControlIsAGuardedClick) {
    ControlsTapper tapper;
    auto player = makePlayer();
    tapper.tap(player->recordButton());
    settle();
    ASSERT_TRUE(player->isRecording());

    // A second click at once falls inside the shared debounce.
    QWidget* stop = player->recordButton();
    // Sent directly instead of through the tapper, whose next tap does get past the debounce. Had
    // this click counted, it would have ended the recording.
    QTest::mouseClick(stop, Qt::LeftButton, {}, stop->rect().center());
    settle();
    EXPECT_TRUE(player->isRecording());
    tapper.tap(player->recordButton());
    settle();
    EXPECT_FALSE(player->isRecording());
}

TEST_F(CompareDesktopPlayerTest, RemovedDuringTheLastWaitTheCardHearsNothing) {
    auto player = makePlayer();
    player->tapRecord();
    settle();
    player->tapRecord();
    settle();
    // The recording has been stopped and evaluated, but the 200 wait is still running. Destroying
    // the player now has to cancel the delivery, since the task would otherwise go on with a
    // player that no longer exists.
    player.reset();
    setup.scheduler.advance(200);
    settle();
    EXPECT_TRUE(finished.empty());
    EXPECT_EQ(status(), CompareAudioPlayStatus::allDisable);
}

TEST_F(CompareDesktopPlayerTest, ThePauseCounterStopsTheSharedAudio) {
    auto player = makePlayer();
    EXPECT_TRUE(saveControlGrab(*player, QStringLiteral("compare_desktop_idle")));
    // The request goes straight to the shared manager, so the audio that is stopped below was not
    // started through the player's own buttons.
    auto request = std::make_shared<AudioDesktopPlayRequest>();
    request->url = player->correctAudioUrl();
    request->sourceType = AudioSourceType::correct;
    std::optional<bool> played;
    // The optional stays empty while the task is unfinished, so the assertion below fails both for
    // a refused playback and for one that has not completed.
    storeTaskResult(manager.play(request), &played);
    ASSERT_EQ(played, true);
    // Starting the playback may have issued calls of its own. With the list cleared, a "stop"
    // found below comes from the pause counter.
    setup.engines.last()->calls.clear();
    globalProvider().readNotifier(compareAudioPauseProvider).pauseAll();
    settle();
    EXPECT_TRUE(setup.engines.last()->calls.contains(QStringLiteral("stop")));
}

}  // namespace
