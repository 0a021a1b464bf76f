/*
 * Runs the desktop task list provider against the test server and checks both the model it leaves
 * and the queries it sends. Most tests use the provider held by the global container, so `tasks()`
 * starts a load and `model()` reads the state it stored. Replies are scripted per path, some of
 * them late or malformed, to show which ones may replace the tasks on screen. Tests that start a
 * load without awaiting it call `settled()` before their last checks, since replies and follow-up
 * requests can still be under way. The midnight test builds a provider of its own, with a clock
 * and timer it moves by hand.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include <QCoroTask>
#include <QDateTime>
#include <QTest>

#include "framework/app_context.h"
#include "page/windows/mine/mine_desktop_provider.h"
#include "page/windows/task/task_desktop_provider.h"
#include "support/desktop_holders_fixture.h"
#include "support/standin_paths.h"
#include "support/user_session_fakes.h"

namespace {

using namespace std::chrono_literals;

// Both accessors look the provider up again at each call, so a check made after a load sees the
// state of that moment.
class TaskDesktopProviderTest : public DesktopHoldersTest {
protected:
    TaskDesktopProvider& tasks() { return globalProvider().readNotifier(taskDesktopProvider); }
    const TaskDesktopModel& model() { return globalProvider().read(taskDesktopProvider); }

    // A task without an id gives an empty string instead of being skipped, so positions and length
    // match the list shown.
    static std::vector<QString> taskIds(const TaskDesktopModel& state) {
        std::vector<QString> ids;
        for (const TaskDetailEntity& task : state.taskDetail) {
            ids.push_back(task.taskId.value_or(QString()));
        }
        return ids;
    }
};

// Pages hold five tasks. Status 3 has 6 in total, so page 1 shows 5, page 2 shows 1 and page 3
// none, yet the total stays 6 and the page number still moves to 3.
TEST_F(TaskDesktopProviderTest, PagesOfEachStatusAreLoadedAndTheCountsReloadedAfter) {
    const struct {
        int64_t status;
        int64_t page;
        std::size_t shown;
        int64_t total;
        const char* firstId;
    } cases[] = {
        {0, 1, 5, 24, "t1"}, {0, 3, 5, 24, "t11"}, {1, 2, 5, 12, "t6"},   {2, 1, 5, 6, "t7"},
        {3, 1, 5, 6, "t11"}, {3, 2, 1, 6, "t24"},  {3, 3, 0, 6, nullptr},
    };
    for (const auto& c : cases) {
        // Taken afresh for each case, because the server's request log grows over the whole loop
        // and only the difference belongs to this load.
        const auto countsAsked = server_.requests(PersonalCentrePaths::taskCounts).size();
        QCoro::waitFor(tasks().queryTasksList(c.status, c.page));
        ASSERT_TRUE(settled());
        EXPECT_EQ(model().taskLoadStatus, DesktopLoadStatus::success);
        EXPECT_EQ(model().taskDetail.size(), c.shown);
        EXPECT_EQ(model().taskNum, c.total);
        EXPECT_EQ(model().pageNum, c.page);  // even for an empty page
        // The empty page has no first id, and `front()` on an empty vector would be undefined
        // behaviour.
        if (c.firstId) {
            EXPECT_EQ(taskIds(model()).front(), QString::fromLatin1(c.firstId));
        }
        const QUrlQuery sent = lastQuery(TaskDesktopPaths::tasks);
        EXPECT_EQ(sent.queryItemValue("status"), QString::number(c.status));
        EXPECT_EQ(sent.queryItemValue("size"), QStringLiteral("5"));
        // Exactly one more: a load asks for the counts once, after the list.
        EXPECT_EQ(server_.requests(PersonalCentrePaths::taskCounts).size(), countsAsked + 1);
    }
    EXPECT_EQ(globalProvider().read(mineDesktopProvider).taskLoadStatus,
              DesktopLoadStatus::success);
    EXPECT_EQ(model().studyTaskTabIndex, 0);  // only a tab change stores the status
}

// The refresh of tab 0 is still waiting for its reply when tab 2 is chosen. If that reply were
// applied, the model would show the single id "old" and a total of 99.
TEST_F(TaskDesktopProviderTest, ATabChangeWhileAPageLoadsDropsTheOldTabsReply) {
    QCoro::waitFor(tasks().queryTasksList(0, 1));
    const Json stale{{"list", Json::array({Json{{"taskId", "old"}}})}, {"total", 99}};
    ASSERT_TRUE(script(TaskDesktopPaths::tasks, stale, 400));
    tasks().refresh();
    // The first load was request one, the refresh is request two. Waiting until the server has it
    // makes the scripted reply go to the refresh; a tab change made earlier could receive it
    // instead.
    ASSERT_TRUE(
        QTest::qWaitFor([this] { return server_.requests(TaskDesktopPaths::tasks).size() == 2; }));
    tasks().changeTaskTabIndex(2);
    ASSERT_TRUE(settled());

    EXPECT_EQ(model().studyTaskTabIndex, 2);
    // Changing the tab starts again at page 1.
    EXPECT_EQ(lastQuery(TaskDesktopPaths::tasks).queryItemValue("page"), QStringLiteral("1"));
    EXPECT_EQ(taskIds(model()), (std::vector<QString>{"t7", "t8", "t9", "t10", "t19"}));
    EXPECT_EQ(model().taskNum, 6);
    EXPECT_EQ(model().taskLoadStatus, DesktopLoadStatus::success);
}

// Two kinds of time are at work here: the provider's limit runs on the scheduler that the test
// advances, while the reply is held back by the server. The load can therefore time out before its
// reply arrives.
TEST_F(TaskDesktopProviderTest, ALoadPastTheLimitStaysInErrorAndKeepsTheShownTasks) {
    QCoro::waitFor(tasks().queryTasksList(0, 1));
    const Json late{{"list", Json::array({Json{{"taskId", "late"}}})}, {"total", 1}};
    ASSERT_TRUE(script(TaskDesktopPaths::tasks, late, 600));
    // A QCoro task starts running when it is called, so the request goes out although nothing
    // awaits the load yet.
    auto load = tasks().queryTasksList(0, 2);
    ASSERT_TRUE(
        QTest::qWaitFor([this] { return server_.requests(TaskDesktopPaths::tasks).size() == 2; }));
    // Moves past the limit only once the request is known to be on its way; the awaited load then
    // ends in error without the reply.
    scheduler_->advance(12s);
    QCoro::waitFor(std::move(load));
    EXPECT_EQ(model().taskLoadStatus, DesktopLoadStatus::error);

    ASSERT_TRUE(settled());  // the late reply has come
    EXPECT_EQ(model().taskLoadStatus, DesktopLoadStatus::error);
    // Page 2 was asked for, but five tasks, page 1 and total 24 are still those of the first load.
    // The late reply, with one task and a total of 1, changed none of them.
    EXPECT_EQ(model().taskDetail.size(), 5u);
    EXPECT_EQ(model().pageNum, 1);
    EXPECT_EQ(model().taskNum, 24);
}

// A reply that fails leaves the five tasks of the first load in place. The case that succeeds
// stands last because it replaces them with one task, and a failing case after it would then find
// 1 instead of 5.
TEST_F(TaskDesktopProviderTest, RepliesOfTheWrongShapeFailAndAMissingTotalKeepsTheCount) {
    QCoro::waitFor(tasks().queryTasksList(0, 1));
    const struct {
        const char* name;
        Json data;
        DesktopLoadStatus status;
        std::size_t shown;
    } cases[] = {
        {"no list", Json{{"total", 3}}, DesktopLoadStatus::error, 5},
        {"a list that is no list", Json{{"list", "x"}}, DesktopLoadStatus::error, 5},
        {"an element that is no task", Json{{"list", Json::array({1})}}, DesktopLoadStatus::error,
         5},
        {"null", Json(), DesktopLoadStatus::error, 5},
        {"no total", Json{{"list", Json::array({Json{{"taskId", "x"}}})}},
         DesktopLoadStatus::success, 1},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(script(TaskDesktopPaths::tasks, c.data));
        QCoro::waitFor(tasks().queryTasksList(0, 1));
        EXPECT_EQ(model().taskLoadStatus, c.status) << c.name;
        EXPECT_EQ(model().taskDetail.size(), c.shown) << c.name;
        // Holds for two reasons: the total of 3 in "no list" is dropped with its reply, and a good
        // reply without a total leaves the earlier 24.
        EXPECT_EQ(model().taskNum, 24) << c.name;
    }
}

// Types 1 to 4 each choose one parameter for the id. Types just outside that range, 0 and 5, still
// send the request but leave all four empty.
TEST_F(TaskDesktopProviderTest, ACommentRequestPutsTheIdIntoTheParameterOfItsType) {
    const struct {
        int type;
        const char* filled;  // nullptr: all four empty
    } cases[] = {{1, "scoreId"}, {2, "wordsScoreWid"}, {3, "bcScoreId"},
                 {4, "taskId"},  {0, nullptr},         {5, nullptr}};
    for (const auto& c : cases) {
        QCoro::waitFor(tasks().taskSingleComment(QStringLiteral("A1"), c.type));
        const QUrlQuery sent = lastQuery(TaskDesktopPaths::comment);
        // `queryItemValue` gives an empty string for an absent key as well as for an empty one, so
        // both forms pass.
        for (const char* key : {"scoreId", "wordsScoreWid", "bcScoreId", "taskId"}) {
            // The `QByteArray` makes this a comparison of the characters; two plain `const char*`
            // would compare addresses.
            const bool filled = c.filled && QByteArray(c.filled) == key;
            EXPECT_EQ(sent.queryItemValue(key), filled ? QStringLiteral("A1") : QString())
                << "type " << c.type << " " << key;
        }
    }
    // A comment on a paper comes back as it was sent.
    const std::optional<JsonValue> comment =
        QCoro::waitFor(tasks().taskSingleComment(QStringLiteral("bc-11"), 3));
    ASSERT_TRUE(comment && comment->json().is_object());
    EXPECT_EQ(comment->json().value("adminName", ""), "王老师");
    EXPECT_FALSE(comment->json().value("commentAudio", "").empty());
}

// The score is 85 in all three cases, so the different answers come from the sub item id alone.
TEST_F(TaskDesktopProviderTest, TheReminderAnswersBelowTargetMetAndTaskComplete) {
    const struct {
        int64_t subItemId;
        bool reached;
        int complete;
    } cases[] = {{101, false, 0}, {102, true, 0}, {103, true, 1}};
    for (const auto& c : cases) {
        const std::optional<JsonValue> answer =
            QCoro::waitFor(tasks().taskCompletionReminder(c.subItemId, 0, 85));
        ASSERT_TRUE(answer) << c.subItemId;
        // The default is the opposite of what is expected, and -1 below is no expected value
        // either, so an answer lacking the key fails the check.
        EXPECT_EQ(answer->json().value("scoreReachesTarget", !c.reached), c.reached);
        EXPECT_EQ(answer->json().value("studentTaskComplete", -1), c.complete);
        const QUrlQuery sent = lastQuery(kTaskReminderPath);
        EXPECT_EQ(sent.queryItemValue("studentTaskDetailId"), QString::number(c.subItemId));
        // The score is sent as a decimal number, 85 as "85.0", whereas the progress goes out as a
        // plain integer.
        EXPECT_EQ(sent.queryItemValue("score"), QStringLiteral("85.0"));
        EXPECT_EQ(sent.queryItemValue("progressRate"), QStringLiteral("0"));
    }
    // A failed request shows as an empty optional. The error is scripted for three requests, so
    // repeated attempts would meet it too.
    ASSERT_TRUE(server_.script(StandinServer::Script(kTaskReminderPath).status(500).times(3)));
    EXPECT_FALSE(QCoro::waitFor(tasks().taskCompletionReminder(101, 0, 85)));
}

// Data that is no array, whether a map or null, counts as no records; a single map is not taken as
// a list of one.
TEST_F(TaskDesktopProviderTest, TaskRecordsAreAListOrEmpty) {
    const struct {
        const char* name;
        Json data;
        std::size_t records;
    } cases[] = {{"list", Json::array({Json{{"itemId", "i1"}}, Json{{"itemId", "i2"}}}), 2},
                 {"map", Json{{"itemId", "i1"}}, 0},
                 {"null", Json(), 0}};
    for (const auto& c : cases) {
        ASSERT_TRUE(script(TaskDesktopPaths::records, c.data));
        EXPECT_EQ(QCoro::waitFor(tasks().taskDetailRecord(7, 3)).size(), c.records) << c.name;
        EXPECT_EQ(lastQuery(TaskDesktopPaths::records).queryItemValue("studentTaskDetailId"),
                  QStringLiteral("7"));
    }
}

TEST_F(TaskDesktopProviderTest, AtLocalMidnightTheListAndTheCountsReloadEveryDay) {
    ManualClock clock;
    const QDateTime evening(QDate(2026, 12, 16), QTime(23, 59, 30));
    // `advance` takes a step, not a moment, so the step is the distance from the clock's present
    // time to 23:59:30. `QDateTime` without a zone means local time, which is the midnight at
    // issue.
    clock.advance(
        std::chrono::milliseconds(evening.toMSecsSinceEpoch()) -
        std::chrono::duration_cast<std::chrono::milliseconds>(clock.now().time_since_epoch()));
    // Collects each timer with its delay instead of waiting for it; the test fires it by hand.
    ArmedMidnightShots armed;
    TaskDesktopProvider provider(TaskDesktopModel{}, appContext().tasks(), clock,
                                 armed.scheduler());
    QCoro::waitFor(provider.queryTasksList(0, 1));
    // The last load asked for status 0, but the state is now put on tab 2 without a load. The
    // reload at midnight must therefore take its status from the state, not from the last query.
    TaskDesktopModel onPage = provider.state();
    onPage.studyTaskTabIndex = 2;
    onPage.pageNum = 1;
    provider.setState(onPage);

    provider.scheduleMidnightReset();
    provider.scheduleMidnightReset();  // a second login replaces the chain
    ASSERT_EQ(armed.shots.size(), 2u);
    // The first timer's handle has expired, so only one chain goes on. The second waits from
    // 23:59:30 to midnight, 30 seconds.
    EXPECT_TRUE(armed.shots[0].handle.expired());
    EXPECT_EQ(armed.shots[1].delay, 30s);

    const auto listAsked = server_.requests(TaskDesktopPaths::tasks).size();
    const auto countsAsked = server_.requests(PersonalCentrePaths::taskCounts).size();
    // The clock must reach midnight before the timer fires, since the next delay is reckoned from
    // it: 24 hours from 00:00:00.
    clock.advance(30s);
    armed.shots[1].fire();
    ASSERT_TRUE(settled());
    EXPECT_EQ(server_.requests(TaskDesktopPaths::tasks).size(), listAsked + 1);
    EXPECT_EQ(lastQuery(TaskDesktopPaths::tasks).queryItemValue("status"), QStringLiteral("2"));
    // A lower bound, because the list load asks for the counts itself and a further request for
    // them is allowed.
    EXPECT_GE(server_.requests(PersonalCentrePaths::taskCounts).size(), countsAsked + 1);
    EXPECT_EQ(taskIds(provider.state()), (std::vector<QString>{"t7", "t8", "t9", "t10", "t19"}));

    ASSERT_EQ(armed.shots.size(), 3u);  // armed again for the next midnight
    EXPECT_EQ(armed.shots[2].delay, 24h);
}

}  // namespace
