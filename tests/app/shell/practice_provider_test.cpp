#include <optional>
#include <vector>

#include <QCoroTask>
#include <QStringList>
#include <QTest>
#include <QUrlQuery>
#include <QWidget>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "common/provider/practice_provider.h"
#include "database/db_helper.h"
#include "database/train_data_dao.h"
#include "framework/app_context.h"
#include "framework/task_set.h"
#include "support/standin_paths.h"
#include "support/standin_run_fixture.h"

namespace {

using Json = nlohmann::ordered_json;

const QString kCoursePath = QStringLiteral("/nuvoPay/zelTestBaseCourse/v3/listAllBaseCourse.do");

// The remaining fields keep their defaults, so a match can rest on nothing but the two text types.
NormalExamBaseCourseEntity course(std::optional<int64_t> txtType, std::optional<int64_t> txtType2) {
    NormalExamBaseCourseEntity made;
    made.txtType = txtType;
    made.txtType2 = txtType2;
    return made;
}

// A course without an id becomes an empty string instead of being skipped, so the result keeps the
// length and order of the courses and a missing id shows up in a comparison.
QStringList courseIds(const std::vector<NormalExamBaseCourseEntity>& courses) {
    QStringList ids;
    for (const NormalExamBaseCourseEntity& entry : courses) {
        ids << entry.courseId.value_or(QString());
    }
    return ids;
}

TEST(NormalExamTypeTest, EachGridTakesTheCoursesOfItsTextTypes) {
    using T = NormalExamType;
    // The second type decides between grids when the first is 1: with 7 the course lands in the
    // term grid, with 6 or none it stays in the word grid. A course without types, or with the
    // pair 4 and 9, still belongs to the grid of all courses.
    const struct Case {
        std::optional<int64_t> txtType;
        std::optional<int64_t> txtType2;
        std::vector<T> grids;
    } cases[] = {
        {1, std::nullopt, {T::all, T::word}},
        {1, 7, {T::all, T::term}},
        {1, 6, {T::all, T::word}},
        {6, std::nullopt, {T::all, T::word}},
        {7, std::nullopt, {T::all, T::term}},
        {2, std::nullopt, {T::all, T::article}},
        {3, std::nullopt, {T::all, T::topic}},
        {5, std::nullopt, {T::all, T::rkl}},
        {std::nullopt, std::nullopt, {T::all}},
        {4, 9, {T::all}},
    };
    // Matches are gathered in this order and compared as a vector, so the grids of each row must
    // be listed in the same order.
    const std::vector<T> every{T::all, T::word, T::term, T::article, T::topic, T::rkl};
    for (const Case& c : cases) {
        std::vector<T> matched;
        for (const T type : every) {
            if (matchesCourse(type, course(c.txtType, c.txtType2))) {
                matched.push_back(type);
            }
        }
        // The -1 only marks an absent type in the failure message.
        EXPECT_EQ(matched, c.grids) << c.txtType.value_or(-1) << "/" << c.txtType2.value_or(-1);
    }
    EXPECT_EQ(toString(T::all), QStringLiteral("NormalExamType.all"));
    EXPECT_EQ(toString(T::rkl), QStringLiteral("NormalExamType.rkl"));
}

// The practice state of a signed-in learner, with the suite's stand-in and a fresh database.
class PracticeProviderTest : public StandinRunTest {
protected:
    PracticeProviderTest() : StandinRunTest(kRunUserId, QStringLiteral("zeltest")) {}

    static Practice& practice() { return globalProvider().readNotifier(practiceProvider); }
    // Tests that alter the state copy it first, change the copy and hand it back through setState.
    static const PracticeModel& model() { return practice().state(); }

    // Papers made here differ only in id, local state and time stamp; the type and the counts are
    // equal, so they cannot be what makes one paper win over another.
    static TrainAiPaper paper(const QString& id, int64_t localState, int64_t timeStamp) {
        TrainAiPaper made;
        made.id = id;
        made.trainType = 2;
        made.localState = localState;
        made.timeStamp = timeStamp;
        made.overCount = 3;
        made.subCount = 10;
        return made;
    }

    // Keeps the event loop running for up to ten seconds until no task is left. The assertion
    // leaves only this helper: after a timeout the failure is recorded, but the calling test goes
    // on.
    static void settle() {
        ASSERT_TRUE(QTest::qWaitFor([] { return appContext().tasks().running() == 0; }, 10000));
    }
};

TEST_F(PracticeProviderTest, OnlyANewestPaperInStateOneWithAnIdIsToBeContinued) {
    const struct Case {
        const char* name;
        QString id;
        int64_t localState;
        bool unfinished;
    } cases[] = {
        {"state 1 with an id", QStringLiteral("123_2000"), 1, true},
        {"state 1 without an id", QString(), 1, false},
        {"state 0", QStringLiteral("123_2000"), 0, false},
        {"state 2", QStringLiteral("123_2000"), 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The rows reuse the same ids, so papers of the row before must be gone. Each row then
        // holds one unfinished paper at 1000 and its own at 2000; in the state 0 row the flag must
        // be false although the older paper is in state 1.
        ASSERT_TRUE(AppDatabase::instance().startFresh());
        // An older unfinished run does not count.
        DBHelper::insertAll(std::vector<TrainAiPaper>{paper(QStringLiteral("123_1000"), 1, 1000),
                                                      paper(c.id, c.localState, 2000)});
        practice().getLatestTrainAiPaper();
        EXPECT_EQ(model().isNeedContinueLastTrain, c.unfinished);
        ASSERT_TRUE(model().latestTrainAiPaper);
        EXPECT_EQ(model().latestTrainAiPaper->id, c.id);
        EXPECT_EQ(model().latestTrainAiPaper->localState, c.localState);
    }

    // Without any paper the last one read stays, no longer to be continued.
    ASSERT_TRUE(AppDatabase::instance().startFresh());
    DBHelper::insertAll(std::vector<TrainAiPaper>{paper(QStringLiteral("123_3000"), 1, 3000)});
    practice().getLatestTrainAiPaper();
    // The flag has to be seen true here, since the last row above left it false and the check
    // after the next fresh database would otherwise prove nothing.
    ASSERT_TRUE(model().isNeedContinueLastTrain);
    ASSERT_TRUE(AppDatabase::instance().startFresh());
    practice().getLatestTrainAiPaper();
    EXPECT_FALSE(model().isNeedContinueLastTrain);
    // The presence of a paper therefore does not say that there is something to continue; only the
    // flag does.
    ASSERT_TRUE(model().latestTrainAiPaper);
    EXPECT_EQ(model().latestTrainAiPaper->id, QStringLiteral("123_3000"));
}

TEST_F(PracticeProviderTest, ClearDropsTheTrainingFiguresAndKeepsTheCourses) {
    QCoro::waitFor(practice().getAllNormalExamBaseCourse());
    ASSERT_FALSE(model().normalExamBaseCourseList.empty());
    QWidget tabBar;
    practice().initTabBarController(&tabBar);
    // The copy already holds the loaded courses and the tab controller, so setting it back adds
    // the training figures without losing them. It serves below as the record of which courses
    // must remain.
    PracticeModel filled = model();
    filled.trainData.totalDuration = 300;
    filled.trainDataWithScore = TrainDataWithScore{};
    filled.trainDataWithScore->zh = 60;
    filled.latestTrainAiPaper = paper(QStringLiteral("123_1000"), 1, 1000);
    filled.isNeedContinueLastTrain = true;
    practice().setState(filled);

    practice().clear();
    EXPECT_EQ(model().trainData.totalDuration, 0);
    EXPECT_FALSE(model().trainData.userId);
    EXPECT_FALSE(model().latestTrainAiPaper);
    EXPECT_FALSE(model().isNeedContinueLastTrain);
    EXPECT_EQ(courseIds(model().normalExamBaseCourseList),
              courseIds(filled.normalExamBaseCourseList));
    EXPECT_EQ(model().normalCourseLoadStatus, DesktopLoadStatus::success);
    EXPECT_EQ(model().tabController, &tabBar);
    // The averages per sound survive clear(): zh is still the 60 put in above, while the totals,
    // the latest paper and its flag are reset.
    ASSERT_TRUE(model().trainDataWithScore);
    EXPECT_EQ(model().trainDataWithScore->zh, 60);
}

TEST_F(PracticeProviderTest, TheCourseListTakesThe2024CoursesAndTheThreeNamedOnes) {
    // Loading is also the status before anything was asked, so it does not by itself mean that a
    // request is under way.
    EXPECT_EQ(model().normalCourseLoadStatus, DesktopLoadStatus::loading);
    QCoro::waitFor(practice().getAllNormalExamBaseCourse());
    EXPECT_EQ(model().normalCourseLoadStatus, DesktopLoadStatus::success);
    EXPECT_EQ(courseIds(model().normalExamBaseCourseList),
              (QStringList{"bc-1", "bc-2", "RKL240801", "bc-3", "bc-4", "DPZ241024"}));
    // Index 2 is RKL240801 in the list just checked; its text type 5 is the one that belongs to
    // the rkl grid.
    EXPECT_EQ(model().normalExamBaseCourseList[2].txtType, 5);
    EXPECT_EQ(QUrlQuery(server->requests(kCoursePath).last().toObject()["query"].toString())
                  .queryItemValue(QStringLiteral("version")),
              QStringLiteral("10"));
    EXPECT_EQ(practice().getTopicCourseId(), QStringLiteral("bc-4"));

    // Loaded once: a later call asks nothing.
    QCoro::waitFor(practice().getAllNormalExamBaseCourse());
    EXPECT_EQ(server->requests(kCoursePath).size(), 1);
}

TEST_F(PracticeProviderTest, AFailedCourseLoadShowsTheErrorAndTheRetryLoadsAgain) {
    // In the second case the 7 behind this good item makes the whole answer fail: the list must
    // stay empty instead of keeping the one item that could be read.
    const Json good{{"courseId", "bc-1"}, {"version24", 1}, {"txtType", 3}};
    const struct Case {
        const char* name;
        int status;
        Json body;
    } cases[] = {
        {"an object instead of a list", 200,
         Json{{"code", 200}, {"msg", "success"}, {"data", good}}},
        {"an item that is no object after a good one", 200,
         Json{{"code", 200}, {"msg", "success"}, {"data", Json::array({good, 7})}}},
        {"a server error", 500, Json{{"code", 500}, {"msg", "error"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A load asks nothing while courses are present, and each row ends with six of them, so
        // the list is emptied before the next failing answer is tried.
        PracticeModel empty = model();
        empty.normalExamBaseCourseList.clear();
        practice().setState(empty);
        ASSERT_TRUE(server->script(StandinServer::Script(kCoursePath)
                                       .status(c.status)
                                       .body(QByteArray::fromStdString(c.body.dump()))
                                       .times(3)));
        QCoro::waitFor(practice().getAllNormalExamBaseCourse());
        EXPECT_EQ(model().normalCourseLoadStatus, DesktopLoadStatus::error);
        EXPECT_TRUE(model().normalExamBaseCourseList.empty());
        EXPECT_EQ(practice().getTopicCourseId(), QString()) << "no topic course without courses";
        ASSERT_TRUE(server->reset());

        QCoro::waitFor(practice().getAllNormalExamBaseCourse());
        EXPECT_EQ(model().normalCourseLoadStatus, DesktopLoadStatus::success);
        EXPECT_EQ(model().normalExamBaseCourseList.size(), 6u);
    }
}

TEST_F(PracticeProviderTest, TheAveragesPerSoundNeedALearnerAndAGoodAnswer) {
    const struct Case {
        const char* name;
        QString userId;
        std::optional<QByteArray> answer;
        int requests;
        std::optional<double> zh;
    } cases[] = {
        {"nobody logged in", QString(), std::nullopt, 0, std::nullopt},
        {"a failure answer", kRunUserId, QByteArray(R"({"code":500,"msg":"busy","data":{"zh":1}})"),
         1, std::nullopt},
        {"data of another kind", kRunUserId, QByteArray(R"({"code":200,"data":{"zh":"low"}})"), 1,
         std::nullopt},
        {"the learner's averages", kRunUserId, std::nullopt, 1, 62.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Also empties the record of requests, so the count below covers this row alone.
        ASSERT_TRUE(server->reset());
        // Averages left from earlier would look like a result of this row, so they are removed
        // before the load.
        PracticeModel cleared = model();
        cleared.trainDataWithScore.reset();
        practice().setState(cleared);
        auto session = std::make_shared<FixedNetworkSession>();
        session->setUserId(c.userId);
        context.useNetworkSession(session);
        if (c.answer) {
            ASSERT_TRUE(
                server->script(StandinServer::Script(kSubTypeAverageScorePath).body(*c.answer)));
        }
        QCoro::waitFor(practice().getSubAvgScore());
        const QJsonArray sent = server->requests(kSubTypeAverageScorePath);
        ASSERT_EQ(sent.size(), c.requests);
        if (!sent.isEmpty()) {
            EXPECT_EQ(QUrlQuery(sent.last().toObject()["query"].toString())
                          .queryItemValue(QStringLiteral("userId")),
                      kRunUserId);
        }
        EXPECT_EQ(model().trainDataWithScore.has_value(), c.zh.has_value());
        if (model().trainDataWithScore) {
            EXPECT_EQ(model().trainDataWithScore->zh, c.zh);
            EXPECT_EQ(model().trainDataWithScore->ang, 71.0);
        }
    }
}

TEST_F(PracticeProviderTest, TheLoadAfterLoginStoresTheTotalsAndReadsTheNewestPaper) {
    DBHelper::insertAll(std::vector<TrainAiPaper>{paper(QStringLiteral("123_1000"), 1, 1000)});
    // This one call fills several parts of the state: the totals, which also go to the database,
    // the averages per sound and the newest local paper. They arrive through background tasks, so
    // nothing may be read before these have ended.
    practice().getOnlineTrainData();
    settle();
    const std::optional<TrainData> stored = TrainDataDao(appContext().database()).query();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->userId, kRunUserId);
    // The stand-in's average of the learner's two seeded mock exams.
    EXPECT_DOUBLE_EQ(stored->avgScore, 82.25);
    EXPECT_EQ(model().trainData.userId, kRunUserId);
    EXPECT_DOUBLE_EQ(model().trainData.avgScore, 82.25);
    ASSERT_TRUE(model().trainDataWithScore);
    EXPECT_EQ(model().trainDataWithScore->sh, 58.0);
    // The paper inserted above is in state 1 and has an id, so it counts as unfinished.
    EXPECT_TRUE(model().isNeedContinueLastTrain);
}

}  // namespace
