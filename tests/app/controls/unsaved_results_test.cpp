/*
 * Exercises a holder that keeps results which could not be saved and tries each again on its own
 * growing delay, and the presenter that tells the learner about it. hold() announces the result
 * and schedules the first attempt; a failure or a throw schedules a later one, and success removes
 * the result and announces it as saved. The rig runs this on a hand-driven clock, so an hour
 * passes in one advance() and scripts note when their attempts ran. The last test checks the real
 * dialog and toast.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <vector>

#include <QCoroTask>
#include <QCoroTimer>
#include <QLayout>
#include <QTest>

#include "framework/task_set.h"
#include "framework/ui_presenter.h"
#include "http/network_session.h"
#include "lib_base/dialog_builder/base_dialog_desktop_builder.h"
#include "lib_base/widgets/text_view.h"
#include "service/unsaved_results.h"
#include "support/controls_grab.h"
#include "support/dialog_overlay_fixture.h"
#include "support/manual_delay_scheduler.h"
#include "support/test_app_context.h"
#include "widget/dialog/unsaved_results_dialogs.h"

namespace {

using namespace std::chrono_literals;
using std::chrono::milliseconds;

enum class UnsavedOutcome { fails, throws, succeeds };

// Records what the learner would be told.
class UnsavedResultsRecordingPresenter : public UnsavedResultsPresenter {
public:
    void showHeld(const QString& label) override { held.append(label); }
    void showSaved(const QString& label) override { saved.append(label); }

    QStringList held;
    QStringList saved;
};

// The outcomes an attempt gives in turn (the last one repeats) and when it ran.
struct UnsavedResultsScript {
    // Set by UnsavedResultsRig::scripted(); an attempt reads the time through it, so a script has
    // to pass through there before it can run.
    const ManualDelayScheduler* clock = nullptr;
    // Must hold at least one outcome before the first attempt, because the attempt takes size() -
    // 1 as its last index.
    std::vector<UnsavedOutcome> outcomes;
    std::vector<milliseconds> ranAt;
};

QCoro::Task<bool> unsavedScriptedAttempt(UnsavedResultsScript* script) {
    // The number of earlier runs picks the outcome, so it is read before this run is added. With
    // two outcomes, the first three runs use index 0, 1 and 1.
    const size_t turn = std::min(script->ranAt.size(), script->outcomes.size() - 1);
    script->ranAt.push_back(script->clock->now());
    if (script->outcomes[turn] == UnsavedOutcome::throws) {
        // Thrown inside a coroutine, the exception is kept in the task and comes out where the
        // task is awaited, so it is the holder that has to deal with it.
        throw std::runtime_error("disk full");
    }
    co_return script->outcomes[turn] == UnsavedOutcome::succeeds;
}

// Fails after waiting for the event loop, so the holder can end while it is under way.
QCoro::Task<bool> unsavedSlowFailingAttempt(int* ran) {
    // Counted before the wait, so a test can see that the attempt has begun while it is still
    // suspended.
    ++*ran;
    co_await QCoro::sleepFor(1ms);
    co_return false;
}

// A holder on a hand-driven clock.
struct UnsavedResultsRig {
    UnsavedResults::Attempt scripted(UnsavedResultsScript& script) {
        script.clock = &scheduler;
        // This lambda is not a coroutine itself: it passes a pointer that the coroutine copies
        // into its own frame, so no capture is needed after the lambda is gone. The script is held
        // by reference and has to outlive the attempts.
        return [&script] { return unsavedScriptedAttempt(&script); };
    }

    ManualDelayScheduler scheduler;
    TaskSet tasks;
    std::shared_ptr<UnsavedResultsRecordingPresenter> presenter =
        std::make_shared<UnsavedResultsRecordingPresenter>();
    // Built from the members above and declared after them, so it is also destroyed before the
    // scheduler and the task set it refers to.
    std::unique_ptr<UnsavedResults> results =
        std::make_unique<UnsavedResults>(scheduler, tasks, presenter);
};

// The expected seconds are running totals. The waits 30, 60, 120 and 240 add up to 30, 90, 210 and
// 450; the next doubling would be 480, so the cap of 300 applies and gives 750, 1050 and 1350.
TEST(UnsavedResultsTest, ARetryComesThirtySecondsLaterThenTwiceAsLateUpToFiveMinutes) {
    using O = UnsavedOutcome;
    const struct {
        const char* name;
        std::vector<UnsavedOutcome> outcomes;
        std::vector<int> secondsRun;
    } cases[] = {
        {"saved at the first retry", {O::succeeds}, {30}},
        {"saved at the third", {O::fails, O::fails, O::succeeds}, {30, 90, 210}},
        {"a throw counts as a failure", {O::throws, O::succeeds}, {30, 90}},
        {"the wait stops growing at five minutes",
         {O::fails, O::fails, O::fails, O::fails, O::fails, O::fails, O::succeeds},
         {30, 90, 210, 450, 750, 1050, 1350}},
    };
    for (const auto& c : cases) {
        UnsavedResultsRig rig;
        UnsavedResultsScript script;
        script.outcomes = c.outcomes;
        rig.results->hold(QStringLiteral("模拟考试"), rig.scripted(script));
        EXPECT_TRUE(rig.results->hasPending()) << c.name;
        EXPECT_EQ(rig.presenter->held, QStringList{"模拟考试"}) << c.name;

        // This one step has to run retries that are themselves scheduled during it. It also goes
        // far past the last expected run at 1350 seconds, so an attempt made after the success
        // would show up.
        rig.scheduler.advance(3600s);

        std::vector<int> seconds;
        for (const milliseconds at : script.ranAt) {
            seconds.push_back(static_cast<int>(at.count() / 1000));
        }
        EXPECT_EQ(seconds, c.secondsRun) << c.name;
        EXPECT_FALSE(rig.results->hasPending()) << c.name;
        EXPECT_EQ(rig.presenter->saved, QStringList{"模拟考试"}) << c.name;
    }
}

TEST(UnsavedResultsTest, AResultLeavesOnlyWithItsOwnSuccess) {
    UnsavedResultsRig rig;
    UnsavedResultsScript exam;
    exam.outcomes = {UnsavedOutcome::fails, UnsavedOutcome::succeeds};
    UnsavedResultsScript training;
    training.outcomes = {UnsavedOutcome::fails};
    rig.results->hold(QStringLiteral("模拟考试"), rig.scripted(exam));
    // Shifts the second result by ten seconds, so each has its own schedule: the exam runs at 30
    // and 90, the training at 40 and 100.
    rig.scheduler.advance(10s);
    rig.results->hold(QStringLiteral("基础训练"), rig.scripted(training));

    // Brings the clock to exactly 90 seconds. The exam's second attempt is due and succeeds, while
    // the training has run once and waits for 100.
    rig.scheduler.advance(80s);

    EXPECT_EQ(rig.presenter->saved, QStringList{"模拟考试"});
    EXPECT_TRUE(rig.results->hasPending());
    EXPECT_EQ(training.ranAt, (std::vector<milliseconds>{40s}));
    // The training keeps failing, so it stays held and is tried again and again; the exam must not
    // run a third time.
    rig.scheduler.advance(3600s);
    EXPECT_TRUE(rig.results->hasPending());
    EXPECT_EQ(exam.ranAt.size(), 2u);
    EXPECT_GT(training.ranAt.size(), 5u);
}

// Replaces the session of the test context, which changes who counts as signed in from this point
// on, also for results that are already held.
void unsavedSignIn(const char* userId) {
    auto session = std::make_shared<FixedNetworkSession>();
    session->setUserId(QString::fromLatin1(userId));
    TestAppContext::current().useNetworkSession(std::move(session));
}

// Written and sent as the learner's own: never with another learner's credentials.
TEST(UnsavedResultsTest, AHeldResultIsTriedOnlyInItsOwnLearnersSession) {
    unsavedSignIn("learner-a");
    UnsavedResultsRig rig;
    UnsavedResultsScript script;
    script.outcomes = {UnsavedOutcome::succeeds};
    rig.results->hold(QStringLiteral("基础训练"), rig.scripted(script));

    unsavedSignIn("learner-b");
    // Far more than the first wait passes under the other learner. The attempt does not run, and
    // the result is neither dropped nor reported as saved.
    rig.scheduler.advance(3600s);
    EXPECT_TRUE(script.ranAt.empty());
    EXPECT_TRUE(rig.results->hasPending());

    unsavedSignIn("learner-a");
    // The hour under the other learner has not used the result up: back in the first session it
    // runs once, succeeds and leaves.
    rig.scheduler.advance(3600s);
    EXPECT_EQ(script.ranAt.size(), 1u);
    EXPECT_FALSE(rig.results->hasPending());
}

TEST(UnsavedResultsTest, AHolderThatEndsStopsItsRetries) {
    // Before the retry is due.
    {
        UnsavedResultsRig rig;
        UnsavedResultsScript script;
        script.outcomes = {UnsavedOutcome::succeeds};
        rig.results->hold(QStringLiteral("模拟考试"), rig.scripted(script));
        rig.results.reset();
        rig.scheduler.advance(3600s);
        EXPECT_TRUE(script.ranAt.empty());
    }
    // While an attempt is under way: its end touches nothing and schedules nothing.
    {
        UnsavedResultsRig rig;
        int ran = 0;
        rig.results->hold(QStringLiteral("模拟考试"),
                          [&ran] { return unsavedSlowFailingAttempt(&ran); });
        // The attempt starts at 30 seconds and then waits on a real one-millisecond timer, which
        // the manual clock does not move. It is therefore still suspended when the holder is
        // destroyed.
        rig.scheduler.advance(30s);
        ASSERT_EQ(ran, 1);
        rig.results.reset();
        // The task set outlives the holder and still owns the attempt, so its count tells when the
        // coroutine has ended. Advancing before that would miss a retry scheduled at its end.
        ASSERT_TRUE(QTest::qWaitFor([&rig] { return rig.tasks.running() == 0; }));
        rig.scheduler.advance(3600s);
        EXPECT_EQ(ran, 1);
        EXPECT_TRUE(rig.presenter->saved.isEmpty());
    }
}

// Records the toasts.
class UnsavedResultsToastRecorder : public UiPresenter {
public:
    // Installs itself for its own lifetime, so no other presenter may be needed while one exists;
    // the destructor leaves none installed.
    UnsavedResultsToastRecorder() { setUiPresenter(this); }
    ~UnsavedResultsToastRecorder() override { setUiPresenter(nullptr); }
    void toast(const QString& message, int, double) override { toasts.append(message); }
    void showLoading() override {}
    void dismissLoading() override {}

    QStringList toasts;
};

TEST(UnsavedResultsDialogTest, AHeldResultIsShownInADialogAndASavedOneInAToast) {
    OverlayWindow w;
    DialogUnsavedResultsPresenter presenter;
    presenter.showHeld(QStringLiteral("模拟考试"));
    w.settleShows();

    ASSERT_EQ(w.openTags(), QStringList{kUnsavedResultHeldDialogTag});
    auto* dialog = w.overlay->findChild<BaseDialogDesktopBuilder*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->options().title, "成绩尚未保存");
    QString shown;
    // The message may be spread over several text views. Joining their texts lets the check look
    // for phrases without depending on which view holds them.
    for (const TextView* text : dialog->content()->findChildren<TextView*>()) {
        shown += text->span().text;
    }
    for (const char* part : {"模拟考试", "自动重试", "磁盘空间", "网络"}) {
        EXPECT_TRUE(shown.contains(QString::fromUtf8(part))) << part;
    }
    EXPECT_TRUE(saveControlGrab(w.window, QStringLiteral("unsaved_result_held")));
    // The second item of the content layout is the button that acknowledges the message; clicking
    // it must close the dialog.
    QWidget* known = dialog->content()->layout()->itemAt(1)->widget();
    QTest::mouseClick(known, Qt::LeftButton);
    w.settle();
    EXPECT_TRUE(w.openTags().isEmpty());

    UnsavedResultsToastRecorder toasts;
    presenter.showSaved(QStringLiteral("模拟考试"));
    EXPECT_EQ(toasts.toasts, QStringList{"模拟考试的成绩已保存"});
}

}  // namespace
