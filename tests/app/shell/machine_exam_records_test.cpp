#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <vector>

#include <QCoreApplication>
#include <QCoroTask>
#include <QElapsedTimer>
#include <QJsonObject>
#include <QStringList>

#include <nlohmann/json.hpp>

#include "database/db_helper.h"
#include "database/dye_word_pin_dao.h"
#include "database/entity_registry.h"
#include "database/train_data_dao.h"
#include "entity/dye_word_pin.h"
#include "framework/app_context.h"
#include "http/network_session.h"
#include "new/pages/study/study_provider.h"
#include "page/exam/machine_exam/machine_exam_result_record/machine_exam_result_record_provider.h"
#include "page/exam/machine_exam/mock_exam_services.h"
#include "page/home/home_provider.h"
#include "page/home/home_services.h"
#include "support/machine_exam_standin_fixture.h"
#include "support/manual_delay_scheduler.h"
#include "support/utils_fixed_clock.h"

namespace {

using Json = nlohmann::ordered_json;

// The fixture user's seeded exams: one of yesterday, one of 62 days ago.
const QString kRecentExam = QStringLiteral("123_1797228000000");
// Both ids end in the exam's time stamp, and the result file names below end in the same number.
const QString kOldExam = QStringLiteral("123_1791957600000");
const QString kRecentResultPath =
    QStringLiteral("/content/zeltest/machine/result/123/kt_88_1797228000000.json");
const QString kOldResultPath =
    QStringLiteral("/content/zeltest/machine/result/123/kt_76_1791957600000.json");
// Seeded three and five days before kRecordsNowMs: 1797314400000 - 1797055200000 is 259200000 ms,
// or three days.
const QString kBasicTraining = QStringLiteral("123_train_basic_1797055200000");
const QString kIntensiveTraining = QStringLiteral("123_train_intensive_1796882400000");
const QString kRecordsPath = QStringLiteral("/nuvoPay/scores/desktop/get.do");
// The stand-in's "now": 2026-12-15 06:00 UTC.
constexpr int64_t kRecordsNowMs = 1797314400000;

// The console lines written while it lives.
class RecordConsoleLines {
public:
    // The previous handler is kept for the destructor to restore. Until then messages are
    // collected and not passed on, so they do not reach the console.
    RecordConsoleLines() : previous_(qInstallMessageHandler(&collect)) { lines().clear(); }
    ~RecordConsoleLines() { qInstallMessageHandler(previous_); }
    // Static because a Qt message handler is a plain function without an object. Two objects alive
    // at once would share this list, and the second would clear what the first had collected.
    static QStringList& lines() {
        static QStringList collected;
        return collected;
    }

private:
    static void collect(QtMsgType, const QMessageLogContext&, const QString& message) {
        lines().push_back(message);
    }
    QtMessageHandler previous_;
};

// Runs the event loop until the condition holds or 15 seconds have passed; background work needs
// these events to go on. The condition is asked once more at the end, so a timeout gives false
// instead of hanging.
bool recordsEventually(const std::function<bool()>& done) {
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < 15000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return done();
}

std::vector<QString> recordIds(const std::vector<AiPaper>& papers) {
    std::vector<QString> ids;
    for (const AiPaper& paper : papers) {
        ids.push_back(paper.id);
    }
    return ids;
}

// A multiset, because the order of the stored rows does not matter but repeated values do. A mark
// without a sub counts as -1, which no expected set contains, so it makes the comparison fail.
std::multiset<int64_t> recordSubs(const QString& paperId) {
    std::multiset<int64_t> subs;
    for (const DyeWordPin& pin :
         DyeWordPinDao(appContext().database()).getDyeWordPinListByAiPaper(paperId)) {
        EXPECT_EQ(pin.paperId, paperId);
        subs.insert(pin.sub.value_or(-1));
    }
    return subs;
}

class MachineExamRecordsTest : public MachineExamStandinTest {
protected:
    void SetUp() override {
        MachineExamStandinTest::SetUp();
        initializeEntityRegistry();
        signInAs(QStringLiteral("123"));
        // Keeps the seeded exams one day and 62 days old whenever the tests run.
        provider.setClock([] { return kRecordsNowMs; });
    }

    // The id goes into both the stored user info and the network session, so the two agree. Tests
    // call this again to change the user between loads; an empty id stands for nobody signed in.
    void signInAs(const QString& userId) {
        signIn({{"userId", userId.toStdString()}});
        auto session = std::make_shared<FixedNetworkSession>();
        session->setUserId(userId);
        TestAppContext::current().useNetworkSession(session);
    }

    // The number of days does not trim the list: with the default of 60 the exam of 62 days ago is
    // still listed, but its marks are not fetched.
    void loadExams(int days = 60) { QCoro::waitFor(provider.getMachineListOnline(days)); }

    MachineExamResultRecordProvider provider{installedMockExamServices()};
};

TEST_F(MachineExamRecordsTest, AFirstLoadListsTheExamsInReverseAndFetchesRecentMarksOnce) {
    // Collects the sync flag of every publish. The first must be false and the final state true,
    // so the list is visible before the load has finished storing it.
    std::vector<bool> syncing;
    bool weekPublished = false;
    const int64_t homeListener = globalProvider().listen(
        homeProvider, [&](const HomeModel&, const HomeModel&) { weekPublished = true; });
    provider.addListener(
        [&](const MachineExamResultRecordModel&, const MachineExamResultRecordModel& next) {
            syncing.push_back(next.dbSyncCompleted);
        });
    loadExams();
    const MachineExamResultRecordModel& state = provider.state();
    EXPECT_EQ(recordIds(*state.machineResultList), (std::vector<QString>{kRecentExam, kOldExam}));
    EXPECT_TRUE(state.dataLoaded);
    EXPECT_TRUE(state.dbSyncCompleted);
    ASSERT_FALSE(syncing.empty());
    EXPECT_FALSE(syncing.front());
    EXPECT_EQ(state.roomTypeNames.at(2), QStringLiteral("全真测试"));
    // The home reloads this week's scores after the list.
    EXPECT_TRUE(weekPublished);
    // The listener writes to a local variable, so it is taken off once its result has been checked
    // and before the event loop runs again.
    globalProvider().readNotifier(homeProvider).removeListener(homeListener);

    // The load returns before the marks are stored, so the test has to wait for them.
    ASSERT_TRUE(recordsEventually(
        [] { return DyeWordPinDao(appContext().database()).isExist(kRecentExam); }));
    EXPECT_EQ(recordSubs(kRecentExam), (std::multiset<int64_t>{0, 0, 1, 2, 2, 3}));
    EXPECT_FALSE(DyeWordPinDao(appContext().database()).isExist(kOldExam));
    EXPECT_EQ(server.requests(kOldResultPath).size(), 0);

    // Marks already stored are not fetched again.
    QCoro::waitFor(provider.updateDyeWordPinTableWithMachinePapers());
    // Still one request after a second walk, and still six marks, so nothing was stored twice.
    EXPECT_EQ(server.requests(kRecentResultPath).size(), 1);
    EXPECT_EQ(recordSubs(kRecentExam).size(), 6u);
}

TEST_F(MachineExamRecordsTest, ALaterLoadReplacesExamsByIdKeepsTheOthersAndSortsNewestFirst) {
    loadExams(365);
    // The answer changes the old exam, adds a newer one and one without a time stamp, and leaves
    // out kRecentExam. After the merge the left-out exam is still there and the undated one sorts
    // last, which puts the changed exam with its 79.5 at index 2.
    const Json later = {
        {"success", true},
        {"code", 200},
        {"data",
         {{{"id", kOldExam.toStdString()}, {"timeStamp", int64_t{1791957600000}}, {"score", 79.5}},
          {{"id", "123_1797300000000"}, {"timeStamp", int64_t{1797300000000}}},
          {{"id", "123_undated"}}}}};
    ASSERT_TRUE(server.script(StandinServer::Script(kRecordsPath).body(later.dump().c_str())));
    loadExams(1);
    const std::vector<AiPaper>& list = *provider.state().machineResultList;
    EXPECT_EQ(recordIds(list),
              (std::vector<QString>{"123_1797300000000", kRecentExam, kOldExam, "123_undated"}));
    EXPECT_DOUBLE_EQ(list[2].score, 79.5);
}

TEST_F(MachineExamRecordsTest, AClearDuringTheMarkWalkLeavesTheWalkWhole) {
    const Json exams = {{"success", true},
                        {"code", 200},
                        {"data",
                         {{{"id", "123_a"},
                           {"timeStamp", kRecordsNowMs - 1000},
                           {"wordResult", server.url(kRecentResultPath).toString().toStdString()}},
                          {{"id", "123_b"},
                           {"timeStamp", kRecordsNowMs - 2000},
                           {"wordResult", server.url(kOldResultPath).toString().toStdString()}}}}};
    ASSERT_TRUE(server.script(StandinServer::Script(kRecordsPath).body(exams.dump().c_str())));
    // The walk starts with 123_b (the received order reversed); its file comes late.
    const Json slowFile = {{"wordResult", {{{"w", "山"}, {"p", "shān"}, {"d", "0"}}}}};
    ASSERT_TRUE(server.script(
        StandinServer::Script(kOldResultPath).body(slowFile.dump().c_str()).delayMs(400)));
    // Copying the model copies the pointer to the list, not the papers, so this copy sees what is
    // later done to the same list object.
    const MachineExamResultRecordModel before = provider.state();
    loadExams();
    // Once the request has arrived, the walk is waiting for the late answer of 123_b, and 400 ms
    // remain in which the clear can fall.
    ASSERT_TRUE(recordsEventually([&] { return server.requests(kOldResultPath).size() == 1; }));
    provider.clear();
    EXPECT_TRUE(before.machineResultList->empty()) << "the list object is shared";
    EXPECT_FALSE(provider.state().dataLoaded);

    // 123_a comes second in the walk, so its marks show that the walk went on after the clear. The
    // one word of the slow file gives 123_b its single mark.
    ASSERT_TRUE(recordsEventually(
        [] { return DyeWordPinDao(appContext().database()).isExist(QStringLiteral("123_a")); }));
    EXPECT_EQ(recordSubs(QStringLiteral("123_b")), (std::multiset<int64_t>{0}));
    EXPECT_EQ(recordSubs(QStringLiteral("123_a")).size(), 6u);
}

TEST_F(MachineExamRecordsTest, AnotherUsersRecordsAreRefusedAndNothingChanges) {
    loadExams();
    ASSERT_EQ(provider.state().machineResultList->size(), 2u);
    // Only the signed-in user changes; the provider and its loaded list stay, so a refused answer
    // has something it could spoil.
    signInAs(QStringLiteral("u99"));
    RecordConsoleLines console;
    loadExams();
    EXPECT_EQ(recordIds(*provider.state().machineResultList),
              (std::vector<QString>{kRecentExam, kOldExam}));
    // The flag must be true again after the failure, or the list would look as if it were still
    // syncing.
    EXPECT_TRUE(provider.state().dbSyncCompleted);
    ASSERT_EQ(server.requests(kRecordsPath).size(), 2);
    EXPECT_TRUE(server.requests(kRecordsPath)[1].toObject().value("query").toString().contains(
        "userId=u99"));
    // The exam load reports the refusal as one console line, whereas the training load below
    // reports it through its status.
    EXPECT_TRUE(console.lines().filter(QStringLiteral("❌ getMachineListOnline error: ")).size() ==
                1)
        << console.lines().join('\n').toStdString();

    QCoro::waitFor(provider.getTrainListOnline());
    EXPECT_EQ(provider.state().trainRecordLoadStatus, DesktopLoadStatus::error);
    EXPECT_TRUE(provider.state().basicTrainResultList->empty());
}

// An empty user id ends both loads before any request. The training status then stays at loading,
// which is neither success nor error.
TEST_F(MachineExamRecordsTest, WithoutASignedInUserNothingIsAsked) {
    signInAs(QString());
    loadExams();
    QCoro::waitFor(provider.getTrainListOnline());
    EXPECT_EQ(server.requests().size(), 0);
    EXPECT_FALSE(provider.state().dataLoaded);
    EXPECT_EQ(provider.state().trainRecordLoadStatus, DesktopLoadStatus::loading);
}

TEST_F(MachineExamRecordsTest, TrainingListsBringTheirStatisticsAndMarks) {
    QCoro::waitFor(provider.getTrainListOnline());
    const MachineExamResultRecordModel& state = provider.state();
    EXPECT_EQ(state.trainRecordLoadStatus, DesktopLoadStatus::success);
    EXPECT_TRUE(state.dataLoaded);
    ASSERT_EQ(state.basicTrainResultList->size(), 1u);
    EXPECT_EQ(state.basicTrainResultList->front().id, kBasicTraining);
    ASSERT_EQ(state.intensityResultList->size(), 1u);
    EXPECT_EQ(state.intensityResultList->front().id, kIntensiveTraining);
    ASSERT_TRUE(state.trainData);
    // The fields ending in 1 belong to the basic training and those ending in 2 to the intensive
    // one. The word counts 4 and 2 agree with the number of marks checked for each training at the
    // end.
    const TrainData& totals = *state.trainData;
    EXPECT_EQ(totals.userId, QStringLiteral("123"));
    EXPECT_EQ(totals.trainCount1, 1);
    EXPECT_DOUBLE_EQ(totals.avgScore1, 82.0);
    EXPECT_EQ(totals.wordCount1, 4);
    EXPECT_EQ(totals.trainCount2, 1);
    EXPECT_DOUBLE_EQ(totals.avgScore2, 64.5);
    EXPECT_EQ(totals.wordCount2, 2);
    // The stand-in counts and averages the two seeded mock exams.
    EXPECT_EQ(totals.aiPaperCount, 2);
    EXPECT_DOUBLE_EQ(totals.avgScore, 82.25);
    EXPECT_TRUE(totals.wordsScoreUrl.isEmpty());
    // The statistics are also written to their local table, not just published.
    const auto stored = TrainDataDao(appContext().database()).query();
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->trainCount1, 1);

    ASSERT_TRUE(recordsEventually([] {
        return DyeWordPinDao(appContext().database()).isExist(kBasicTraining) &&
               DyeWordPinDao(appContext().database()).isExist(kIntensiveTraining);
    }));
    EXPECT_EQ(recordSubs(kBasicTraining), (std::multiset<int64_t>{0, 1, 1, 2}));
    EXPECT_EQ(recordSubs(kIntensiveTraining), (std::multiset<int64_t>{0, 0}));
}

// The score total may lack its data, which gives 0 exams with an average of 0. An average sent as
// the integer 70 is accepted as 70.0.
TEST_F(MachineExamRecordsTest, StatisticsNeedTheirTrainingValuesTheScoreTotalMayBeAbsent) {
    const Json basic = {{"total", 3}, {"avgScore", 80.5}, {"totalWordCount", 30}};
    const Json intensive = {{"total", 1}, {"avgScore", 70}, {"totalWordCount", 8}};
    provider.updataTrainData(basic, intensive, Json{{"code", 200}});
    ASSERT_TRUE(provider.state().trainData);
    EXPECT_EQ(provider.state().trainData->aiPaperCount, 0);
    EXPECT_DOUBLE_EQ(provider.state().trainData->avgScore, 0.0);
    EXPECT_DOUBLE_EQ(provider.state().trainData->avgScore2, 70.0);

    // The first three cases spoil the basic values and pass an empty score total, so the error can
    // come from the basic part alone. The last one has valid basic values and a count sent as
    // text: absent is allowed there, a wrong type is not.
    const struct {
        const char* name;
        Json basic;
        Json scoreTotal;
    } failures[] = {
        {"no total", {{"avgScore", 80.5}, {"totalWordCount", 30}}, Json::object()},
        {"a total as text",
         {{"total", "3"}, {"avgScore", 80.5}, {"totalWordCount", 30}},
         Json::object()},
        {"an average as text",
         {{"total", 3}, {"avgScore", "high"}, {"totalWordCount", 30}},
         Json::object()},
        {"an exam count as text", basic, {{"data", {{"totalExamCount", "5"}}}}},
    };
    for (const auto& c : failures) {
        EXPECT_THROW(provider.updataTrainData(c.basic, intensive, c.scoreTotal), std::runtime_error)
            << c.name;
    }
}

TEST_F(MachineExamRecordsTest, TheLocalListsSplitTheStoredTrainingsNewestFirst) {
    loadExams();
    const std::vector<QString> exams = recordIds(*provider.state().machineResultList);
    // Type 1 goes to the basic list and type 2 to the intensive list. The older basic paper is
    // inserted first, so the expected order, 300 before 100, comes from sorting and not from
    // insertion.
    std::vector<TrainAiPaper> papers(3);
    papers[0].id = QStringLiteral("b_old");
    papers[0].trainType = 1;
    papers[0].timeStamp = 100;
    papers[1].id = QStringLiteral("i_one");
    papers[1].trainType = 2;
    papers[1].timeStamp = 200;
    papers[2].id = QStringLiteral("b_new");
    papers[2].trainType = 1;
    papers[2].timeStamp = 300;
    DBHelper::insertAll(appContext().database(), papers);
    provider.getRecordList();
    const MachineExamResultRecordModel& state = provider.state();
    ASSERT_EQ(state.basicTrainResultList->size(), 2u);
    EXPECT_EQ(state.basicTrainResultList->at(0).id, QStringLiteral("b_new"));
    EXPECT_EQ(state.basicTrainResultList->at(1).id, QStringLiteral("b_old"));
    ASSERT_EQ(state.intensityResultList->size(), 1u);
    EXPECT_EQ(state.wrongWordCount, 0);
    // Reading the local trainings must leave the exams loaded before as they were.
    EXPECT_EQ(recordIds(*state.machineResultList), exams);
}

TEST_F(MachineExamRecordsTest, StatisticsOnlyReportAFailedRequestToTheirCaller) {
    ASSERT_TRUE(
        server.script(StandinServer::Script(QStringLiteral("/nuvoPay/zelTest/words/page.do"))
                          .status(500)
                          .times(8)));
    // machineExamFailureOf turns the failure into text; a non-empty one shows that the error
    // reached the caller. The statistics in the state stay unset.
    EXPECT_FALSE(QCoro::waitFor(machineExamFailureOf(provider.getTrainData())).isEmpty());
    EXPECT_FALSE(provider.state().trainData);
}

TEST(MachineExamRecordsTimeLimitTest, ASilentTrainingServiceEndsInTheErrorStateAfter12Seconds) {
    using namespace std::chrono_literals;
    // The reference is taken before ownership moves into the context, and it stays valid as long
    // as the context lives.
    auto owned = std::make_unique<ManualDelayScheduler>();
    ManualDelayScheduler& scheduler = *owned;
    TestAppContext context(std::move(owned));
    globalProvider().setContainer(std::make_shared<ProviderContainer>());
    StandinServer server;
    ASSERT_TRUE(server.isRunning());
    ServiceSettings settings = TestAppContext::loopbackSettings();
    settings.apiBase = server.baseUrl().toString();
    context.useSettings(settings);
    sessionStore().putObject(PreferenceKeys::userInfo, Json{{"userId", "123"}});
    auto session = std::make_shared<FixedNetworkSession>();
    session->setUserId(QStringLiteral("123"));
    context.useNetworkSession(session);
    const QString page = QStringLiteral("/nuvoPay/zelTest/words/page.do");
    // A delay of 60 seconds in real time is far longer than the test takes, so the load can end
    // only through the time limit.
    ASSERT_TRUE(server.script(StandinServer::Script(page).body("{}").delayMs(60000).times(2)));
    MachineExamResultRecordProvider provider{installedMockExamServices()};

    auto load = provider.getTrainListOnline();
    // Both requests must have arrived before the time is moved, so that the load is already
    // waiting for its answers.
    ASSERT_TRUE(recordsEventually([&] { return server.requests(page).size() == 2; }));
    // At 11999 ms the load must still be waiting; the last millisecond brings it to 12000 and ends
    // it with an error.
    scheduler.advance(12s - 1ms);
    QCoreApplication::processEvents();
    EXPECT_FALSE(load.isReady());
    EXPECT_EQ(provider.state().trainRecordLoadStatus, DesktopLoadStatus::loading);
    scheduler.advance(1ms);
    QCoro::waitFor(std::move(load));
    EXPECT_EQ(provider.state().trainRecordLoadStatus, DesktopLoadStatus::error);
}

TEST_F(MachineExamRecordsTest, TheHomeShowsEachDaysBestExamOfThisWeek) {
    // Wednesday 2026-12-16 noon; the week starts on Monday the 14th.
    const QDateTime wednesday(QDate(2026, 12, 16), QTime(12, 0));
    // Day 0 is Monday, so -1 gives the Sunday before, which lies outside the week. The times are
    // local, like the clock's.
    const auto at = [](int day, int hour) {
        return QDateTime(QDate(2026, 12, 14).addDays(day), QTime(hour, 0)).toMSecsSinceEpoch();
    };
    std::vector<AiPaper> papers(4);
    const struct {
        const char* id;
        int64_t timeStamp;
        double score;
    } exams[] = {{"mon_a", at(0, 9), 71},
                 {"mon_b", at(0, 20), 84.5},
                 {"wed", at(2, 8), 90},
                 {"last_sunday", at(-1, 10), 99}};
    // The loop runs over papers and indexes exams as well, so the two must have the same length.
    for (std::size_t i = 0; i < papers.size(); ++i) {
        papers[i].id = QString::fromLatin1(exams[i].id);
        papers[i].timeStamp = exams[i].timeStamp;
        papers[i].score = exams[i].score;
    }
    DBHelper::insertAll(appContext().database(), papers);
    const FixedClock clock(FixedClock::at(wednesday));
    HomeProvider home(homeServices(), HomeModel{}, provider, clock);
    home.getCurrentWeekMachineRecords();
    // One value for each day from Monday on, 0 where there is no exam. Monday takes the better of
    // 71 and 84.5 and shows it as 84, without the fraction; last Sunday's 99 is left out.
    EXPECT_EQ(*home.state().currentWeekMachineRecords, (WeekScores{84, 0, 90, 0, 0, 0, 0}));
}

}  // namespace
