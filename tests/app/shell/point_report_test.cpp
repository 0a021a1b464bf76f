/*
 * Follows an award from MainLogic to the test server and on to the dialog that shows it, and
 * checks the cases where one or both must not happen. Reports and dialogs arrive asynchronously,
 * so each test waits for a request count, an open dialog or idle tasks before it compares. The
 * last test goes through the shell hooks instead and checks how retried papers are divided between
 * awards and task reminders.
 */
#include <gtest/gtest.h>

#include <optional>

#include <QJsonDocument>
#include <QTest>

#include "entity/ai_paper.h"
#include "framework/app_context.h"
#include "lib_base/dialog/base_dialog.h"
#include "new/dialog/dialog_earn_mission_points.h"
#include "new/pages/main/main_logic.h"
#include "new/pages/main/main_shell_hooks.h"
#include "support/controls_grab.h"
#include "support/controls_tap.h"
#include "support/idle_tasks.h"
#include "support/main_shell_fixture.h"

namespace {

const QString kUploadPointPath = QStringLiteral("/zelTestDuxue/student/uploadPoint.do");

AiPaper reportedPaper(double score, std::optional<int64_t> subIndex = 0) {
    AiPaper paper;
    paper.score = score;
    paper.subIndex = subIndex;
    return paper;
}

// A coroutine of its own, so that the pointer and the id are copied into its frame. The list
// itself belongs to the test and must outlive the task.
QCoro::Task<std::optional<JsonValue>> recordedReminder(QList<int64_t>* asked, int64_t detailId) {
    asked->append(detailId);
    co_return JsonValue(nlohmann::ordered_json{{"taskPoint", 3}});
}

// Hands over one paper without a task id and one with id 42. Both live in the coroutine's frame,
// and each call is awaited before the next, so a reference to them stays valid.
QCoro::Task<bool> retryingTwoPapers(MainShellHooks::PaperAction perPaper) {
    AiPaper plain = reportedPaper(88);
    AiPaper forTask = reportedPaper(77);
    forTask.duxueStudentTaskDetailId = 42;
    co_await perPaper(plain);
    co_await perPaper(forTask);
    co_return true;
}

// The award's report on the stand-in and its dialog on the overlay.
class PointReportTest : public MainShellTest {
protected:
    void SetUp() override {
        // The base class goes first, as the logic is built on the shell taken from the application
        // context.
        MainShellTest::SetUp();
        logic = std::make_shared<MainLogic>(appContext().shell(), std::make_shared<MainState>());
    }

    QJsonObject reportBody() const {
        // Without a readable body this gives an empty object, so a missing report shows as an
        // empty text or 0 in the comparisons.
        return QJsonDocument::fromJson(
                   lastRequest(kUploadPointPath).value("body").toString().toUtf8())
            .object();
    }
    // Waits for an exact number of recorded requests. The count never falls while waiting, so a
    // report too many makes the wait time out and fail.
    bool waitForReports(int count) const {
        return QTest::qWaitFor(
            [count] { return server().requests(kUploadPointPath).size() == count; });
    }

    std::shared_ptr<MainLogic> logic;
};

TEST_F(PointReportTest, AReportedAwardShowsItsDialog) {
    // A score of 30.5 with kind 0 is just above the limit and earns two points with source type 4,
    // the values expected below.
    logic->addPointShow(appContext().tasks(), reportedPaper(30.5), 0);
    ASSERT_TRUE(waitForReports(1));
    EXPECT_EQ(lastRequest(kUploadPointPath).value("method").toString(), "POST");
    EXPECT_EQ(reportBody().value("userId").toString(), "123");
    EXPECT_EQ(reportBody().value("sourceType").toInt(), 4);
    ASSERT_TRUE(QTest::qWaitFor([this] { return overlay.openTags().size() == 1; }));
    EXPECT_EQ(overlay.openTags(), QStringList{DialogEarnMissionPoints::kTag});
    auto* body = overlay.overlay->findChild<DialogEarnMissionPoints*>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->points(), 2);
    EXPECT_EQ(body->message(), "完成一次模拟考场测试，获得积分奖励");
    overlay.settle();
    EXPECT_TRUE(saveControlGrab(overlay.window, QStringLiteral("point_dialog")));
}

TEST_F(PointReportTest, TheAcceptButtonClosesTheAwardEvenUnderANewerDialog) {
    logic->addPointShow(appContext().tasks(), reportedPaper(30.5), 0);
    ASSERT_TRUE(QTest::qWaitFor([this] { return overlay.openTags().size() == 1; }));
    overlay.settle();
    // Opened on top of the award, so a button that closed whichever dialog is uppermost would
    // leave the wrong tag behind.
    showDialogKX(new QWidget, DialogOptions{.tag = QStringLiteral("newer")});
    ASSERT_TRUE(QTest::qWaitFor([this] { return overlay.openTags().size() == 2; }));
    overlay.settle();
    ControlsTapper tapper;
    tapper.tap(overlay.overlay->findChild<DialogEarnMissionPoints*>()->acceptButton());
    overlay.settle();
    EXPECT_EQ(overlay.openTags(), QStringList{"newer"});
}

TEST_F(PointReportTest, NoDialogWithoutASuccessfulReportOrWhenNotAsked) {
    struct Case {
        const char* name;
        std::optional<int> serverCode;
        bool showDialog;
    };
    const Case cases[] = {
        {"refused report", 500, true},
        {"silent award", std::nullopt, false},
    };
    int reports = 0;
    for (const Case& c : cases) {
        if (c.serverCode) {
            scriptCode(kUploadPointPath, *c.serverCode);
        }
        logic->addPointShow(appContext().tasks(), reportedPaper(95, 2), 1, c.showDialog);
        // The server's count runs on through the cases, so the expected number grows by one with
        // each report.
        ASSERT_TRUE(waitForReports(++reports)) << c.name;
        // The tasks must be idle before the checks for nothing: an overlay that is merely not yet
        // filled would pass as well.
        ASSERT_TRUE(waitForIdleTasks());
        EXPECT_TRUE(overlay.openTags().isEmpty()) << c.name;
        EXPECT_TRUE(toasts_.isEmpty()) << c.name;
    }
    // A score of 30 is at the limit and earns no award, so the number of requests stays at the two
    // already made.
    logic->addPointShow(appContext().tasks(), reportedPaper(30), 0);
    ASSERT_TRUE(waitForIdleTasks());
    EXPECT_EQ(server().requests(kUploadPointPath).size(), reports) << "no award, no report";
}

TEST_F(PointReportTest, TheRetryAwardsPlainPapersSilentlyAndRemindsForTaskPapers) {
    QList<int64_t> reminded;
    MainShellHooks& hooks = mainShellHooks();
    hooks.retryFailedMachinePapers = &retryingTwoPapers;
    // The lambda is no coroutine itself; it passes its captured list on to one, so the task
    // doesn't depend on the lambda's own captures.
    hooks.taskCompletionReminder = [&reminded](int64_t detailId, int, double) {
        return recordedReminder(&reminded, detailId);
    };
    // The hooks have to be in place by now, since loading the home data is what runs the retry.
    QCoro::waitFor(logic->loadMachineHomeData());
    // Two papers were retried but one report arrives: the plain paper earns the award, and the one
    // with task id 42 goes to the reminder.
    ASSERT_TRUE(waitForReports(1));
    EXPECT_EQ(reportBody().value("sourceType").toInt(), 4);
    EXPECT_EQ(reminded, QList<int64_t>{42});
    ASSERT_TRUE(waitForIdleTasks());
    EXPECT_TRUE(overlay.openTags().isEmpty());
}

}  // namespace
