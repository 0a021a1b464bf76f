#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include <QCoroTask>
#include <QJsonArray>
#include <QJsonObject>
#include <QTest>

#include <nlohmann/json.hpp>

#include "database/ai_paper_dao.h"
#include "database/dye_word_pin_dao.h"
#include "framework/app_context.h"
#include "main/app_init.h"
#include "page/windows/mine/mine_desktop_provider.h"
#include "support/desktop_holders_fixture.h"
#include "support/standin_paths.h"

namespace {

using namespace std::chrono_literals;

class MineDesktopProviderTest : public DesktopHoldersTest {
protected:
    MineDesktopProvider& mine() { return globalProvider().readNotifier(mineDesktopProvider); }
    const MineDesktopModel& model() { return globalProvider().read(mineDesktopProvider); }

    static std::vector<QString> commentTitles(const MineDesktopModel& state) {
        std::vector<QString> titles;
        for (const DuxueCommentsEntity& comment : state.duxueComments) {
            titles.push_back(comment.commentTitle.value_or(QString()));
        }
        return titles;
    }
};

TEST_F(MineDesktopProviderTest, ALoadPastTheLimitStaysInErrorAndItsLateReplyIsDropped) {
    ASSERT_TRUE(script(PersonalCentrePaths::tone, Json{{"tone1AvgScore", 10.0}}, 600));
    auto load = mine().loadDesktopData();
    ASSERT_TRUE(QTest::qWaitFor([this] {
        const MineDesktopModel& state = model();
        return server_.requests(PersonalCentrePaths::tone).size() == 1 &&
               state.pointLoadStatus == DesktopLoadStatus::success &&
               state.commentLoadStatus == DesktopLoadStatus::success &&
               state.taskLoadStatus == DesktopLoadStatus::success &&
               state.weekScoreLoadStatus == DesktopLoadStatus::success &&
               state.basicRecordLoadStatus == DesktopLoadStatus::success;
    }));
    scheduler_->advance(12s - 1ms);
    EXPECT_EQ(model().toneLoadStatus, DesktopLoadStatus::loading);
    scheduler_->advance(1ms);
    QCoro::waitFor(std::move(load));

    EXPECT_EQ(model().overviewLoadStatus, DesktopLoadStatus::error);
    EXPECT_EQ(model().toneLoadStatus, DesktopLoadStatus::error);
    // The other cards show their data.
    EXPECT_EQ(model().rank, 2);
    EXPECT_EQ(model().point, 98);
    EXPECT_EQ(model().rankStudentList.size(), 20u);
    EXPECT_EQ(model().countTaskStatusEntity.completeCount.value_or(-1), 6);
    ASSERT_EQ(model().weekDailyMaxScores.size(), 7u);
    EXPECT_EQ(*model().weekDailyMaxScores[2].maxScore, 85.5);

    ASSERT_TRUE(settled());  // the late reply has come
    EXPECT_EQ(model().toneLoadStatus, DesktopLoadStatus::error);
    EXPECT_EQ(model().toneAvgScoresEntity.tone1AvgScore, 0.0);
}

TEST_F(MineDesktopProviderTest, AllSixLoadsInTimeMakeTheOverviewASuccess) {
    QCoro::waitFor(mine().loadDesktopData());
    EXPECT_EQ(model().overviewLoadStatus, DesktopLoadStatus::success);
    EXPECT_EQ(model().toneAvgScoresEntity.tone2AvgScore, 85.0);
    EXPECT_EQ(model().unread, 5);
}

TEST_F(MineDesktopProviderTest, HistoryPagesAreAppendedAndTheFirstPageReplacesThem) {
    const struct {
        int64_t page;
        std::size_t rows;
    } steps[] = {{1, 10}, {2, 20}, {3, 23}, {1, 10}};
    for (const auto& step : steps) {
        QCoro::waitFor(mine().getPointDetail(1, step.page));
        EXPECT_EQ(model().pointDetailList.size(), step.rows) << "page " << step.page;
        EXPECT_EQ(model().pointDetailPageNum, step.page);
        EXPECT_EQ(model().pointDetailTotal, 23);
        EXPECT_EQ(model().pointTabIndex, 1);
        EXPECT_EQ(lastQuery(PersonalCentrePaths::history).queryItemValue("page"),
                  QString::number(step.page));
    }
    // A reply without "list" and "total" empties the rows and still succeeds.
    ASSERT_TRUE(script(PersonalCentrePaths::history, Json::object()));
    QCoro::waitFor(mine().getPointDetail(1, 2));
    EXPECT_TRUE(model().pointDetailList.empty());
    EXPECT_EQ(model().pointDetailTotal, 0);
    EXPECT_EQ(model().pointLoadStatus, DesktopLoadStatus::success);
}

TEST_F(MineDesktopProviderTest, CommentPagesAreAppendedUntilAllAreLoaded) {
    QCoro::waitFor(mine().getDuxueComment(0, 1));
    EXPECT_EQ(model().duxueComments.size(), 10u);
    EXPECT_EQ(model().commentsNum, 13);
    EXPECT_FALSE(model().duxueComments.front().commentAudio->isEmpty());  // a voice comment

    mine().changeMessagePageNum(2);
    ASSERT_TRUE(settled());
    EXPECT_EQ(model().duxueComments.size(), 13u);
    EXPECT_EQ(model().pageNum, 2);

    // All loaded, or a page not beyond the current one: nothing is asked.
    const auto asked = server_.requests(PersonalCentrePaths::comments).size();
    mine().changeMessagePageNum(3);
    mine().changeMessagePageNum(2);
    ASSERT_TRUE(settled());
    EXPECT_EQ(server_.requests(PersonalCentrePaths::comments).size(), asked);

    // Another tab replaces the list even for a later page.
    QCoro::waitFor(mine().getDuxueComment(2, 1));
    EXPECT_EQ(model().duxueComments.size(), 5u);
    EXPECT_EQ(model().messageTabIndex, 2);
    EXPECT_EQ(lastQuery(PersonalCentrePaths::comments).queryItemValue("status"),
              QStringLiteral("2"));

    // A malformed later page keeps the comments and clears the unread count.
    ASSERT_TRUE(script(PersonalCentrePaths::comments, Json("broken")));
    QCoro::waitFor(mine().getDuxueComment(2, 2));
    EXPECT_EQ(model().duxueComments.size(), 5u);
    EXPECT_EQ(model().unread, 0);
}

TEST_F(MineDesktopProviderTest, ATabChangeWhileAPageLoadsDropsTheOldTabsReply) {
    QCoro::waitFor(mine().getDuxueComment(0, 1));
    const Json stale{{"list", Json::array({Json{{"commentTitle", "旧页"}}})}, {"total", 13}};
    ASSERT_TRUE(script(PersonalCentrePaths::comments, stale, 400));
    mine().changeMessagePageNum(2);
    ASSERT_TRUE(QTest::qWaitFor(
        [this] { return server_.requests(PersonalCentrePaths::comments).size() == 2; }));
    mine().changeMessageTabIndex(1);
    ASSERT_TRUE(settled());

    EXPECT_EQ(model().messageTabIndex, 1);
    EXPECT_EQ(model().pageNum, 1);
    EXPECT_EQ(model().duxueComments.size(), 8u);  // the read comments only
    EXPECT_EQ(commentTitles(model()).front(), QStringLiteral("轻声词语点评"));
    EXPECT_EQ(model().commentLoadStatus, DesktopLoadStatus::success);
}

TEST_F(MineDesktopProviderTest, LogoutThenANewLoginShowsNoFigureOfThePreviousLearner) {
    QCoro::waitFor(mine().loadDesktopData());
    ASSERT_EQ(model().rank, 2);
    // A slow reply of the first learner is still on its way at logout.
    ASSERT_TRUE(script(PersonalCentrePaths::ranking,
                       Json{{"rankStudentList", Json::array()}, {"rank", 7}, {"point", 700}}, 400));
    appContext().tasks().start(mine().getDuxuePoints(0));
    ASSERT_TRUE(QTest::qWaitFor(
        [this] { return server_.requests(PersonalCentrePaths::ranking).size() == 2; }));

    int published = 0;
    globalProvider().listen(
        mineDesktopProvider,
        [&published](const MineDesktopModel&, const MineDesktopModel&) { ++published; });
    QCoro::waitFor(clearUserData());
    EXPECT_EQ(published, 1);
    signIn(QStringLiteral("456"));
    ASSERT_TRUE(settled());

    const MineDesktopModel& state = model();
    EXPECT_EQ(state.rank, 0);
    EXPECT_EQ(state.point, 0);
    EXPECT_TRUE(state.rankStudentList.empty());
    EXPECT_TRUE(state.duxueComments.empty());
    EXPECT_TRUE(state.basicResultAllList.empty());
    EXPECT_EQ(state.unread, 0);
    EXPECT_EQ(state.countTaskStatusEntity.completeCount.value_or(-1), 0);
    EXPECT_EQ(state.toneAvgScoresEntity.tone1AvgScore, 0.0);
    EXPECT_EQ(state.pointLoadStatus, DesktopLoadStatus::loading);
}

TEST_F(MineDesktopProviderTest, BaseCourseRecordsAreListedNewestFirstAndStoredLocally) {
    QCoro::waitFor(mine().getBasicTestRecord());
    const QUrlQuery sent = lastQuery(PersonalCentrePaths::basicRecords);
    EXPECT_EQ(sent.queryItemValue("maxVersion"), QStringLiteral("13"));
    EXPECT_EQ(sent.queryItemValue("day"), QStringLiteral("60"));
    EXPECT_FALSE(sent.hasQueryItem("courseIdPrefix"));

    const MineDesktopModel& state = model();
    // The stand-in's six seeded records, its oldest (bc-21) last.
    ASSERT_EQ(state.basicResultAllList.size(), 6u);
    EXPECT_EQ(state.basicResultAllList.back().id, QStringLiteral("bc-21"));
    ASSERT_EQ(state.basicResultList.size(), 3u);
    // Each record with the course of its lesson.
    const char* courses[] = {"bc-1", "bc-4", "bc-3", "bc-2", "bc-1"};
    for (std::size_t i = 0; i < 5; ++i) {
        const AiPaper& paper = state.basicResultAllList[i];
        EXPECT_EQ(paper.id, QStringLiteral("bc-%1").arg(15 - i));
        EXPECT_EQ(paper.courseId, QString::fromLatin1(courses[i]));
        EXPECT_EQ(paper.type.value_or(0), 1);
        if (i < 3) {
            // The page's three are the same processed records.
            EXPECT_EQ(state.basicResultList[i].id, paper.id);
            EXPECT_EQ(state.basicResultList[i].courseId, paper.courseId);
            EXPECT_EQ(state.basicResultList[i].type.value_or(0), 1);
        }
    }
    EXPECT_FALSE(
        AiPaperDao(appContext().database()).getAiPaperById(QStringLiteral("bc-13")).empty());
    // The result files come in the background, without the API's headers.
    ASSERT_TRUE(QTest::qWaitFor(
        [] { return DyeWordPinDao(appContext().database()).isExist(QStringLiteral("bc-11")); }));
    const QJsonObject fetch =
        server_.requests(QStringLiteral("/zel/basic_result/bc-11.json")).last().toObject();
    EXPECT_FALSE(fetch.value("headers").toObject().contains("referer-token"));

    QCoro::waitFor(mine().getBasicTestRecord(QStringLiteral("A_")));
    EXPECT_EQ(lastQuery(PersonalCentrePaths::basicRecords).queryItemValue("courseIdPrefix"),
              QStringLiteral("A_"));
    // A reply that is no list empties both lists and still succeeds.
    ASSERT_TRUE(script(PersonalCentrePaths::basicRecords, Json::object()));
    QCoro::waitFor(mine().getBasicTestRecord());
    EXPECT_TRUE(model().basicResultAllList.empty());
    EXPECT_TRUE(model().basicResultList.empty());
    EXPECT_EQ(model().basicRecordLoadStatus, DesktopLoadStatus::success);
}

TEST_F(MineDesktopProviderTest, AMissingTaskCountReadsZeroAndANullReplyKeepsTheCounts) {
    ASSERT_TRUE(script(PersonalCentrePaths::taskCounts,
                       Json{{"incompleteCount", 2}, {"completeCount", 4}}));
    QCoro::waitFor(mine().getCountTaskStatus());
    const CountTaskStatusEntity& counts = model().countTaskStatusEntity;
    EXPECT_EQ(counts.startingCount.value_or(-1), 0);
    EXPECT_EQ(counts.taskPoints.value_or(-1), 0);
    EXPECT_EQ(counts.incompleteCount.value_or(-1), 2);
    EXPECT_EQ(model().taskLoadStatus, DesktopLoadStatus::success);

    ASSERT_TRUE(script(PersonalCentrePaths::taskCounts, Json()));
    QCoro::waitFor(mine().getCountTaskStatus());
    EXPECT_EQ(model().taskLoadStatus, DesktopLoadStatus::error);
    EXPECT_EQ(model().countTaskStatusEntity.completeCount.value_or(-1), 4);
}

TEST_F(MineDesktopProviderTest, WithoutASignedInLearnerEveryLoadEndsInError) {
    sessionStore().remove(PreferenceKeys::userInfo);
    QCoro::waitFor(mine().loadDesktopData());
    const MineDesktopModel& state = model();
    for (const DesktopLoadStatus status :
         {state.overviewLoadStatus, state.pointLoadStatus, state.commentLoadStatus,
          state.taskLoadStatus, state.weekScoreLoadStatus, state.toneLoadStatus,
          state.basicRecordLoadStatus}) {
        EXPECT_EQ(status, DesktopLoadStatus::error);
    }
}

TEST_F(MineDesktopProviderTest, DeletingARecordIsTrueOnlyWhenTheServiceConfirmedIt) {
    const struct {
        const char* name;
        int status;
        QByteArray body;
        bool confirmed;
    } cases[] = {
        {"confirmed", 200, envelope(Json()), true},
        {"refused by code", 200, envelope(Json(), 500), false},
        {"server error", 500, envelope(Json(), 500), false},
        {"no JSON", 200, "<html>", false},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(server_.script(StandinServer::Script(kBaseCourseRecordDeletePath)
                                       .status(c.status)
                                       .body(c.body)
                                       .times(3)));
        EXPECT_EQ(QCoro::waitFor(mine().deleteBasicTestRecord(QStringLiteral("bc-11"))),
                  c.confirmed)
            << c.name;
        EXPECT_EQ(lastQuery(kBaseCourseRecordDeletePath).queryItemValue("id"),
                  QStringLiteral("bc-11"));
        ASSERT_TRUE(server_.reset());
    }
}

}  // namespace

TEST_F(MineDesktopProviderTest, ATabSwitchReloadsTheCardsOfItsTab) {
    const QString tasksPath = QStringLiteral("/nuvoPay/zelTestDuxueTasksPC.do");
    const struct {
        int64_t index;
        std::vector<QString> atOnce;  // a path as often as it is asked
        std::vector<QString> later;   // 300 ms after the switch
    } cases[] = {
        {0,
         {PersonalCentrePaths::taskCounts, PersonalCentrePaths::basicRecords},
         {PersonalCentrePaths::ranking, PersonalCentrePaths::comments}},
        // The counts once for the tab and once after the task list came.
        {2, {PersonalCentrePaths::taskCounts, tasksPath, PersonalCentrePaths::taskCounts}, {}},
        {1, {}, {}},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(server_.reset());
        startDesktopTabLoads(c.index);
        ASSERT_TRUE(settled());
        for (const QString& path :
             {PersonalCentrePaths::taskCounts, PersonalCentrePaths::basicRecords,
              PersonalCentrePaths::ranking, PersonalCentrePaths::comments, tasksPath}) {
            const auto asked = std::count(c.atOnce.begin(), c.atOnce.end(), path);
            EXPECT_EQ(server_.requests(path).size(), static_cast<std::size_t>(asked))
                << c.index << " " << path.toStdString();
        }
        scheduler_->advance(300ms);
        ASSERT_TRUE(settled());
        for (const QString& path : c.later) {
            EXPECT_EQ(server_.requests(path).size(), 1)
                << c.index << " later " << path.toStdString();
        }
    }
}
