#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>

#include <nlohmann/json.hpp>

#include "common/provider/app_providers.h"
#include "config/size_extension.h"
#include "framework/app_context.h"
#include "framework/event_bus_util.h"
#include "framework/global_providers.h"
#include "lib_base/dialog/base_dialog.h"
#include "mock_exam/machine_result/machine_result_desktop_shell_fake.h"
#include "mock_exam/machine_result/machine_result_fixture.h"
#include "new/dialog/dialog_earn_mission_points.h"
#include "new/pages/main/main_shell_hooks.h"
#include "page/exam/machine_exam/machine_result/machine_result_desktop_page_state.h"
#include "page/exam/machine_exam/machine_result/machine_result_desktop_shell.h"
#include "page/exam/machine_exam/mock_exam_services.h"
#include "page/windows/mine/mine_comment_card.h"
#include "page/windows/mine/user_popup_content.h"
#include "support/audio_test_fakes.h"
#include "support/controls_grab.h"
#include "support/controls_tap.h"
#include "support/dialog_overlay_fixture.h"
#include "support/http_test_fixture.h"
#include "support/provider_container.h"
#include "utils/file_utils.h"
#include "widget/dialog/desktop_dialog/task_completion_reminder.h"
#include "widget/text/custom_text.h"
#include "widget/user_info_popup.h"

namespace {

// Parses strictly: malformed text throws, so a typing error in a case fails the test instead of
// passing as "no answer".
JsonValue reminderAnswer(const char* text) {
    return JsonValue(nlohmann::ordered_json::parse(text));
}

// The result page inside a window with a dialog overlay, its shell a recording fake and its
// time the fake media clock.
class MachineResultDesktopStartTest : public MachineResultFixture {
protected:
    // The base fixture goes first. The shell then shares the fake media clock, so a delayed
    // comment arrives when a test advances that clock, not after real seconds.
    void SetUp() override {
        MachineResultFixture::SetUp();
        FileUtils::initFileLocalPath();
        shell->scheduler = &media.scheduler;
    }
    // The order matters. The popup and the page go first, then the clock runs far enough to
    // release delays still pending, such as the 3000 ms comment, and then the tasks they wake are
    // waited for. Taking the base down earlier would leave coroutines resuming into a fixture that
    // is already dismantled.
    void TearDown() override {
        UserInfoPopup::hide();
        page_.reset();
        media.scheduler.advance(5000);
        ASSERT_TRUE(QTest::qWaitFor([] { return appContext().tasks().running() == 0; }, 10000));
        MachineResultFixture::TearDown();
    }

    MachineResultDesktopPageState& openPage(std::optional<bool> isFromTest,
                                            std::optional<int64_t> taskId,
                                            const AiPaper& exam = paper()) {
        // The new page is constructed before the assignment destroys an old one, so looping tests
        // call closePage first to keep two pages from overlapping.
        page_ = std::make_unique<MachineResultDesktopPageState>(
            MachineResultDesktopPageState::Args{exam, isFromTest, taskId}, shell,
            installedMockExamServices(), media.environment(), &overlay.window);
        page_->setGeometry(overlay.window.rect());
        page_->show();
        // The page becomes visible after the overlay exists, so the overlay is raised again;
        // otherwise the page could cover the dialogs.
        overlay.overlay->raise();
        return *page_;
    }
    // Waits for the start-up to run through, then shows the fixture's analysis.
    MachineResultDesktopPageState& openLoaded(std::optional<bool> isFromTest,
                                              std::optional<int64_t> taskId) {
        MachineResultDesktopPageState& page = openPage(isFromTest, taskId);
        // "leave exam" serves as the sign that start-up has come through. An entry left by an
        // earlier round would satisfy the wait at once, which is why the loops over reminder
        // answers clear `calls` first. The check is non-fatal because a fatal one cannot be used
        // in a function that returns a value.
        EXPECT_TRUE(QTest::qWaitFor(
            [this] { return shell->calls.contains(QStringLiteral("leave exam")); }, 10000));
        resultNotifier().setState(model());
        QCoreApplication::processEvents();
        return page;
    }
    void closePage() {
        page_.reset();
        QCoreApplication::processEvents();
    }
    // Waits for an exact number of open dialogs, so one left from a previous round would spoil the
    // count. The shows are settled even after a timeout, and the result tells the caller which it
    // was.
    bool waitForDialogs(int count) {
        const bool reached =
            QTest::qWaitFor([&] { return overlay.openTags().size() == count; }, 5000);
        overlay.settleShows();
        return reached;
    }

    OverlayWindow overlay{QSize(1229, 768)};
    FakeMediaSetup media;
    std::shared_ptr<RecordingResultShell> shell = std::make_shared<RecordingResultShell>();
    ControlsTapper tapper;

private:
    // Declared last, so it is destroyed before the overlay window it was given, the media fakes
    // and the shell.
    std::unique_ptr<MachineResultDesktopPageState> page_;
};

TEST_F(MachineResultDesktopStartTest, OnlyATaskExamTellsTheTaskListsToReload) {
    QList<EventUpTask> heard;
    EventSubscription subscription = EventBusUtil::getInstance().on<EventUpTask>(
        [&heard](const EventUpTask& event) { heard << event; });
    openPage(true, std::nullopt);
    // Gives anything posted by the opening a turn, so the empty list below shows that no event was
    // sent, not that it was still queued.
    QCoreApplication::processEvents();
    EXPECT_TRUE(heard.isEmpty());
    closePage();

    openPage(true, 42);
    // Waits for the first event, then demands exactly one, so a second event that has arrived by
    // then fails the test.
    ASSERT_TRUE(QTest::qWaitFor([&heard] { return !heard.isEmpty(); }, 5000));
    ASSERT_EQ(heard.size(), 1);
    EXPECT_EQ(heard.front().taskId, 42);
    EXPECT_EQ(heard.front().score, 87.5);
}

TEST_F(MachineResultDesktopStartTest, TheTaskAnswerDecidesBetweenPointsAndTheReminder) {
    // Equal counts with studentTaskComplete 1 lead to the points dialog, with 0 to the reminder.
    // Doing 3 tests where 2 were asked leads to the reminder even though the task is complete. The
    // retry button comes with a missed target or with more tests than asked. An answer that is no
    // map, or none at all, opens nothing.
    const struct {
        const char* name;
        // Empty means that the service gave no answer, which is a different case from an answer of
        // the wrong shape such as "[1, 2]".
        std::optional<const char*> answer;
        QString tag;
        int points;
        // Chooses the expected headline and picture of the reminder; rows that end in the points
        // dialog or in no dialog do not use it.
        bool reached;
        bool retry;
    } cases[] = {
        {"task_complete",
         R"({"scoreReachesTarget": true, "targetCount": 3, "completeCount": 3,
             "studentTaskComplete": 1, "taskPoint": 5, "detailTitle": "模拟考试",
             "targetScore": 80})",
         DialogEarnMissionPoints::kTag, 5, true, false},
        {"target_met",
         R"({"scoreReachesTarget": true, "targetCount": 3, "completeCount": 3,
             "studentTaskComplete": 0, "taskPoint": 5, "detailTitle": "模拟考试",
             "targetScore": 80})",
         TaskReminderDialog::kTag, 0, true, false},
        {"below_target",
         R"({"scoreReachesTarget": false, "targetCount": 3, "completeCount": 1,
             "studentTaskComplete": 0, "taskPoint": 5, "detailTitle": "模拟考试",
             "targetScore": 90})",
         TaskReminderDialog::kTag, 0, false, true},
        // More tests done than asked for: this page still reminds, with both buttons.
        {"more_than_asked",
         R"({"scoreReachesTarget": true, "targetCount": 2, "completeCount": 3,
             "studentTaskComplete": 1, "taskPoint": 5, "detailTitle": "模拟考试",
             "targetScore": 80})",
         TaskReminderDialog::kTag, 0, true, true},
        // A count sent as text agrees with the same number.
        {"text_count_complete",
         R"({"scoreReachesTarget": true, "targetCount": "3", "completeCount": 3,
             "studentTaskComplete": 1, "taskPoint": 4})",
         DialogEarnMissionPoints::kTag, 4, true, false},
        {"text_count_met",
         R"({"scoreReachesTarget": true, "targetCount": "3", "completeCount": 3,
             "studentTaskComplete": 0})",
         TaskReminderDialog::kTag, 0, true, false},
        // Complete, but points that are no whole number: no dialog at all.
        {"text_points", R"({"scoreReachesTarget": true, "targetCount": 3, "completeCount": 3,
             "studentTaskComplete": 1, "taskPoint": "5"})",
         QString(), 0, true, false},
        {"not_a_map", "[1, 2]", QString(), 0, false, false},
        {"no_answer", std::nullopt, QString(), 0, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        shell->calls.clear();
        // The reply stays on the shell between rounds, so without the reset the "no_answer" row
        // would reuse the array of the row before it.
        shell->reminderReply.reset();
        if (c.answer) {
            shell->reminderReply = reminderAnswer(*c.answer);
        }
        openLoaded(true, 7);
        // The reminder must be the first thing asked of the shell. value(0) gives an empty string
        // when nothing was recorded, so the check fails cleanly instead of reading past the end.
        ASSERT_EQ(shell->calls.value(0), QStringLiteral("remind 7 0 87.5"));
        if (c.tag.isEmpty()) {
            // The absence of a dialog cannot be waited for, so an unwanted one gets a short real
            // delay in which to appear. This branch closes the page itself because `continue`
            // skips the end of the loop.
            QTest::qWait(50);
            overlay.settleShows();
            EXPECT_TRUE(overlay.openTags().isEmpty());
            closePage();
            continue;
        }
        ASSERT_TRUE(waitForDialogs(1));
        EXPECT_EQ(overlay.openTags(), QStringList{c.tag});
        if (c.tag == DialogEarnMissionPoints::kTag) {
            auto* award = overlay.overlay->findChild<DialogEarnMissionPoints*>();
            ASSERT_NE(award, nullptr);
            EXPECT_EQ(award->points(), c.points);
            EXPECT_EQ(award->message(), QStringLiteral("完成任务，获得积分奖励"));
        } else {
            auto* reminder = overlay.overlay->findChild<TaskReminderDialog*>();
            ASSERT_NE(reminder, nullptr);
            EXPECT_EQ(reminder->headline(), c.reached ? QStringLiteral("恭喜你，任务达标")
                                                      : QStringLiteral("很遗憾，分数未达标"));
            EXPECT_EQ(reminder->picture(),
                      c.reached
                          ? QStringLiteral("assets/image/windows/cooperation_ic_accomplish@2x.png")
                          : QStringLiteral("assets/image/windows/cooperation_ic_failure@2x.png"));
            ASSERT_NE(reminder->okButton(), nullptr);
            // A reminder without a retry option has no such button at all, so a null pointer is
            // the expected result and not a hidden widget.
            EXPECT_EQ(reminder->retryButton() != nullptr, c.retry);
        }
        EXPECT_TRUE(saveControlGrab(overlay.window, QStringLiteral("result_reminder_") + c.name));
        // The dialog sits on the overlay, outside the page, so it is dismissed and settled before
        // the page closes. The next round then starts with no open tags.
        dismissDialog(c.tag);
        overlay.settle();
        closePage();
    }
}

// The line prints values without normalising them: 85.5 keeps its fraction, 80 gains none, and the
// text "3" appears without quotes. Missing fields leave empty places in the sentence, and an empty
// object is still a readable reply.
TEST_F(MachineResultDesktopStartTest, TheProgressLineShowsTheValuesAsTheServiceSentThem) {
    const struct {
        const char* answer;
        const char* progress;
    } cases[] = {
        {R"({"detailTitle": "第一周模考", "targetScore": 85.5, "targetCount": "3",
             "completeCount": 1})",
         "进度：第一周模考，85.5分。需完成3次，当前完成1次"},
        {R"({"detailTitle": "模考", "targetScore": 80, "targetCount": 2, "completeCount": 3})",
         "进度：模考，80分。需完成2次，当前完成3次"},
        {R"({})", "进度：，分。需完成次，当前完成次"},
    };
    for (const auto& c : cases) {
        const std::optional<TaskReminderReply> reply =
            TaskReminderReply::read(nlohmann::ordered_json::parse(c.answer));
        ASSERT_TRUE(reply.has_value());
        EXPECT_EQ(reply->progressText, QString::fromUtf8(c.progress)) << c.answer;
    }
    // Counting is stricter than printing: the value must be a whole number, given as a number or
    // as text. " 4 " is trimmed to 4 and "3.0" gives 3, while 3.5, a non-numeric word, null and
    // true all give 0. A result of 0 can therefore also mean unreadable.
    const struct {
        const char* value;
        int64_t count;
    } counts[] = {{"3", 3},        {R"("3")", 3}, {R"(" 4 ")", 4}, {R"("三")", 0}, {"3.0", 3},
                  {R"("3.0")", 3}, {"3.5", 0},    {"null", 0},     {"true", 0}};
    for (const auto& c : counts) {
        EXPECT_EQ(TaskReminderReply::count(nlohmann::ordered_json::parse(c.value)), c.count)
            << c.value;
    }
}

// The first row has the same counts, 3 done of 2 asked, that make the result page show a reminder;
// under basicTraining it must open nothing. The other rows mix text and number counts to show that
// "3" and 3 compare as equal here too.
TEST_F(MachineResultDesktopStartTest, TheBasicTrainingPageSaysNothingWhenMoreTestsThanAsked) {
    const struct {
        const char* answer;
        QStringList tags;
        bool retry;
    } cases[] = {
        {R"({"scoreReachesTarget": true, "targetCount": 2, "completeCount": 3,
             "studentTaskComplete": 1, "taskPoint": 5})",
         {},
         false},
        {R"({"scoreReachesTarget": true, "targetCount": "3", "completeCount": 3,
             "studentTaskComplete": 1, "taskPoint": 5})",
         {DialogEarnMissionPoints::kTag},
         false},
        {R"({"scoreReachesTarget": true, "targetCount": 3, "completeCount": "3",
             "studentTaskComplete": 0})",
         {TaskReminderDialog::kTag},
         false},
        {R"({"scoreReachesTarget": false, "targetCount": 3, "completeCount": 2,
             "studentTaskComplete": 0})",
         {TaskReminderDialog::kTag},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        QList<double> scores;
        TaskReminderHooks hooks;
        // A coroutine lambda keeps its captures in the closure, not in the coroutine's own frame.
        // `hooks`, `scores` and `c` all live past the waitFor below, so the references stay valid
        // while the request runs.
        hooks.request = [&c, &scores](int64_t, int,
                                      double score) -> QCoro::Task<std::optional<JsonValue>> {
            scores << score;
            co_return reminderAnswer(c.answer);
        };
        // Runs the whole request to its end before returning; the score must reach the hook
        // unchanged.
        QCoro::waitFor(taskCompletionReminder(9, 66.5, TaskReminderPage::basicTraining, hooks));
        EXPECT_EQ(scores, QList<double>{66.5});
        if (c.tags.isEmpty()) {
            overlay.settleShows();
            EXPECT_TRUE(overlay.openTags().isEmpty());
            continue;
        }
        ASSERT_TRUE(waitForDialogs(1));
        EXPECT_EQ(overlay.openTags(), c.tags);
        // The points dialog is of another type, so for that row nothing is found and the retry
        // flag is not checked.
        if (auto* reminder = overlay.overlay->findChild<TaskReminderDialog*>()) {
            EXPECT_EQ(reminder->retryButton() != nullptr, c.retry);
        }
        dismissDialog(c.tags.front());
        overlay.settle();
    }
}

TEST_F(MachineResultDesktopStartTest, TestAgainGoesBackOnePageAndGotItOnlyCloses) {
    // A missed target is used because that reminder has both buttons, so either tap has something
    // to hit. The reply is set once and serves both rounds.
    shell->reminderReply = reminderAnswer(R"({"scoreReachesTarget": false, "targetCount": 3,
        "completeCount": 1, "studentTaskComplete": 0})");
    for (const bool again : {false, true}) {
        SCOPED_TRACE(again);
        shell->calls.clear();
        openLoaded(true, 7);
        ASSERT_TRUE(waitForDialogs(1));
        auto* reminder = overlay.overlay->findChild<TaskReminderDialog*>();
        ASSERT_NE(reminder, nullptr);
        tapper.tap(again ? reminder->retryButton() : reminder->okButton());
        overlay.settleShows();
        EXPECT_TRUE(overlay.openTags().isEmpty());
        // Both buttons close the dialog; what tells them apart is whether the shell was asked to
        // go back one page.
        EXPECT_EQ(shell->calls.contains(QStringLiteral("back 1")), again);
        closePage();
    }
}

TEST_F(MachineResultDesktopStartTest, ACommentThatComesLateBringsTheButtonTheGapsAndThePopup) {
    shell->commentReply = reminderAnswer(
        R"({"commentTitle": "朗读点评", "commentContent": "后鼻音还要多练，注意语调。",
            "adminName": "王老师", "createTime": 1765000000, "newComment": 1})");
    // The fake clock stands still until it is advanced, so openLoaded returning at all shows that
    // start-up does not wait for the comment.
    shell->commentDelayMs = 3000;
    MachineResultDesktopPageState& page = openLoaded(std::nullopt, std::nullopt);
    ASSERT_EQ(page.commentGaps().size(), 2);
    for (QWidget* gap : page.commentGaps()) {
        // The gaps exist from the start and are only hidden. isHidden looks at the widget's own
        // state, so a parent that is not shown cannot make this pass by accident.
        EXPECT_TRUE(gap->isHidden());
    }
    ASSERT_NE(page.floatButton(), nullptr);
    EXPECT_FALSE(page.floatButton()->isVisible());

    media.scheduler.advance(3000);
    // Advancing the clock ends the delay, but the page may need turns of the event loop before it
    // takes up the answer.
    ASSERT_TRUE(QTest::qWaitFor([&page] { return page.showsCommentButton(); }, 5000));
    EXPECT_TRUE(page.floatButton()->isVisible());
    for (QWidget* gap : page.commentGaps()) {
        EXPECT_FALSE(gap->isHidden());
        EXPECT_EQ(gap->height(), qRound(SizeExtension::setWidth(50)));
    }

    page.showCommentPopup();
    QCoreApplication::processEvents();
    ASSERT_TRUE(UserInfoPopup::isShown());
    auto* content = UserInfoPopup::panel()->findChild<_UserPopupContent*>();
    ASSERT_NE(content, nullptr);
    EXPECT_EQ(content->card()->adminText()->displayedText(), QStringLiteral("王老师"));
    // Above the button: its bottom 20 over the button's top, its left 30 left of the button's.
    QWidget* button = page.floatButton();
    // Button and panel may have different parents, so both are mapped into the window's
    // coordinates before they are compared.
    const QRect buttonRect(button->mapTo(&overlay.window, QPoint()), button->size());
    const QRect panelRect(UserInfoPopup::panel()->mapTo(&overlay.window, QPoint()),
                          UserInfoPopup::panel()->size());
    // QRect::bottom() is the last row inside the rectangle, one less than top plus height: a panel
    // at 100 with height 50 gives 149. The added 1 yields the real edge, so the gap is exactly the
    // scaled 20.
    EXPECT_EQ(panelRect.bottom() + 1, buttonRect.top() - qRound(SizeExtension::setWidth(20)));
    EXPECT_EQ(panelRect.left(), buttonRect.left() - qRound(SizeExtension::setWidth(30)));
    EXPECT_TRUE(saveControlGrab(overlay.window, QStringLiteral("result_comment_popup")));
}

TEST_F(MachineResultDesktopStartTest, OpeningAndClosingTwiceLeavesTheResultsEmpty) {
    for (int round = 0; round < 2; ++round) {
        openLoaded(true, std::nullopt);
        // Makes sure there was something to clear; without loaded data the emptiness checks after
        // closing would prove nothing.
        ASSERT_FALSE(globalProvider().read(machineResultProvider).wordPins->empty());
        closePage();
        // The second's rebuild of a closed page does nothing.
        media.scheduler.advance(1000);
        // Read again after closing, because the model lives in the shared container and outlasts
        // the page. The second round shows that reopening works from that emptied state.
        const MachineResultModel& after = globalProvider().read(machineResultProvider);
        EXPECT_TRUE(after.wordPins->empty()) << round;
        EXPECT_TRUE(after.currentTestSpots.empty()) << round;
        EXPECT_FALSE(after.dataLoaded) << round;
    }
}

// The main window's shell asks the task services on the stand-in.
class MachineResultDesktopShellTest : public HttpStandinTest {
protected:
    void SetUp() override {
        HttpStandinTest::SetUp();
        installProviderContainer();
    }

    // Wraps the data in the service's usual envelope with code 200, so the tests state just the
    // part that the shell hands back.
    static void scriptData(const QString& path, const nlohmann::ordered_json& data) {
        const nlohmann::ordered_json reply = {{"code", 200}, {"msg", "ok"}, {"data", data}};
        server().script(StandinServer::Script(path).body(QByteArray::fromStdString(reply.dump())));
    }

    // Created with the fixture object, before SetUp has installed the provider container; the
    // calls made on it come afterwards.
    std::shared_ptr<MachineResultDesktopShell> shell = desktopMachineResultShell();
};

TEST_F(MachineResultDesktopShellTest, TheReminderAsksForTheTaskItemWithTheScoreAndNoProgress) {
    const QString path = QStringLiteral("/zelTestDuxue/task/taskCompletionReminder");
    scriptData(path, {{"scoreReachesTarget", true}, {"targetCount", "3"}});
    const std::optional<JsonValue> answer =
        QCoro::waitFor(shell->taskCompletionReminder(42, 0, 87.5));
    ASSERT_TRUE(answer.has_value());
    // The count was sent as text and must still be text here: the shell passes the data on and
    // leaves its interpretation to the reader.
    EXPECT_EQ(answer->json().value("targetCount", std::string()), "3");
    const QUrlQuery query = queryOf(lastRequest(path));
    EXPECT_EQ(query.queryItemValue("studentTaskDetailId"), "42");
    EXPECT_EQ(query.queryItemValue("score"), "87.5");
    EXPECT_EQ(query.queryItemValue("progressRate"), "0");

    // A server error comes back as an empty optional, the same "no answer" the page handles by
    // showing no dialog, and the user sees no toast.
    server().script(StandinServer::Script(path).status(500));
    EXPECT_FALSE(QCoro::waitFor(shell->taskCompletionReminder(42, 0, 87.5)).has_value());
    EXPECT_TRUE(toasts_.isEmpty());
}

TEST_F(MachineResultDesktopShellTest, TheCommentOfAScoreIsAskedByItsScoreIdAndReadAsItComes) {
    const QString path = QStringLiteral("/nuvoPay/zelTestDuxueScoreCommentPC.do");
    scriptData(path, {{"commentTitle", "朗读点评"}, {"adminName", "王老师"}});
    const std::optional<JsonValue> answer = QCoro::waitFor(shell->taskSingleComment("p9", 1));
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(TaskDetailComment::fromJson(answer->json()).adminName, QStringLiteral("王老师"));
    const QUrlQuery query = queryOf(lastRequest(path));
    EXPECT_EQ(query.queryItemValue("userId"), "123");
    EXPECT_EQ(query.queryItemValue("scoreId"), "p9");
    for (const char* empty : {"wordsScoreWid", "bcScoreId", "taskId"}) {
        // Presence is checked apart from emptiness because queryItemValue also returns an empty
        // string for a key that is absent. These keys have to be sent, with no value.
        EXPECT_TRUE(query.hasQueryItem(empty)) << empty;
        EXPECT_TRUE(query.queryItemValue(empty).isEmpty()) << empty;
    }
}

TEST_F(MachineResultDesktopShellTest, TheHomeRefreshStartsBothLoadsWithoutWaitingForEither) {
    FakeMediaScheduler clock;
    QStringList started;
    MainShellHooks& hooks = mainShellHooks();
    // The first load suspends on the fake clock, so it stays unfinished until the test advances
    // the time and can show whether the second one waits for it.
    hooks.getExamScore = [&clock, &started]() -> QCoro::Task<void> {
        started << QStringLiteral("exam score");
        co_await mediaDelay(clock, 1000, nullptr);
        started << QStringLiteral("exam score done");
    };
    hooks.sortCompareCourse = [&started]() -> QCoro::Task<void> {
        started << QStringLiteral("sort");
        co_return;
    };
    shell->refreshHome();
    // Both loads have started and the first is still suspended. Had refreshHome awaited it, "sort"
    // would be missing here.
    EXPECT_EQ(started, (QStringList{"exam score", "sort"}));
    clock.advance(1000);
    // The suspended load refers to `clock` and `started`, both locals of this test, so it has to
    // finish before the test returns.
    ASSERT_TRUE(QTest::qWaitFor([] { return appContext().tasks().running() == 0; }, 5000));
    EXPECT_EQ(started.last(), QStringLiteral("exam score done"));
}

}  // namespace
