#include <memory>

#include <QDateTime>
#include <QTest>

#include <gtest/gtest.h>

#include "framework/app_context.h"
#include "new/dialog/dialog_details_task_review.h"
#include "support/controls_grab.h"
#include "support/http_test_fixture.h"
#include "support/idle_tasks.h"
#include "support/standin_paths.h"

namespace {

class TaskReviewDialogTest : public HttpStandinTest {
protected:
    // The player callback records the address and returns an empty widget, so no sound is loaded.
    // It captures the fixture, so the dialog must not outlive the test.
    std::unique_ptr<DialogDetailsTaskReview> open(DialogDetailsTaskReview::Fields fields) {
        auto dialog = std::make_unique<DialogDetailsTaskReview>(
            appContext().tasks(), std::move(fields), [this](const QString& address) {
                players.append(address);
                return new QWidget;
            });
        dialog->show();
        (void)QTest::qWaitForWindowExposed(dialog.get());
        return dialog;
    }

    bool waitForRequest() {
        return QTest::qWaitFor([] { return !server().requests(kScoreCommentPath).isEmpty(); },
                               3000);
    }

    QStringList players;
};

TEST_F(TaskReviewDialogTest, WithoutAReviewTheServiceIsAskedWithThePresentIdentifiers) {
    DialogDetailsTaskReview::Fields fields;
    fields.scoreId = 88;
    fields.taskId = QStringLiteral("t-5");
    auto dialog = open(fields);
    // Read before the event loop has delivered a reply, so no review can be there yet.
    EXPECT_FALSE(dialog->showsReview());
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialog->showsReview(); }, 3000));
    const QUrlQuery query = queryOf(lastRequest(kScoreCommentPath));
    EXPECT_EQ(query.queryItemValue("scoreId"), "88");
    EXPECT_EQ(query.queryItemValue("taskId"), "t-5");
    // Identifiers that were not set are left out of the query altogether, not sent empty.
    EXPECT_FALSE(query.hasQueryItem("wordsScoreWid"));
    EXPECT_FALSE(query.hasQueryItem("bcScoreId"));
    EXPECT_TRUE(players.isEmpty());  // the stand-in's review has no voice comment
    dialog->adjustSize();
    EXPECT_TRUE(saveControlGrab(*dialog, "dialog_task_review"));
}

TEST_F(TaskReviewDialogTest, AFailedRequestLeavesTheSpinner) {
    server().script(StandinServer::Script(kScoreCommentPath).status(500).times(3));
    auto dialog = open({});
    ASSERT_TRUE(waitForRequest());
    // The spinner is up before a reply too, so the check means something just after the failed
    // attempts have ended.
    ASSERT_TRUE(waitForIdleTasks(30000));  // the request and its retries are over
    EXPECT_FALSE(dialog->showsReview());
}

TEST_F(TaskReviewDialogTest, AGivenReviewIsShownAndItsVoiceCommentPlayed) {
    ZelTestDuxueTasksDataStudentTaskDetailComment review;
    review.commentTitle = QStringLiteral("点评");
    review.commentAudio = QStringLiteral("https://content.example/voice.mp3");
    review.createTime = 1765778400;
    DialogDetailsTaskReview::Fields fields;
    fields.comment = review;
    auto dialog = open(fields);
    EXPECT_TRUE(dialog->showsReview());
    EXPECT_EQ(players, QStringList{review.commentAudio});
    // The request is sent even though a review was given, so the test waits for its reply before
    // checking that no second player was made.
    ASSERT_TRUE(waitForRequest());
    ASSERT_TRUE(waitForIdleTasks());
    EXPECT_EQ(players.size(), 1);  // the reply is not used
}

TEST(TaskReviewTimeTest, TenDigitsOrFewerAreSeconds) {
    // Built in local time, so the expected text holds in whatever zone the test runs. The seconds
    // value has ten digits; times 1000 it has thirteen and is read as milliseconds.
    const QDateTime local(QDate(2025, 12, 15), QTime(14, 0, 5));
    const qint64 seconds = local.toSecsSinceEpoch();
    EXPECT_EQ(DialogDetailsTaskReview::reviewTime(seconds), "2025-12-15 14:00:05");
    EXPECT_EQ(DialogDetailsTaskReview::reviewTime(seconds * 1000), "2025-12-15 14:00:05");
}

}  // namespace
