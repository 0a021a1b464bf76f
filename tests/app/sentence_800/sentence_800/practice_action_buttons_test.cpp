#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPromise>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include "entity/kt_online_param_model.h"
#include "entity/online_param_model.h"
#include "framework/service_locator.h"
#include "framework/service_settings.h"
#include "lib_audio_record/media_engines.h"
#include "lib_base/click/touch_ripple.h"
#include "main/app_init.h"
#include "page/sentence_800/sentence_learning/widgets/bordered_image_button.h"
#include "page/sentence_800/sentence_learning/widgets/image_action_button.h"
#include "page/sentence_800/sentence_learning/widgets/practice_action_buttons.h"
#include "page/sentence_800/sentence_learning/widgets/record_button.h"
#include "page/sentence_800/sentence_learning/widgets/score_feedback.h"
#include "standin_server.h"
#include "support/audio_test_fakes.h"
#include "support/controls_grab.h"
#include "support/controls_tap.h"
#include "support/event_loop_settle.h"
#include "support/pinned_score_train_engine.h"
#include "support/provider_container.h"
#include "support/test_app_context.h"
#include "support/utils_fixed_clock.h"
#include "utils/file_utils.h"
#include "utils/toast_utils.h"

namespace {

using Buttons = PracticeActionButtons;

const QString kImages = QStringLiteral("assets/image/sentence/");
// What the learner reads into the engine stand-in, whatever the reference text.
const QString kSpoken = QStringLiteral("你(ni3)好(hao3)");

// The engine stand-in, counting the recordings it was told to drop.
class SentenceEngine : public PinnedScoreTrainEngine {
public:
    // Counts and completes at once, without calling the base class, so a dropped recording shows
    // up in cancels and leaves stops alone.
    QCoro::Task<> cancelRecord() override {
        ++cancels;
        co_return;
    }
    int cancels = 0;
};

sentence800::SentenceItem sentenceItem(const char* number, const char* text) {
    sentence800::SentenceItem item;
    item.sentenceNumber = QString::fromUtf8(number);
    item.sentence = QString::fromUtf8(text);
    return item;
}

// The learning page's side of the buttons: what it shows in, and what it hears back.
class PracticeActionButtonsTest : public ::testing::Test {
protected:
    // The locator and the provider container are set up before getIt is asked for the
    // OnlineParamModel it is to hand out.
    PracticeActionButtonsTest() {
        FileUtils::initFileLocalPath();
        setupServiceLocator(getIt());
        installProviderContainer();
        getIt().get<OnlineParamModel>().engineModel = std::make_shared<KtOnlineParamModel>();
        engine->readings = [] { return kSpoken; };
        QObject::connect(&toastUtils(), &ToastUtils::shown, &toastUtils(),
                         [this](const ToastEntry& entry) { toasts << entry.message; });
        host.setAutoFillBackground(true);
        host.setPalette(QPalette(Qt::white));
        hostLayout->setContentsMargins(24, 16, 24, 16);
    }
    // Destroys the buttons by hand so that their deferred deletions can run in the event loop
    // while the engine, the scheduler and the panel still exist.
    ~PracticeActionButtonsTest() override {
        buttons.reset();
        settleEventLoop();
    }

    // Leaves the initial score and audio fields at their defaults, which stands for a sentence
    // without an earlier round.
    static Buttons::Sentence shown(int index, sentence800::SentenceItem item) {
        Buttons::Sentence sentence;
        sentence.sentenceIndex = index;
        sentence.sentence = std::move(item);
        return sentence;
    }

    Buttons& open(Buttons::Sentence sentence) {
        Buttons::Callbacks callbacks;
        callbacks.onRecordingStarted = [this] { calls << QStringLiteral("started"); };
        callbacks.onRecordingStateChanged = [this] {
            // The pointer is empty while make_unique is still constructing the buttons and once
            // reset has let go of them; a callback at such a moment is noted as "not recording"
            // instead of going through null.
            calls << (buttons && buttons->isRecording() ? QStringLiteral("recording")
                                                        : QStringLiteral("not recording"));
        };
        callbacks.onEvaluationFinished = [this] { calls << QStringLiteral("finished"); };
        callbacks.onEvaluationCompleted = [this](SentencePracticeEvaluation evaluation, int index) {
            return keep(evaluation, index);
        };
        // media() is virtual, so a derived fixture can bring its own players. The clock is passed
        // as a pointer and belongs to the fixture, which has to outlive the buttons.
        buttons = std::make_unique<Buttons>(std::move(sentence), std::move(callbacks),
                                            Buttons::Services{engine, media(), &clock});
        hostLayout->addWidget(buttons.get());
        host.show();
        return *buttons;
    }

    // Takes the evaluation by value, so the coroutine's frame owns it. The index is kept beside it
    // because an evaluation can finish after another sentence is shown.
    QCoro::Task<> keep(SentencePracticeEvaluation evaluation, int index) {
        calls << QStringLiteral("completed");
        evaluations.push_back(std::move(evaluation));
        indexes.push_back(index);
        co_return;
    }

    virtual MediaEnvironment media() { return setup.environment(); }

    void tap(QWidget* button) { tapper.tap(button->findChild<TouchRipple*>()); }
    void tapRecord() { tap(buttons->recordButton()); }
    void tapStandard() { tap(buttons->standardButton()); }
    void tapMine() { tap(buttons->myAudioButton()); }
    // Moves the fake scheduler and then lets the event loop settle, so timers due within ms have
    // run when it returns.
    void advance(qint64 ms) { advanceAndSettle(setup.scheduler, ms); }

    // Records the shown sentence for a second and has it scored at `score` per character.
    void recordScored(int score) {
        // Has to be set before the stop, which is when the engine answers. One second is enough
        // for the stop to count: 700 ms is refused in the early-stop test below, 900 ms is
        // accepted.
        engine->attempts = {PinnedScoreTrainEngine::uniform(score)};
        tapRecord();
        advance(1000);
        tapRecord();
        settleEventLoop();
    }

    FakeMediaSetup setup;
    FixedClock clock{FixedClock::at(QDateTime(QDate(2024, 3, 1), QTime(9, 0)))};
    std::shared_ptr<SentenceEngine> engine = std::make_shared<SentenceEngine>();
    ControlsTapper tapper;
    QStringList toasts;
    QStringList calls;
    std::vector<SentencePracticeEvaluation> evaluations;
    std::vector<int> indexes;
    // A white panel as the learning page's, for the grabs.
    QWidget host;
    QVBoxLayout* hostLayout = new QVBoxLayout(&host);
    // The panel's layout makes the buttons a child of host. Declared last, they are destroyed
    // before host and leave its child list, so host does not delete them a second time.
    std::unique_ptr<Buttons> buttons;
};

TEST(SentenceScoreFeedback, TheRoundedScorePicksTheBandsColourAndMessage) {
    // The score is rounded first and the bands look at the rounded number: 89.5 becomes 90 and
    // gets the top message, 89.4 becomes 89 and does not. The colour changes between 79 and 80 and
    // between 59 and 60, while the message also changes at 90, so 89 and 90 share a colour but not
    // a message.
    const struct {
        double score;
        int64_t shown;
        QRgb color;
        const char* message;
    } cases[] = {
        {100, 100, 0xFF2BC5D6, "发音标准，表现出色！"},
        {89.5, 90, 0xFF2BC5D6, "发音标准，表现出色！"},
        {89.4, 89, 0xFF2BC5D6, "掌握熟练，继续保持！"},
        {79.5, 80, 0xFF2BC5D6, "掌握熟练，继续保持！"},
        {79.4, 79, 0xFFFFA501, "整体良好，细节继续优化！"},
        {69, 69, 0xFFFFA501, "基础一般，多跟读纠音！"},
        {60, 60, 0xFFFFA501, "基础一般，多跟读纠音！"},
        {59.4, 59, 0xFFFF5259, "基础较弱，继续加强练习！"},
        {0, 0, 0xFFFF5259, "基础较弱，继续加强练习！"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.score);
        const int64_t shown = _ScoreFeedback::displayedScore(c.score);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(_ScoreFeedback::_scoreColor(shown), c.color);
        EXPECT_EQ(_ScoreFeedback::_message(shown), QString::fromUtf8(c.message));
    }
    const struct {
        double score;
        const char* name;
    } grabs[] = {{92.4, "teal"}, {71, "orange"}, {45.6, "red"}};
    for (const auto& grab : grabs) {
        _ScoreFeedback feedback(grab.score);
        feedback.adjustSize();
        EXPECT_TRUE(saveControlGrab(
            feedback, QStringLiteral("sentence_score_feedback_") + QString::fromLatin1(grab.name)));
    }
}

TEST(SentenceStandardAudio, TheSentenceNumberIsOnePathSegmentOnTheContentHost) {
    const QString base = serviceSettings().contentBase + QStringLiteral("zelTest/sentence/audio/");
    // Spaces around the number are cut and the rest is percent-encoded into one segment: in
    // "../x?y#z" the slash becomes %2F, the question mark %3F and the hash %23, so none of them
    // can open a new path part, query or fragment. A blank number has no address.
    const struct {
        const char* number;
        std::optional<QString> url;
    } cases[] = {
        {"12", base + "12.mp3"},
        {" 7 ", base + "7.mp3"},
        {"../x?y#z", base + "..%2Fx%3Fy%23z.mp3"},
        {"   ", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(PracticeActionButtons::standardAudioUrl(QString::fromUtf8(c.number)), c.url);
    }
}

TEST_F(PracticeActionButtonsTest, ARecordingStoppedTooEarlyGoesOnAndIsThenScored) {
    open(shown(0, sentenceItem("12", "你好")));
    EXPECT_EQ(buttons->recordButton()->label(), QStringLiteral("点击朗读"));
    EXPECT_EQ(buttons->scoreFeedback(), nullptr);
    EXPECT_EQ(buttons->myAudioButton()->background(), kImages + "zcjy_ic_myrecord_unread.png");
    EXPECT_TRUE(saveControlGrab(host, QStringLiteral("sentence_action_buttons_idle")));

    tapRecord();
    // In the app's own folder, not the shared temporary one.
    const QString path = FileUtils::tmpAudioFilePath() +
                         QStringLiteral("sentence_0_%1.mp3")
                             .arg(QDateTime(QDate(2024, 3, 1), QTime(9, 0)).toMSecsSinceEpoch());
    // The file name joins the sentence index and the fixed clock's milliseconds, so the whole path
    // can be predicted.
    ASSERT_EQ(engine->paths, QStringList{path});
    EXPECT_EQ(engine->types, std::vector<int>{2});
    EXPECT_EQ(engine->references,
              QStringList{Buttons::_buildRefText(buttons->sentence().sentence)});
    EXPECT_TRUE(buttons->isRecording());
    EXPECT_EQ(buttons->recordButton()->label(), QStringLiteral("点击结束"));
    EXPECT_TRUE(buttons->recordButton()->isPulsing());
    EXPECT_EQ(calls, (QStringList{"started", "recording"}));
    // Long enough to show the recording, but below the shortest length accepted, so the next tap
    // is answered with a toast and the engine isn't told to stop.
    advance(700);
    EXPECT_TRUE(saveControlGrab(host, QStringLiteral("sentence_action_buttons_recording")));

    tapRecord();
    EXPECT_EQ(toasts, QStringList{QStringLiteral("录音时间太短")});
    EXPECT_TRUE(buttons->isRecording());
    EXPECT_EQ(engine->stops, 0);

    // The engine holds its answer while the button shows the evaluation.
    engine->gate = std::make_shared<QPromise<void>>();
    // Until the promise is finished the engine's answer stays out, and the evaluating state can be
    // looked at step by step.
    engine->gate->start();
    engine->attempts = {PinnedScoreTrainEngine::uniform(90)};
    // Brings the recording to 700 + 200 = 900 ms, now long enough.
    advance(200);
    tapRecord();
    EXPECT_FALSE(buttons->isRecording());
    EXPECT_TRUE(buttons->isEvaluating());
    EXPECT_EQ(buttons->recordButton()->label(), QStringLiteral("评分中..."));
    EXPECT_FALSE(buttons->recordButton()->isPulsing());
    // Three frames in a loop; each step of 260 ms shows the next, so after 780 ms the first is
    // back.
    const int frames[] = {0, 1, 2, 0};
    for (const int frame : frames) {
        EXPECT_EQ(buttons->recordButton()->icon(), _RecordButton::loadingFrame(frame));
        if (frame == 1) {
            EXPECT_TRUE(
                saveControlGrab(host, QStringLiteral("sentence_action_buttons_evaluating")));
        }
        advance(260);
    }
    // Both taps are turned away while the evaluation runs, each with its own toast, and neither
    // adds a call below.
    tapRecord();
    tapMine();
    EXPECT_EQ(toasts, (QStringList{"录音时间太短", "正在处理录音结果，请稍候", "正在测评"}));

    engine->gate->finish();
    engine->gate.reset();
    settleEventLoop();
    EXPECT_FALSE(buttons->isEvaluating());
    EXPECT_EQ(buttons->recordButton()->label(), QStringLiteral("点击朗读"));
    // The evaluation is handed over before the end is announced: "completed" comes before
    // "finished", and "not recording" came at the stop.
    EXPECT_EQ(calls,
              (QStringList{"started", "recording", "not recording", "completed", "finished"}));
    ASSERT_EQ(evaluations.size(), 1u);
    EXPECT_EQ(indexes, std::vector<int>{0});
    EXPECT_DOUBLE_EQ(evaluations[0].score, 90);
    EXPECT_EQ(evaluations[0].totalChars, 2);
    EXPECT_EQ(evaluations[0].audioUrl, path);
    EXPECT_EQ(buttons->shownScore(), 90.0);
    ASSERT_NE(buttons->scoreFeedback(), nullptr);
    EXPECT_EQ(buttons->scoreFeedback()->displayed(), 90);
    EXPECT_EQ(buttons->myAudioButton()->background(), kImages + "zcjy_ic_myrecord_bg.png");
    EXPECT_EQ(buttons->myAudioButton()->overlays(),
              QStringList{kImages + "zcjy_ic_myrecord_n.png"});
    EXPECT_TRUE(saveControlGrab(host, QStringLiteral("sentence_action_buttons_scored")));

    // "我的读音" plays that recording whole, its icon blinking while it plays.
    tapMine();
    FakeMediaEngine* mine = setup.engines.last();
    ASSERT_NE(mine, nullptr);
    ASSERT_EQ(mine->loads.size(), 1u);
    EXPECT_EQ(mine->loads[0], (MediaSource{MediaSource::Kind::file, path}));
    EXPECT_TRUE(mine->seeks.empty());
    EXPECT_TRUE(buttons->isMyPlaying());
    EXPECT_EQ(buttons->myAudioButton()->overlays(),
              QStringList{kImages + "zcjy_ic_myrecord_p1.png"});
    advance(200);
    EXPECT_EQ(buttons->myAudioButton()->overlays(),
              QStringList{kImages + "zcjy_ic_myrecord_n.png"});
    mine->complete();
    EXPECT_FALSE(buttons->isMyPlaying());
}

TEST_F(PracticeActionButtonsTest, AStopWithoutAnEvaluationReturnsToIdleWithItsToast) {
    // Each row scripts what the engine does at the stop: nothing read, an error text, or a stop
    // that fails. The first two give the same toast; the third puts the engine's own message after
    // the prefix.
    const struct {
        const char* name;
        PinnedScoreTrainEngine::Attempt attempt;
        const char* toast;
    } cases[] = {
        {"no speech", {{}, QString(), false, 1000}, "未检测到语音输入，请检查麦克风或重试"},
        {"an engine error",
         {{}, QStringLiteral("Error: evaluation timeout"), false, 1000},
         "未检测到语音输入，请检查麦克风或重试"},
        {"a failing stop", {{}, std::nullopt, true, 1000}, "录音测评异常: the engine did not stop"},
    };
    open(shown(0, sentenceItem("12", "你好")));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        toasts.clear();
        calls.clear();
        engine->attempts = {c.attempt};
        tapRecord();
        advance(1000);
        tapRecord();
        settleEventLoop();
        EXPECT_EQ(toasts, QStringList{QString::fromUtf8(c.toast)});
        EXPECT_FALSE(buttons->isRecording());
        EXPECT_FALSE(buttons->isEvaluating());
        // Neither "completed" nor "finished" follows, so the page hears just that the recording
        // ended.
        EXPECT_EQ(calls, (QStringList{"started", "recording", "not recording"}));
        EXPECT_EQ(buttons->shownScore(), std::nullopt);
        EXPECT_EQ(buttons->myAudioButton()->background(), kImages + "zcjy_ic_myrecord_unread.png");
    }
    EXPECT_TRUE(evaluations.empty());
    // The next tap records again.
    recordScored(80);
    EXPECT_EQ(buttons->shownScore(), 80.0);
}

TEST_F(PracticeActionButtonsTest, EachSentenceKeepsItsOwnScoreAndRecording) {
    open(shown(0, sentenceItem("12", "你好")));
    recordScored(90);
    const QString first = engine->paths.last();

    // An earlier round left the next sentence a score and a span of the round's recording.
    Buttons::Sentence next = shown(1, sentenceItem("13", "你好"));
    next.initialScore = 75;
    next.initialAudioUrl = QStringLiteral("https://oss.test/round.mp3");
    next.initialAudioStartMs = 1000;
    next.initialAudioEndMs = 2500;
    // Scores and recordings are kept per sentenceIndex, so moving to another sentence and back
    // must bring up what belongs to it.
    buttons->setSentence(next);
    EXPECT_EQ(buttons->shownScore(), 75.0);
    EXPECT_EQ(buttons->scoreFeedback()->displayed(), 75);
    tapMine();
    FakeMediaEngine* mine = setup.engines.last();
    ASSERT_NE(mine, nullptr);
    EXPECT_EQ(mine->loads.back(), (MediaSource{MediaSource::Kind::url, next.initialAudioUrl}));
    EXPECT_EQ(mine->seeks, std::vector<qint64>{1000});
    EXPECT_TRUE(mine->isPlaying());
    // The span runs from 1000 to 2500 ms, which is 1500 ms of playing: at 1400 it still plays, at
    // 1400 + 100 it is stopped.
    advance(1400);
    EXPECT_TRUE(buttons->isMyPlaying());
    advance(100);
    EXPECT_FALSE(buttons->isMyPlaying());
    EXPECT_FALSE(mine->isPlaying());

    // Recording it replaces the earlier score, and both sentences keep their own.
    recordScored(60);
    EXPECT_EQ(buttons->shownScore(), 60.0);
    // Passed in without an initial score, so the 90 can only come from what the buttons kept.
    buttons->setSentence(shown(0, sentenceItem("12", "你好")));
    EXPECT_EQ(buttons->shownScore(), 90.0);
    tapMine();
    EXPECT_EQ(mine->loads.back(), (MediaSource{MediaSource::Kind::file, first}));
    // Still carries its initial score of 75; the 60 recorded here takes precedence over it.
    buttons->setSentence(next);
    EXPECT_EQ(buttons->shownScore(), 60.0);
    EXPECT_FALSE(buttons->isMyPlaying());
    tapMine();
    EXPECT_EQ(mine->loads.back(), (MediaSource{MediaSource::Kind::file, engine->paths.last()}));
    // A recording made here plays whole.
    EXPECT_EQ(mine->seeks.size(), 1u);
    EXPECT_EQ(indexes, (std::vector<int>{0, 1}));

    // A sentence without any score shows none.
    buttons->setSentence(shown(2, sentenceItem("14", "你好")));
    EXPECT_EQ(buttons->scoreFeedback(), nullptr);
}

TEST_F(PracticeActionButtonsTest,
       AnEvaluationFinishingAfterTheSentenceChangedStaysWithItsSentence) {
    open(shown(0, sentenceItem("12", "你好")));
    // Records for a second and stops with the engine held on a gate of its own. Each call replaces
    // engine->gate, while the evaluation already waiting stays on the older one, so the returned
    // pointers release the two separately.
    const auto heldStop = [this](int score) {
        auto gate = std::make_shared<QPromise<void>>();
        gate->start();
        engine->gate = gate;
        engine->attempts = {PinnedScoreTrainEngine::uniform(score)};
        tapRecord();
        advance(1000);
        tapRecord();
        return gate;
    };
    const auto first = heldStop(70);
    ASSERT_TRUE(buttons->isEvaluating());

    // Evaluating belongs to the sentence: switching hides it for the new one while the first
    // evaluation goes on behind.
    buttons->setSentence(shown(1, sentenceItem("13", "你好")));
    EXPECT_FALSE(buttons->isEvaluating());
    // The shown sentence is recorded and evaluated while the first one is still being scored.
    const auto second = heldStop(95);
    ASSERT_TRUE(buttons->isEvaluating());
    // The result arrives while sentence 1 is shown and being evaluated. It is reported with index
    // 0, and neither the shown score nor the evaluating state may change.
    first->finish();
    settleEventLoop();
    EXPECT_TRUE(buttons->isEvaluating());
    EXPECT_EQ(buttons->shownScore(), std::nullopt);
    EXPECT_EQ(indexes, std::vector<int>{0});

    second->finish();
    settleEventLoop();
    EXPECT_FALSE(buttons->isEvaluating());
    EXPECT_EQ(buttons->shownScore(), 95.0);
    EXPECT_EQ(indexes, (std::vector<int>{0, 1}));
    buttons->setSentence(shown(0, sentenceItem("12", "你好")));
    EXPECT_EQ(buttons->shownScore(), 70.0);
}

TEST_F(PracticeActionButtonsTest, TheStandardAudioTogglesAndStopsTheOwnAudio) {
    Buttons::Sentence sentence = shown(0, sentenceItem(" 12 ", "你好"));
    sentence.initialScore = 88;
    sentence.initialAudioUrl = QStringLiteral("https://oss.test/round.mp3");
    sentence.initialAudioEndMs = 3000;
    open(sentence);
    tapMine();
    FakeMediaEngine* mine = setup.engines.last();
    ASSERT_TRUE(buttons->isMyPlaying());

    // The own audio is still playing; starting the standard reading has to stop it, and does so
    // with a second player.
    tapStandard();
    ASSERT_EQ(setup.engines.created.size(), 2u);
    FakeMediaEngine* standard = setup.engines.last();
    EXPECT_FALSE(buttons->isMyPlaying());
    EXPECT_FALSE(mine->isPlaying());
    ASSERT_EQ(standard->loads.size(), 1u);
    EXPECT_EQ(standard->loads[0],
              (MediaSource{MediaSource::Kind::url,
                           serviceSettings().contentBase + "zelTest/sentence/audio/12.mp3"}));
    EXPECT_TRUE(buttons->isStandardPlaying());
    // The two pictures alternate every 200 ms; p2 doubles as the resting picture, which the button
    // returns to on a stop.
    EXPECT_EQ(buttons->standardButton()->image(), kImages + "zcjy_ic_exact_p1.png");
    advance(200);
    EXPECT_EQ(buttons->standardButton()->image(), kImages + "zcjy_ic_exact_p2.png");
    advance(200);
    EXPECT_EQ(buttons->standardButton()->image(), kImages + "zcjy_ic_exact_p1.png");
    // Playing past the load limit is no failure.
    advance(5000);
    EXPECT_TRUE(buttons->isStandardPlaying());

    tapStandard();
    EXPECT_FALSE(buttons->isStandardPlaying());
    EXPECT_FALSE(standard->isPlaying());
    EXPECT_EQ(buttons->standardButton()->image(), kImages + "zcjy_ic_exact_p2.png");

    // A new start makes a new player; the end of the audio stops it.
    tapStandard();
    // The own audio keeps one player across loads, while the standard audio takes a fresh one per
    // start, so the count goes from 2 to 3.
    ASSERT_EQ(setup.engines.created.size(), 3u);
    FakeMediaEngine* again = setup.engines.last();
    ASSERT_TRUE(buttons->isStandardPlaying());
    again->complete();
    EXPECT_FALSE(buttons->isStandardPlaying());
    EXPECT_TRUE(toasts.isEmpty());

    // A number made of blanks gives no address, so the tap ends in a toast and no player is made.
    buttons->setSentence(shown(1, sentenceItem("  ", "你好")));
    tapStandard();
    EXPECT_EQ(toasts, QStringList{QStringLiteral("当前句子暂无标准读音")});
    EXPECT_EQ(setup.engines.created.size(), 3u);
}

TEST_F(PracticeActionButtonsTest, AStandardAudioNotPlayingWithinFiveSecondsIgnoresItsLateEvents) {
    open(shown(0, sentenceItem("12", "你好")));
    // Applied to each engine as it is made; with hold the load stays open until finishLoad is
    // called.
    setup.engines.script = [](FakeMediaEngine& engine) {
        engine.loadMode = FakeMediaEngine::LoadMode::hold;
    };
    tapStandard();
    // A second tap while the first still loads is ignored: one player.
    tapStandard();
    ASSERT_EQ(setup.engines.created.size(), 1u);
    FakeMediaEngine* late = setup.engines.last();
    // 100 ms short of the 5000 ms limit, so no toast yet.
    advance(4900);
    EXPECT_TRUE(toasts.isEmpty());
    advance(100);
    EXPECT_EQ(toasts, QStringList{QStringLiteral("当前句子暂无标准读音")});

    // The load ends late: nothing plays; the player then reports playing: nothing shows it.
    late->finishLoad(true);
    settleEventLoop();
    // The player was given up at the limit, so a load that succeeds afterwards must not start it.
    EXPECT_FALSE(late->calls.contains(QStringLiteral("play")));
    late->play();
    EXPECT_FALSE(buttons->isStandardPlaying());
    EXPECT_EQ(buttons->standardButton()->image(), kImages + "zcjy_ic_exact_p2.png");
    advance(5000);
    EXPECT_EQ(toasts.size(), 1);

    // The buttons take taps again.
    setup.engines.script = {};
    tapStandard();
    ASSERT_EQ(setup.engines.created.size(), 2u);
    EXPECT_TRUE(buttons->isStandardPlaying());
}

TEST_F(PracticeActionButtonsTest, AnEarlierRoundsAudioWithoutAValidSpanIsNotPlayable) {
    Buttons::Sentence sentence = shown(0, sentenceItem("12", "你好"));
    sentence.initialAudioUrl = QStringLiteral("https://oss.test/round.mp3");
    // Start and end are equal, which makes the span 0 ms long and the audio unplayable. The
    // initial score of 0 shows no feedback either.
    sentence.initialAudioStartMs = 3000;
    sentence.initialAudioEndMs = 3000;
    sentence.initialScore = 0;
    open(sentence);
    EXPECT_EQ(buttons->myAudioButton()->background(), kImages + "zcjy_ic_myrecord_unread.png");
    EXPECT_TRUE(buttons->myAudioButton()->overlays().isEmpty());
    EXPECT_EQ(buttons->scoreFeedback(), nullptr);

    tapMine();
    EXPECT_EQ(toasts, QStringList{QStringLiteral("当前句子尚未录音")});
    EXPECT_TRUE(setup.engines.created.empty());
}

TEST_F(PracticeActionButtonsTest, AnAudioTapWhileRecordingDropsTheRecordingFirst) {
    open(shown(0, sentenceItem("12", "你好")));
    recordScored(85);
    calls.clear();
    tapRecord();
    ASSERT_TRUE(buttons->isRecording());

    tapMine();
    EXPECT_EQ(engine->cancels, 1);
    // The one stop belongs to the scored recording above; dropping goes through cancelRecord, so
    // no evaluation starts.
    EXPECT_EQ(engine->stops, 1);
    EXPECT_FALSE(buttons->isRecording());
    // Here "finished" comes without "completed": the page learns that the round is over although
    // no evaluation was made.
    EXPECT_EQ(calls, (QStringList{"started", "recording", "not recording", "finished"}));
    EXPECT_TRUE(buttons->isMyPlaying());
    EXPECT_EQ(buttons->shownScore(), 85.0);

    // The page's discard does the same, and nothing while no recording runs.
    tapRecord();
    ASSERT_TRUE(buttons->isRecording());
    EXPECT_FALSE(buttons->isMyPlaying());
    std::optional<bool> discarded;
    storeTaskResult(buttons->discardCurrentEvaluation(), &discarded);
    EXPECT_EQ(discarded, true);
    EXPECT_EQ(engine->cancels, 2);
    discarded.reset();
    storeTaskResult(buttons->discardCurrentEvaluation(), &discarded);
    // With nothing to drop the answer is still true, and the engine isn't asked again: cancels
    // stays at 2.
    EXPECT_EQ(discarded, true);
    EXPECT_EQ(engine->cancels, 2);
    EXPECT_EQ(evaluations.size(), 1u);
}

TEST_F(PracticeActionButtonsTest, DisposalReleasesThePlayersAndTimersButNotTheRecording) {
    Buttons::Sentence sentence = shown(0, sentenceItem("12", "你好"));
    sentence.initialAudioUrl = QStringLiteral("https://oss.test/round.mp3");
    sentence.initialAudioEndMs = 3000;
    open(sentence);
    tapMine();
    tapStandard();
    ASSERT_TRUE(buttons->isStandardPlaying());
    ASSERT_EQ(setup.engines.created.size(), 2u);
    // A QPointer turns null when its object is deleted, so it can be read after the buttons are
    // gone.
    const QPointer<FakeMediaEngine> mine = setup.engines.at(0);
    const QPointer<FakeMediaEngine> standard = setup.engines.at(1);
    buttons.reset();
    settleEventLoop();
    EXPECT_TRUE(mine.isNull());
    EXPECT_TRUE(standard.isNull());
    // The blink timer, the load limit and the span end are gone with it.
    advance(6000);
    EXPECT_TRUE(toasts.isEmpty());

    open(shown(0, sentenceItem("12", "你好")));
    tapRecord();
    // Destroyed in the middle of a recording: the engine is neither cancelled nor stopped, so
    // whoever destroys the buttons and wants the recording dropped calls discardCurrentEvaluation
    // first.
    buttons.reset();
    advance(2000);
    EXPECT_EQ(engine->cancels, 0);
    EXPECT_EQ(engine->stops, 0);
}

// The same buttons on the program's own players, fetching from the loopback stand-in.
class PracticeActionButtonsStandinTest : public PracticeActionButtonsTest {
protected:
    // Real players on the fake scheduler: the audio is fetched in real time, while the buttons'
    // five second limit is still reached through advance.
    MediaEnvironment media() override {
        return {[this] {
                    std::unique_ptr<MediaEngine> made = createMediaEngine();
                    // Noted before ownership passes on; the QPointer does not keep the player
                    // alive.
                    players.push_back(made.get());
                    return made;
                },
                &setup.scheduler, &appContext().tasks()};
    }

    std::vector<QPointer<MediaEngine>> players;
    StandinServer server;
    QTemporaryDir folder;
};

TEST_F(PracticeActionButtonsStandinTest, AReplyAfterTheFiveSecondLimitIsIgnored) {
    constexpr int kLateReplyMs = 1500;
    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    if (ffmpeg.isEmpty()) {
        GTEST_SKIP() << "ffmpeg is not installed, no clip to serve";
    }
    const QString clip = folder.filePath(QStringLiteral("12.mp3"));
    ASSERT_EQ(QProcess::execute(ffmpeg, {"-v", "error", "-f", "lavfi", "-i",
                                         "sine=frequency=440:duration=1", "-ar", "16000", clip}),
              0);
    QFile file(clip);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    ASSERT_TRUE(server.isRunning());
    const QString path = QStringLiteral("/zelTest/sentence/audio/12.mp3");
    ASSERT_TRUE(server.script(StandinServer::Script(path)
                                  .body(file.readAll())
                                  .contentType(QStringLiteral("audio/mpeg"))
                                  .delayMs(kLateReplyMs)));
    ServiceSettings settings = TestAppContext::loopbackSettings();
    settings.contentBase = server.baseUrl().toString();
    TestAppContext::current().useSettings(settings);

    open(shown(0, sentenceItem("12", "你好")));
    tapStandard();
    advance(5000);
    EXPECT_EQ(toasts, QStringList{QStringLiteral("当前句子暂无标准读音")});

    ASSERT_EQ(players.size(), 1u);
    // A request that never arrives says nothing about late replies, so the test is skipped then.
    if (!QTest::qWaitFor([&] { return !server.requests(path).isEmpty(); }, 10000)) {
        GTEST_SKIP() << "this machine's players do not fetch from the stand-in";
    }
    // The reply comes kLateReplyMs after the request, long after the limit on the buttons' clock;
    // no event marks its handling, so the test waits that time and a second for it to land.
    QTest::qWait(kLateReplyMs + 1000);
    settleEventLoop();
    EXPECT_FALSE(buttons->isStandardPlaying());
    // The player is still alive here, so its silence shows the late reply was ignored, not that
    // its receiver was gone.
    ASSERT_FALSE(players[0].isNull());
    EXPECT_FALSE(players[0]->isPlaying());
    EXPECT_EQ(toasts.size(), 1);
}

}  // namespace
