/*
 * Drives the recording and evaluation bar through its phases: ready, recording, evaluating, then a
 * score or a failure, with side paths for the background, a refused microphone and removal of the
 * bar. Time passes when a test advances the fake scheduler, one tick per 1000 ms, and the engine's
 * stop stays open until a test answers it or makes it fail. Dialogs are captured as options whose
 * confirm callback the test calls itself. Because an answer resumes a coroutine, events have to be
 * processed before the new phase can be checked.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLayout>
#include <QPromise>
#include <QTest>

#include "channel/engine_messenger.h"
#include "controls/component/microphone_answers.h"
#include "framework/app_context.h"
#include "framework/controller_registry.h"
#include "lib_base/lib_base.h"
#include "lib_base/widgets/tap_target.h"
#include "lib_base/widgets/text_view.h"
#include "lib_permission/permission_util.h"
#include "new/component/recording_evaluation/recording_evaluation_component.h"
#include "plugins/screen_wake_lock.h"
#include "support/audio_test_fakes.h"
#include "support/controls_grab.h"
#include "support/scripted_train_engine.h"
#include "utils/test/test_engine_utils.h"
#include "widget/video_player/play_frame_image.h"

namespace {

using Type = RecordingEvaluationType;

// A bar with a hand-answered engine, scripted dialogs and a hand-driven clock.
class RecordingEvaluationTest : public ::testing::Test {
protected:
    // The microphone request is set through a static function, so a refusal left in place would
    // carry over to the next test. Answering all open stops lets evaluations that still wait on
    // the engine run to their end while the fixture's members exist.
    void TearDown() override {
        PermissionUtil::setMicrophoneRequest({});
        engine->answerAll(QString());
        settle();
    }

    // The bundle points into the fixture, so a bar must not outlive it. Bars are locals of the
    // test body and are gone before TearDown runs.
    RecordingEvaluationServices services() {
        RecordingEvaluationServices made;
        made.scheduler = &scheduler;
        made.tasks = &appContext().tasks();
        made.wakeLock = &wakeLock;
        made.evaluationRun = [this]() -> const EvaluationRun& { return run; };
        made.showTip = [this](DialogTipOptions options) {
            tips.push_back(std::move(options));
            // Every dialog gets a promise of its own, and its future stays open as a real dialog
            // would. closeTip finishes the latest one and does nothing if no dialog was opened.
            tipClosed = std::make_unique<QPromise<void>>();
            tipClosed->start();
            return tipClosed->future();
        };
        made.closeTip = [this] {
            if (tipClosed) {
                tipClosed->finish();
            }
        };
        made.leavePage = [this] { ++pagesLeft; };
        return made;
    }

    // The microphone request has to be set before this call, since the permission is asked for
    // while the first frame is processed here. An empty reference text is allowed and gives a bar
    // whose count-down does not run.
    std::unique_ptr<RecordingEvaluationComponent> makeBar(
        QString refText = QStringLiteral("我喜爱的植物？")) {
        RecordingEvaluationComponent::Options options;
        options.refText = std::move(refText);
        options.onTypeChanged = [this](Type type) { heard.push_back(type); };
        auto bar = std::make_unique<RecordingEvaluationComponent>(options, libBase, services());
        bar->resize(432, 60);
        QCoreApplication::processEvents();  // the first frame: the permission, then the ticks
        QCoreApplication::processEvents();
        return bar;
    }

    // One tick is one second of the bar's clock, so ticks(10) advances 10000 ms at once.
    void ticks(int count) { scheduler.advance(count * 1000); }

    // The engine answers the stop, and the bar hears it.
    void answer(const QString& raw) {
        engine->answer(raw);
        settle();
    }
    // The answer resumes the evaluation, whose new phase is then laid out.
    void settle() {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }

    // Runs the ready phase and the whole recording time.
    void recordToTheEnd() {
        // Two seconds of ready phase, then the ten seconds of recording; the bar is evaluating
        // afterwards with one stop open.
        ticks(2);
        ticks(10);
    }

    // Joins the visible texts with a bar, such as 00:10|提交 while recording. Hidden views are left
    // out, so leftovers of another phase would show up here just when they are really visible.
    QString shownText(const RecordingEvaluationComponent& bar) const {
        QStringList texts;
        for (const TextView* view : bar.findChildren<TextView*>()) {
            if (view->isVisibleTo(&bar)) {
                texts << view->span().text;
            }
        }
        return texts.join('|');
    }

    FakeMediaScheduler scheduler;
    ScreenWakeLock wakeLock;
    // Members are built in the order they are declared: the messenger must come before libBase,
    // and the engine before the run made from it.
    runtime::EngineMessenger messenger;
    MethodChannelLibBase libBase{messenger};
    std::shared_ptr<ScriptedTrainEngine> engine = std::make_shared<ScriptedTrainEngine>();
    EvaluationRun run = ScriptedTrainEngine::runOver(engine);
    int pagesLeft = 0;
    std::vector<DialogTipOptions> tips;
    std::unique_ptr<QPromise<void>> tipClosed;
    std::vector<Type> heard;
};

TEST_F(RecordingEvaluationTest, ReadyCountsDownThenRecordsForTheWholeTimeThenEvaluates) {
    auto bar = makeBar();
    EXPECT_EQ(bar->state().type, Type::ready);
    EXPECT_EQ(shownText(*bar), QStringLiteral("请准备 2秒"));
    ticks(1);
    EXPECT_EQ(bar->state().readyTime, 1);
    EXPECT_TRUE(engine->references.empty());
    // The ready time goes from 2 to 1 to 0, and the engine is first started on the tick that
    // reaches 0.
    ticks(1);
    ASSERT_EQ(bar->state().type, Type::recording);
    ASSERT_EQ(engine->references, QStringList{QStringLiteral("我喜爱的植物？")});
    EXPECT_EQ(engine->types, std::vector<int>{static_cast<int>(EngineType::chapter)});
    EXPECT_TRUE(wakeLock.isHeld());
    EXPECT_EQ(shownText(*bar), QStringLiteral("00:10|提交"));

    // Nine of the ten seconds leave 1 on the clock and the engine untouched. The tenth tick stops
    // the recording and releases the wake lock.
    ticks(9);
    EXPECT_EQ(bar->state().type, Type::recording);
    EXPECT_EQ(bar->state().remainingTime.value(), 1);
    EXPECT_FALSE(bar->state().canSubmit.value());  // the label shows only after 170 s
    EXPECT_EQ(engine->stopsWaiting(), 0);
    ticks(1);
    EXPECT_EQ(bar->state().type, Type::evaluating);
    EXPECT_EQ(engine->stopsWaiting(), 1);
    EXPECT_FALSE(wakeLock.isHeld());
    EXPECT_EQ(heard, (std::vector<Type>{Type::recording, Type::evaluating}));
    answer(QStringLiteral(R"({"overall": 70})"));
}

TEST_F(RecordingEvaluationTest, TheSubmitAreaStopsTheRecordingBeforeItsLabelShows) {
    auto bar = makeBar();
    // Two ticks of ready and one of recording, so nine seconds are left when the area is tapped.
    ticks(3);
    ASSERT_NE(bar->submitArea(), nullptr);
    bar->submitArea()->tap();
    EXPECT_EQ(bar->state().type, Type::evaluating);
    EXPECT_EQ(engine->stopsWaiting(), 1);
    ticks(20);  // the tick is cancelled: no second stop
    EXPECT_EQ(engine->stopsWaiting(), 1);
    answer(QStringLiteral(R"({"overall": 70})"));
}

// The bar never stays in the evaluating phase: every answer, or none, ends it.
TEST_F(RecordingEvaluationTest, EveryAnswerOrItsAbsenceEndsTheEvaluation) {
    // Each row gives the way the engine replies, or the passing of the limit, with the phase and
    // text that must follow. Every failure shows the same error text, whatever its cause.
    struct Case {
        const char* name;
        std::function<void(ScriptedTrainEngine&, FakeMediaScheduler&)> answer;
        Type expected;
        QString shown;
    };
    const std::vector<Case> cases = {
        {"a result with its total",
         [](ScriptedTrainEngine& e, FakeMediaScheduler&) {
             e.answer(QStringLiteral(R"({"overall": 85, "refText": "植物"})"));
         },
         Type::showScore, QStringLiteral("本题得分:85.0分")},
        {"an engine whose stop fails",
         [](ScriptedTrainEngine& e, FakeMediaScheduler&) { e.fail(); }, Type::failed,
         QStringLiteral("错误：103")},
        {"an error text in place of a result",
         [](ScriptedTrainEngine& e, FakeMediaScheduler&) {
             e.answer(QStringLiteral("Error: no audio"));
         },
         Type::failed, QStringLiteral("错误：103")},
        {"no speech at all",
         [](ScriptedTrainEngine& e, FakeMediaScheduler&) { e.answer(QString()); }, Type::failed,
         QStringLiteral("错误：103")},
        {"a result without a total",
         [](ScriptedTrainEngine& e, FakeMediaScheduler&) { e.answer(QStringLiteral("{}")); },
         Type::failed, QStringLiteral("错误：103")},
        {"no answer within 30 s",
         [](ScriptedTrainEngine&, FakeMediaScheduler& s) { s.advance(30000); }, Type::failed,
         QStringLiteral("错误：103")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The list is shared by all cases; without clearing, back() could return the previous
        // case's phase when the current one reported nothing.
        heard.clear();
        auto bar = makeBar();
        recordToTheEnd();
        ASSERT_EQ(bar->state().type, Type::evaluating);
        // The engine is shared too, so a count of exactly one also shows that no earlier case left
        // a stop open.
        ASSERT_EQ(engine->stopsWaiting(), 1);
        // In the timeout row this moves the clock and leaves the stop open, so the answer sent
        // further down is the engine's real late reply. In the other rows the stop has been
        // settled by then.
        c.answer(*engine, scheduler);
        settle();
        EXPECT_EQ(bar->state().type, c.expected);
        EXPECT_EQ(heard.back(), c.expected);
        EXPECT_EQ(shownText(*bar), c.shown);
        // A late answer, or the limit passing after one, changes nothing.
        answer(QStringLiteral(R"({"overall": 10})"));
        scheduler.advance(30000);
        EXPECT_EQ(bar->state().type, c.expected);
        EXPECT_EQ(shownText(*bar), c.shown);
    }
}

TEST_F(RecordingEvaluationTest, TheBackgroundPausesUntilTheLearnerStartsAgain) {
    auto bar = makeBar();
    // Two seconds of ready and two of recording: eight are left when the application goes to the
    // background.
    ticks(4);
    ASSERT_EQ(bar->state().type, Type::recording);
    bar->logic().onAppState(true);
    QCoreApplication::processEvents();
    EXPECT_EQ(bar->state().type, Type::pause);
    EXPECT_FALSE(wakeLock.isHeld());
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(tips[0].title, QStringLiteral("考试已暂停"));
    EXPECT_EQ(tips[0].content, QStringLiteral("应用退出到后台，请重新考试"));
    bar->logic().onAppState(true);  // the dialog shows already
    EXPECT_EQ(tips.size(), 1u);
    ticks(5);  // no ticks while paused
    EXPECT_EQ(bar->state().type, Type::pause);
    EXPECT_TRUE(saveControlGrab(*bar, QStringLiteral("recording_evaluation_pause")));

    // Drops the phases up to the pause, so the list shows just what the confirmation causes.
    heard.clear();
    tips[0].onConfirm();
    QCoreApplication::processEvents();
    EXPECT_FALSE(bar->state().isBackground);
    EXPECT_EQ(heard, (std::vector<Type>{Type::restart, Type::recording}));
    // The label reads 00:00 right after the restart and is filled in by the next tick.
    EXPECT_EQ(shownText(*bar), QStringLiteral("00:00|提交"));
    ticks(1);
    EXPECT_EQ(bar->state().remainingTime.value(), 9);
    EXPECT_EQ(engine->references.size(), 1);  // the engine is not started again
    // One tick before and nine here make ten, so the restart grants the full time again and not
    // the eight seconds left at the pause.
    ticks(9);
    EXPECT_EQ(bar->state().type, Type::evaluating);
}

TEST_F(RecordingEvaluationTest, TheBackgroundOutsideReadyAndRecordingIsIgnored) {
    auto bar = makeBar();
    recordToTheEnd();
    ASSERT_EQ(bar->state().type, Type::evaluating);
    // Sent once while evaluating and once more after the failure; neither may open a dialog or
    // change the phase.
    bar->logic().onAppState(true);
    engine->fail();
    settle();
    ASSERT_EQ(bar->state().type, Type::failed);
    bar->logic().onAppState(true);
    QCoreApplication::processEvents();
    EXPECT_TRUE(tips.empty());
    EXPECT_EQ(bar->state().type, Type::failed);
}

TEST_F(RecordingEvaluationTest, ARefusedMicrophoneShowsTheExitDialog) {
    // Set before the bar is made because the bar asks in its first frame. TearDown takes it back.
    PermissionUtil::setMicrophoneRequest(&microphoneRefused);
    auto bar = makeBar();
    EXPECT_EQ(bar->state().type, Type::noPermission);
    EXPECT_EQ(shownText(*bar), QStringLiteral("没有权限"));
    EXPECT_TRUE(saveControlGrab(*bar, QStringLiteral("recording_evaluation_no_permission")));
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(tips[0].title, QStringLiteral("考试出错，请开启录音权限"));
    EXPECT_EQ(tips[0].content, QStringLiteral("开启方法：设置-Sonara-麦克风"));
    EXPECT_EQ(tips[0].confirmText, QStringLiteral("退出考试"));
    tips[0].onConfirm();
    EXPECT_EQ(pagesLeft, 1);
    // Well past the two ready seconds, so a count-down still running would have started the
    // engine.
    ticks(5);
    EXPECT_EQ(bar->state().type, Type::noPermission);
    EXPECT_TRUE(engine->references.empty());
}

TEST_F(RecordingEvaluationTest, AnEmptyReferenceTextNeverStartsTheCountDown) {
    auto bar = makeBar(QString());
    // Two ticks would be enough to start recording; after five the ready time must still stand at
    // its initial 2.
    ticks(5);
    EXPECT_EQ(bar->state().type, Type::ready);
    EXPECT_EQ(bar->state().readyTime, 2);
}

TEST_F(RecordingEvaluationTest, RemovingTheBarClosesItsLogic) {
    auto bar = makeBar();
    ticks(3);
    ASSERT_TRUE(wakeLock.isHeld());
    // A weak pointer does not keep the state alive, so its expiry shows that nothing else holds on
    // to the state once the bar is gone.
    std::weak_ptr<RecordingEvaluationState> state = bar->logic().state();
    bar.reset();
    QCoreApplication::processEvents();
    EXPECT_FALSE(wakeLock.isHeld());
    EXPECT_EQ(engine->cancels, 1) << "the recording is dropped with the bar";
    EXPECT_FALSE(ControllerRegistry::instance().isRegistered<RecordingEvaluationLogic>());
    EXPECT_TRUE(state.expired());
    // More than the nine seconds that were left, so a tick that survived the bar would have asked
    // the engine to stop.
    ticks(20);
    EXPECT_EQ(engine->stopsWaiting(), 0);
}

TEST_F(RecordingEvaluationTest, TheReadyBarFillsOnTheBarsClockAndTheScoreSlidesIn) {
    auto bar = makeBar();
    // Takes a picture of the bar and tests one pixel, at the given share of the width and a
    // quarter of the way down. The colour must match exactly, so the point has to lie on the plain
    // fill.
    const auto tealAt = [&bar](double share) {
        const QImage shown = bar->grab().toImage();
        return shown.pixelColor(int(shown.width() * share), shown.height() / 4) ==
               QColor::fromRgba(0xFF2BC5D6);
    };
    EXPECT_FALSE(tealAt(0.25));
    // Half of the two ready seconds fills half of the bar: 0.4 is covered and 0.6 is not. At 1900
    // ms the fill stands at 0.95, which covers 0.9.
    scheduler.advance(1000);
    EXPECT_TRUE(tealAt(0.4));
    EXPECT_FALSE(tealAt(0.6));
    scheduler.advance(900);
    EXPECT_TRUE(tealAt(0.9));

    // Completes the 2000 ms of the ready phase, so the ten ticks that follow are exactly the
    // recording time.
    scheduler.advance(100);
    ticks(10);
    EXPECT_NE(bar->findChild<PlayFrameImage*>(), nullptr);  // the evaluating animation
    bar->show();
    answer(QStringLiteral(R"({"overall": 92.5})"));
    // The score's distance below its resting place (centred in the bar), as a share of the bar.
    const auto scoreDrop = [&bar] {
        bar->layout()->activate();
        for (const TextView* view : bar->findChildren<TextView*>()) {
            if (view->span().text == QStringLiteral("本题得分:92.5分")) {
                // With a parent 60 high and a text 20 high, the resting place is (60 - 20) / 2 =
                // 20. A text at y = 80 is then (80 - 20) / 60 = 1.0 below it, one whole bar.
                const int slide = view->parentWidget()->height();
                const int rest = (slide - view->height()) / 2;
                // The type is spelled out so that both returns of the lambda agree, which its
                // deduced return type requires.
                return std::optional<double>(double(view->y() - rest) / slide);
            }
        }
        return std::optional<double>();
    };
    // A score that is not found becomes -1, which lies outside the tolerance of each of the three
    // checks. The slide takes 500 ms, so the halfway point is checked at 250 with a wider
    // tolerance.
    EXPECT_NEAR(scoreDrop().value_or(-1), 1.0, 0.02);
    scheduler.advance(250);
    EXPECT_NEAR(scoreDrop().value_or(-1), 0.5, 0.05);
    scheduler.advance(250);
    EXPECT_NEAR(scoreDrop().value_or(-1), 0.0, 0.02);
}

TEST_F(RecordingEvaluationTest, EveryPhaseIsGrabbed) {
    auto bar = makeBar();
    scheduler.advance(900);  // the fill is under way
    saveControlGrab(*bar, QStringLiteral("recording_evaluation_ready"));
    scheduler.advance(100);
    ticks(1);
    saveControlGrab(*bar, QStringLiteral("recording_evaluation_recording"));
    ticks(10);
    saveControlGrab(*bar, QStringLiteral("recording_evaluation_evaluating"));
    answer(QStringLiteral(R"({"overall": 92.5})"));
    scheduler.advance(500);  // slid in
    EXPECT_TRUE(saveControlGrab(*bar, QStringLiteral("recording_evaluation_score")));
    // The first bar is removed before the next is made, since the bar's logic is registered by
    // type in a registry common to the process.
    bar.reset();

    auto failing = makeBar();
    recordToTheEnd();
    // No answer is given here; the 30 s limit is what brings up the failed phase.
    scheduler.advance(30000);
    EXPECT_TRUE(saveControlGrab(*failing, QStringLiteral("recording_evaluation_failed")));
}

}  // namespace
