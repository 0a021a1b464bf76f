#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include <QCoroTask>
#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QTest>
#include <QTime>
#include <QUrlQuery>

#include <nlohmann/json.hpp>

#include "common/provider/practice_provider.h"
#include "database/app_database.h"
#include "database/db_helper.h"
#include "database/entity_registry.h"
#include "entity/ai_paper.h"
#include "framework/app_context.h"
#include "generated/json/base/dart_number.h"
#include "http/network_session.h"
#include "lib_base/utils/preference_keys.h"
#include "new/model/home_store.h"
#include "new/pages/study/study_provider.h"
#include "page/exam/machine_exam/machine_exam_result_record/machine_exam_result_record_provider.h"
#include "page/home/frequent_wrong_word/frequent_word_provider.h"
#include "page/home/home_provider.h"
#include "page/home/home_services.h"
#include "support/clog_tail.h"
#include "support/machine_exam_standin_fixture.h"
#include "support/sound_score_texts.h"
#include "support/utils_fixed_clock.h"

namespace {

using Json = nlohmann::ordered_json;

// Word-result files are served below this path; listResults puts it in front of a bare file name.
const QString kResults = QStringLiteral("/content/zeltest/machine/result/weak_sounds/");
const QString kTotalsPath = QStringLiteral("/nuvoPay/zelTest/words/desktop/totalInfo.do");
// Spelled as u followed by a combining diaeresis. The single sounds in the ranking test use the
// one-character form U+00FC instead, and a string comparison tells the two apart.
const QString kIeUe = QStringLiteral("ie-u\u0308e");
// This week runs from Monday 2026-12-14 00:00 local time.
const QDate kMonday(2026, 12, 14);

// Days past the week are fine: 7 is the next Monday, and subtracting 1 from its midnight gives the
// last millisecond of Sunday.
int64_t localMs(int dayFromMonday, const QTime& time) {
    return QDateTime(kMonday.addDays(dayFromMonday), time).toMSecsSinceEpoch();
}

AiPaper storedHomePaper(const char* id, int type, int64_t timeStamp, double score) {
    AiPaper paper;
    paper.id = QString::fromLatin1(id);
    paper.type = type;
    paper.timeStamp = timeStamp;
    paper.score = score;
    return paper;
}

// The process's open descriptors of the file, deleted or not.
int openDescriptorsOf(const QString& path) {
    // The absolute path is built without the file having to exist, which matters because the tests
    // ask again after the deletion.
    const std::string file = QFileInfo(path).absoluteFilePath().toStdString();
    int open = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", error)) {
        const std::string target = std::filesystem::read_symlink(entry.path(), error).string();
        // Compared by prefix because Linux adds " (deleted)" to the target of a removed file that
        // is still open; SQLite's side files, named after the database, count as well. An entry
        // that cannot be read is passed over.
        if (!error && target.starts_with(file)) {
            ++open;
        }
    }
    return open;
}

// The pairs of each stand-in word-result file when it is ranked alone.
const std::vector<std::string> kOlderPairs = {
    "en-eng", "eng-ong", "c-ch", kIeUe.toStdString(), "ian-iang", "n-l", "r-l", "r-y", "h-f"};
// The two lists share five pairs (ian-iang, n-l, r-l, eng-ong and h-f), so ranking both files
// together gives 9 + 8 - 5 = 12 pairs.
const std::vector<std::string> kNewestPairs = {"ian-iang", "j-q-x",   "z-zh", "n-l",
                                               "r-l",      "eng-ong", "h-f",  "an-ang"};

class HomeProviderTest : public MachineExamStandinTest {
protected:
    void SetUp() override {
        MachineExamStandinTest::SetUp();
        initializeEntityRegistry();
        // The session has to exist before signInAs, which sets the user id on it.
        session_ = std::make_shared<FixedNetworkSession>();
        TestAppContext::current().useNetworkSession(session_);
        signInAs(QStringLiteral("123"));
        // Wednesday noon of the week.
        clock_.set(FixedClock::at(QDateTime(kMonday.addDays(2), QTime(12, 0))));
        // A provider of the test's own, apart from the one in globalProvider; the record store it
        // ranks from is the shared one.
        home_ = std::make_unique<HomeProvider>(homeServices(), HomeModel{}, records(), clock_);
        // Copying a model copies its pointer to the day list, so scores written into that list
        // later also show in the copies logged earlier.
        home_->addListener(
            [this](const HomeModel&, const HomeModel& next) { published_.push_back(next); });
    }

    // The learner is kept in two places, the stored user info and the network session. Both are
    // set here and both are cleared by signOut, so that they agree.
    void signInAs(const QString& userId) {
        signIn({{"userId", userId.toStdString()}});
        session_->setUserId(userId);
    }
    void signOut() {
        sessionStore().remove(PreferenceKeys::userInfo);
        session_->setUserId(QString());
    }

    static StudyProvider& study() { return globalProvider().readNotifier(studyProvider); }
    static MachineExamResultRecordProvider& records() {
        return globalProvider().readNotifier(machineExamResultRecordProvider);
    }

    // The mock-exam results of the record store, newest first, by their word-result files.
    void listResults(const std::vector<std::optional<QString>>& files) {
        auto list = std::make_shared<std::vector<AiPaper>>();
        for (const std::optional<QString>& file : files) {
            AiPaper result;
            result.id = QStringLiteral("123_%1").arg(list->size());
            if (file) {
                result.wordResult =
                    file->contains(u':') ? *file : server.url(kResults + *file).toString();
            }
            list->push_back(result);
        }
        // Starts from the present state so that the store's other fields keep their values.
        MachineExamResultRecordModel next = records().state();
        next.machineResultList = list;
        records().setState(std::move(next));
    }

    void rank() { QCoro::waitFor(home_->sortCompareCourse()); }

    // Publishes the changed state as the starting point of a test step.
    void seed(const std::function<void(HomeModel&)>& change) {
        HomeModel next = home_->state();
        change(next);
        home_->setState(std::move(next));
        // Cleared last, because setState itself reaches the listener.
        published_.clear();
    }

    std::shared_ptr<FixedNetworkSession> session_;
    FixedClock clock_;
    std::unique_ptr<HomeProvider> home_;
    std::vector<HomeModel> published_;
};

// The exam and practice tabs and the finished tests reach the application's dashboard figures
// through the store the composition root hands in.
TEST_F(HomeProviderTest, TheHandedInStoreIsTheApplicationsHomeProvider) {
    HomeProvider& application = globalProvider().readNotifier(homeProvider);
    // Compared by address, since a second store with equal figures would not do.
    EXPECT_EQ(&homeStore(), static_cast<HomeStore*>(&application));
}

// Monday's 71.5 shows as 71, and Tuesday keeps the better of 79.9 and 78, as 79 where rounding
// would give 80. The paper of type 1 on Wednesday does not count, so that day stays 0. The two
// papers just outside the week, one millisecond before Monday and exactly at the next Monday, show
// that the start is included and the end is not.
TEST_F(HomeProviderTest, TheWeekShowsEachDaysBestMockExamWithItsFractionDropped) {
    DBHelper::insertAll(
        appContext().database(),
        std::vector<AiPaper>{
            storedHomePaper("monday_midnight", 0, localMs(0, QTime(0, 0)), 71.5),
            storedHomePaper("last_sunday", 0, localMs(0, QTime(0, 0)) - 1, 99),
            storedHomePaper("tuesday_a", 0, localMs(1, QTime(9, 0)), 79.9),
            storedHomePaper("tuesday_b", 0, localMs(1, QTime(20, 0)), 78),
            storedHomePaper("wednesday_practice", 1, localMs(2, QTime(8, 0)), 95),
            storedHomePaper("sunday_last_moment", 0, localMs(7, QTime(0, 0)) - 1, 65),
            storedHomePaper("next_monday_midnight", 0, localMs(7, QTime(0, 0)), 88),
        });
    const HomeModel before = home_->state();
    home_->getCurrentWeekMachineRecords();

    ASSERT_EQ(published_.size(), 1u);
    EXPECT_EQ(*home_->state().currentWeekMachineRecords, (WeekScores{71, 79, 0, 0, 0, 0, 65}));
    // The values were written into the shared day list: an earlier copy shows them too.
    EXPECT_EQ(*before.currentWeekMachineRecords, (WeekScores{71, 79, 0, 0, 0, 0, 65}));
}

// Both halves leave the scores 1 to 7 in place and differ only in the notice: signed out, one
// state is published; with the table dropped the read fails and none is, so the log still has size
// 1.
TEST_F(HomeProviderTest, TheWeekWithoutALearnerPublishesAnUnchangedCopyAndAFailedReadNothing) {
    seed([](HomeModel& home) {
        home.currentWeekMachineRecords =
            std::make_shared<WeekScores>(WeekScores{1, 2, 3, 4, 5, 6, 7});
    });
    signOut();
    home_->getCurrentWeekMachineRecords();
    ASSERT_EQ(published_.size(), 1u);
    EXPECT_EQ(*published_[0].currentWeekMachineRecords, (WeekScores{1, 2, 3, 4, 5, 6, 7}));

    signInAs(QStringLiteral("123"));
    AppDatabase::instance().database()->execute("DROP TABLE ai_paper");
    home_->getCurrentWeekMachineRecords();
    EXPECT_EQ(published_.size(), 1u);
    EXPECT_EQ(*home_->state().currentWeekMachineRecords, (WeekScores{1, 2, 3, 4, 5, 6, 7}));
}

TEST_F(HomeProviderTest, TheTotalsAreStoredInPlaceAndKeptWhenTheAnswerCannotBeRead) {
    const struct {
        const char* name;
        int status;
        const char* body;  // none: the stand-in's own fixture
        std::optional<double> average;
        std::optional<int64_t> examCount;
    } cases[] = {
        {"the stand-in's average of the learner's two mock exams", 200, nullptr, 82.25,
         std::nullopt},
        {"whole numbers", 200, R"({"code": 200, "data": {"avgScore": 80, "totalExamCount": 3}})",
         80.0, 3},
        {"a failed request", 500, R"({"code": 500})", 50.0, 9},
        {"no data", 200, R"({"code": 200, "data": null})", 50.0, 9},
        {"a mistyped total", 200, R"({"code": 200, "data": {"avgScore": "high"}})", 50.0, 9},
    };
    for (const auto& c : cases) {
        seed([](HomeModel& home) {
            // A fresh entity first, so that fields an earlier case filled do not carry over.
            home.examScoreTotalInfoEntity = ExamScoreTotalInfoEntity{};
            home.examScoreTotalInfoEntity.avgScore = 50.0;
            home.examScoreTotalInfoEntity.totalExamCount = 9;
        });
        if (c.body) {
            ASSERT_TRUE(server.script(
                StandinServer::Script(kTotalsPath).status(c.status).body(QByteArray(c.body))));
        }
        QCoro::waitFor(home_->getExamScore());
        const ExamScoreTotalInfoEntity& totals = home_->state().examScoreTotalInfoEntity;
        EXPECT_EQ(totals.avgScore, c.average) << c.name;
        EXPECT_EQ(totals.totalExamCount, c.examCount) << c.name;
    }
    EXPECT_TRUE(published_.empty());
    const QUrlQuery query(
        server.requests(kTotalsPath).last().toObject().value(QStringLiteral("query")).toString());
    EXPECT_EQ(query.queryItemValue(QStringLiteral("userId")), QStringLiteral("123"));
}

// The word store holds four words and the totals a seeded average, so a step taken despite the
// missing learner would show as a total of 4, a request or a published state.
TEST_F(HomeProviderTest, WithoutALearnerTheTotalsAndTheWordFiguresStayAsTheyAre) {
    FrequentWordModel words;
    words.testWords.resize(4);
    words.flatTongueRatio = 0.5;
    globalProvider().readNotifier(frequentWordProvider).setState(words);
    seed([](HomeModel& home) { home.examScoreTotalInfoEntity.avgScore = 50.0; });
    signOut();

    QCoro::waitFor(home_->getExamScore());
    home_->updateFrequentWordData();

    EXPECT_EQ(server.requests(kTotalsPath).size(), 0);
    EXPECT_EQ(home_->state().examScoreTotalInfoEntity.avgScore, 50.0);
    EXPECT_EQ(home_->state().totalNumber, 0);
    EXPECT_TRUE(published_.empty());
}

TEST_F(HomeProviderTest, TheWordFiguresAreTheStoresCountAndShares) {
    FrequentWordProvider& store = globalProvider().readNotifier(frequentWordProvider);
    // Stale figures that the empty store must overwrite with 0 rather than leave.
    seed([](HomeModel& home) {
        home.totalNumber = 7;
        home.noseWordsRatio = 0.9;
    });
    home_->updateFrequentWordData();
    // An empty store: no words, and its own shares.
    EXPECT_EQ(published_.back().totalNumber, 0);
    EXPECT_EQ(published_.back().noseWordsRatio, 0.0);

    // Four blank words are enough, since only their number is compared. Each share is a power of
    // two, which a double holds exactly, so the exact comparisons below are sound.
    FrequentWordModel words;
    words.testWords.resize(4);
    words.flatTongueRatio = 0.25;
    words.noseWordsRatio = 0.5;
    words.nlhfWordsRatio = 0.125;
    words.jqxWordsRatio = 0.0625;
    words.otherWordsRatio = 0.0625;
    store.setState(words);
    home_->updateFrequentWordData();
    // A reference into the log, good only until the next publication, which may move the vector's
    // elements.
    const HomeModel& copied = published_.back();
    EXPECT_EQ(copied.totalNumber, 4);
    EXPECT_EQ(copied.flatTongueRatio, 0.25);
    EXPECT_EQ(copied.noseWordsRatio, 0.5);
    EXPECT_EQ(copied.nlhfWordsRatio, 0.125);
    EXPECT_EQ(copied.jqxWordsRatio, 0.0625);
    EXPECT_EQ(copied.otherWordsRatio, 0.0625);
}

TEST_F(HomeProviderTest, EachRefreshRaisesTheCounterOnce) {
    home_->refreshPage();
    home_->refreshPage();
    ASSERT_EQ(published_.size(), 2u);
    // The first logged copy keeps its 1 while the state goes on to 2.
    EXPECT_EQ(published_[0].triggerRefresh, 1);
    EXPECT_EQ(home_->state().triggerRefresh, 2);
}

TEST_F(HomeProviderTest, ClearDataWipesTheLearnersFiguresStoresAndDatabase) {
    DBHelper::insertAll(appContext().database(), std::vector<AiPaper>{storedHomePaper(
                                                     "monday", 0, localMs(0, QTime(9, 0)), 90)});
    home_->getCurrentWeekMachineRecords();
    // This copy shares the day list that holds the score of 90; at the end it tells whether
    // clearing wrote into that list.
    const HomeModel heldWeek = home_->state();
    // Fills the figures with values other than their cleared ones, so that a field left out of the
    // clearing is noticed.
    HomeModel full = home_->state();
    full.examScoreTotalInfoEntity.avgScore = 88.0;
    full.totalNumber = 3;
    full.flatTongueRatio = full.noseWordsRatio = full.nlhfWordsRatio = full.jqxWordsRatio =
        full.otherWordsRatio = 0.2;
    full.triggerRefresh = 5;
    full.allSortedScores = {{QStringLiteral("z-zh"), 60.0}};
    full.currentCompareCourseSort = full.trainPageCompareCourseSort = {QStringLiteral("z-zh")};
    full.trainPagePronunciationSort = {QStringLiteral("zh")};
    home_->setState(full);
    FrequentWordModel words;
    words.testWords.resize(2);
    globalProvider().readNotifier(frequentWordProvider).setState(words);
    PracticeModel practice;
    practice.isNeedContinueLastTrain = true;
    globalProvider().readNotifier(practiceProvider).setState(practice);
    // The path is asked for before the clearing and the file is checked to exist, so that its
    // absence later means it was deleted.
    const QString file = AppDatabase::instance().path();
    ASSERT_TRUE(QFile::exists(file));
    published_.clear();
    ClogTail log;

    home_->clearData();

    ASSERT_EQ(published_.size(), 1u);
    const HomeModel& cleared = home_->state();
    EXPECT_EQ(cleared.examScoreTotalInfoEntity, ExamScoreTotalInfoEntity{});
    EXPECT_EQ(*cleared.currentWeekMachineRecords, WeekScores{});
    EXPECT_EQ(cleared.totalNumber, 0);
    for (double ratio : {cleared.flatTongueRatio, cleared.noseWordsRatio, cleared.nlhfWordsRatio,
                         cleared.jqxWordsRatio, cleared.otherWordsRatio}) {
        EXPECT_EQ(ratio, 0.0);
    }
    EXPECT_TRUE(cleared.currentCompareCourseSort.isEmpty());
    EXPECT_TRUE(cleared.trainPageCompareCourseSort.isEmpty());
    EXPECT_TRUE(cleared.trainPagePronunciationSort.isEmpty());
    // The ranked pairs and the refresh counter stay.
    EXPECT_EQ(texts(cleared.allSortedScores), (std::vector<std::string>{"z-zh:60.0"}));
    EXPECT_EQ(cleared.triggerRefresh, 5);
    // The day list was replaced, not zeroed: a copy holding the old one keeps its values.
    EXPECT_EQ((*heldWeek.currentWeekMachineRecords)[0], 90);

    EXPECT_TRUE(globalProvider().read(frequentWordProvider).testWords.empty());
    EXPECT_FALSE(globalProvider().read(practiceProvider).isNeedContinueLastTrain);
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_EQ(openDescriptorsOf(file), 0);
    EXPECT_EQ(log.linesWith(QStringLiteral("Database file deleted: ")),
              QStringList{QStringLiteral("Database file deleted: ") + file});
}

TEST_F(HomeProviderTest, ClearDataDuringAReadAndARankingLeavesNoFileNoHandleAndNoLateRanking) {
    DBHelper::insertAll(
        appContext().database(),
        std::vector<AiPaper>{storedHomePaper("a", 0, 1, 90), storedHomePaper("b", 0, 2, 80)});
    const QString file = AppDatabase::instance().path();
    // The delay of 300 ms keeps the ranking waiting for its file while clearData runs.
    ASSERT_TRUE(server.script(StandinServer::Script(kResults + QStringLiteral("slow.json"))
                                  .body(QByteArray(R"({"wordResult": [], "termResult": []})"))
                                  .delayMs(300)));
    listResults({QStringLiteral("slow.json")});
    auto ranking = home_->sortCompareCourse();
    {
        // A read of the table is under way, one row in.
        std::shared_ptr<SqliteConnection> db = AppDatabase::instance().database();
        // The shared pointer above keeps the connection object alive across the clearing. The
        // statement is declared after it and so is destroyed first, and this block's hold on both
        // ends before the descriptors are counted.
        SqliteStatement reading = db->prepare("SELECT id FROM ai_paper");
        // Two papers are stored, so after one step a row is still to come.
        ASSERT_TRUE(reading.step());
        // Also proves that the helper sees the open file, which gives the count of 0 at the end
        // its meaning.
        ASSERT_GT(openDescriptorsOf(file), 0);

        home_->clearData();

        EXPECT_FALSE(QFile::exists(file));
        // The read runs out or fails; it reaches no freed handle.
        try {
            while (reading.step()) {
            }
        } catch (const SqliteError&) {
        }
    }
    QCoro::waitFor(std::move(ranking));
    // The one state is that of clearData; the ranking, although it runs to its end, publishes
    // nothing over the emptied lists.
    EXPECT_EQ(published_.size(), 1u);
    EXPECT_TRUE(home_->state().currentCompareCourseSort.isEmpty());
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_EQ(openDescriptorsOf(file), 0);
}

// Marks of both files are combined per pair and sorted from the lowest up.
// currentCompareCourseSort holds the first six of the twelve pairs, from en-eng at 30.0 to kIeUe
// at 55.0, and the train page's list holds all twelve. The single sounds are ranked by marks of
// their own: the pair h-f stands at about 86.67, h at 85.0 and f at 90.0.
TEST_F(HomeProviderTest, TheRankingUsesTheTwoNewestWordResultsAndPublishesOnce) {
    listResults({QStringLiteral("newest.json"), QStringLiteral("older.json"),
                 QStringLiteral("never_read.json")});
    ClogTail log;
    // The call runs up to its first wait before it returns, so the interim order is already in the
    // state here, written in place without a notice.
    auto ranking = home_->sortCompareCourse();
    // While the files load, every pair shows in course order, and nothing is published.
    EXPECT_EQ(home_->state().currentCompareCourseSort, home_catalogue::compareCourseKeys());
    EXPECT_TRUE(published_.empty());
    QCoro::waitFor(std::move(ranking));

    ASSERT_EQ(published_.size(), 1u);
    const HomeModel& ranked = home_->state();
    EXPECT_EQ(texts(ranked.allSortedScores),
              (std::vector<std::string>{
                  "en-eng:30.0", "c-ch:40.0", "j-q-x:50.0", "eng-ong:50.0", "ian-iang:52.5",
                  (kIeUe + QStringLiteral(":55.0")).toStdString(), "z-zh:60.0", "n-l:72.5",
                  "r-l:72.5", "r-y:85.0", "an-ang:85.0", "h-f:86.66666666666667"}));
    EXPECT_EQ(texts(ranked.currentCompareCourseSort),
              (std::vector<std::string>{"en-eng", "c-ch", "j-q-x", "eng-ong", "ian-iang",
                                        kIeUe.toStdString()}));
    EXPECT_EQ(texts(ranked.trainPageCompareCourseSort),
              (std::vector<std::string>{"en-eng", "c-ch", "j-q-x", "eng-ong", "ian-iang",
                                        kIeUe.toStdString(), "z-zh", "n-l", "r-l", "r-y", "an-ang",
                                        "h-f"}));
    EXPECT_EQ(texts(ranked.trainPagePronunciationSort),
              (std::vector<std::string>{"eng", "ch", "x", "iang", "\u00fce", "zh", "ua",
                                        "ueng(ong)", "l", "an", "h", "f", "ang", "i"}));
    // Two results are enough, so the third file is not even asked for.
    EXPECT_EQ(server.requests(kResults + QStringLiteral("never_read.json")).size(), 0);
    EXPECT_EQ(log.linesWith(QStringLiteral("trainPagePronunciationSort allScores")),
              QStringList{QStringLiteral(
                  "trainPagePronunciationSort allScores: [eng:30.0, ch:40.0, x:50.0, "
                  "iang:52.5, \u00fce:55.0, zh:60.0, ua:60.0, ueng(ong):70.0, l:72.5, an:80.0, "
                  "h:85.0, f:90.0, ang:90.0, i:100.0]")});
    EXPECT_TRUE(log.linesWith(QStringLiteral("unmatched")).isEmpty());
    EXPECT_TRUE(log.linesWith(QStringLiteral("not in")).isEmpty());
}

// Each ranking publishes once, so two runs give a log of two. Having no results is an outcome too:
// the lists of the run before are emptied, not kept.
TEST_F(HomeProviderTest, TheRankingOfOneResultUsesItAloneAndOfNoneEmptiesItsLists) {
    listResults({QStringLiteral("newest.json")});
    rank();
    EXPECT_EQ(texts(home_->state().trainPageCompareCourseSort), kNewestPairs);

    listResults({});
    rank();
    ASSERT_EQ(published_.size(), 2u);
    const HomeModel& none = home_->state();
    EXPECT_TRUE(none.allSortedScores.empty());
    EXPECT_TRUE(none.currentCompareCourseSort.isEmpty());
    EXPECT_TRUE(none.trainPageCompareCourseSort.isEmpty());
    EXPECT_TRUE(none.trainPagePronunciationSort.isEmpty());
}

// The faulty result comes first and older.json second, so the ranking has to equal the one
// older.json gives alone. An answer that is not JSON, lacks a list or has a mark of the wrong type
// is logged once; a missing address or file, an address that is not a web one and a list at the
// top add no such line.
TEST_F(HomeProviderTest, AWordResultThatCannotBeHadAddsNoMarksAndTheOtherStillCounts) {
    const struct {
        const char* name;
        std::optional<QString> file;
        const char* body;  // scripted at the file's address; none: whatever the stand-in has
        const char* logged;
    } cases[] = {
        {"no address", std::nullopt, nullptr, nullptr},
        {"no file there", QStringLiteral("missing.json"), nullptr, nullptr},
        {"not a web address", QStringLiteral("file:///etc/hostname"), nullptr, nullptr},
        {"not JSON", QStringLiteral("broken.json"), "{\"wordResult\": [", "invalid word result"},
        {"no term list", QStringLiteral("broken.json"), R"({"wordResult": []})",
         "invalid word result"},
        {"a mark that is no object", QStringLiteral("broken.json"),
         R"({"wordResult": [7], "termResult": []})", "invalid word result"},
        {"a list at the top", QStringLiteral("broken.json"), "[]", nullptr},
    };
    for (const auto& c : cases) {
        // A case with a body must also name a file, since the scripted address is built from it.
        if (c.body) {
            ASSERT_TRUE(
                server.script(StandinServer::Script(kResults + *c.file).body(QByteArray(c.body))));
        }
        listResults({c.file, QStringLiteral("older.json")});
        // One log per case, so the count below covers this ranking alone.
        ClogTail log;
        rank();
        EXPECT_EQ(texts(home_->state().trainPageCompareCourseSort), kOlderPairs) << c.name;
        const QStringList lines = log.linesWith(QStringLiteral("sortCompareCourse:"));
        if (c.logged) {
            ASSERT_EQ(lines.size(), 1) << c.name;
            EXPECT_TRUE(lines[0].startsWith(QStringLiteral("sortCompareCourse: ") + c.logged))
                << c.name << ": " << lines[0].toStdString();
        } else {
            EXPECT_TRUE(lines.isEmpty()) << c.name;
        }
    }
}

// The first ranking waits 400 ms for slow.json while the second starts and reads newest.json. The
// one started last counts, so the older one must drop its result although it ends later.
TEST_F(HomeProviderTest, OnlyTheNewestOfTwoOverlappingRankingsPublishes) {
    ASSERT_TRUE(server.script(
        StandinServer::Script(kResults + QStringLiteral("slow.json"))
            .body(QByteArray(
                R"({"wordResult": [{"w": "扎", "p": "zhā", "co": "10", "rh": "10"}], "termResult": []})"))
            .delayMs(400)));
    listResults({QStringLiteral("slow.json")});
    auto first = home_->sortCompareCourse();
    listResults({QStringLiteral("newest.json")});
    auto second = home_->sortCompareCourse();
    // The newer ranking is awaited first, so its result already stands when the older one comes to
    // its end.
    QCoro::waitFor(std::move(second));
    QCoro::waitFor(std::move(first));

    ASSERT_EQ(published_.size(), 1u);
    EXPECT_EQ(texts(home_->state().trainPageCompareCourseSort), kNewestPairs);
    // The older ranking did ask for its file: it was under way and then dropped, not skipped from
    // the start.
    EXPECT_EQ(server.requests(kResults + QStringLiteral("slow.json")).size(), 1);
}

TEST_F(HomeProviderTest, InitHomeDataStartsTheTotalsTheCoursesTheRankingAndTheWeek) {
    // The shared provider, not home_, so published_ does not see its states and the test keeps a
    // log of its own.
    HomeProvider& home = globalProvider().readNotifier(homeProvider);
    std::vector<HomeModel> seen;
    home.addListener([&seen](const HomeModel&, const HomeModel& next) { seen.push_back(next); });
    home.initHomeData();
    // The ranking (no results) and the week publish at once; the requests follow.
    EXPECT_EQ(seen.size(), 2u);
    // The totals are written in place without a notice, so the state is polled instead of the log.
    // The average has no value until the answer is in, and the study store's status tells when the
    // courses are loaded.
    ASSERT_TRUE(QTest::qWaitFor([&home] {
        return home.state().examScoreTotalInfoEntity.avgScore.has_value() &&
               study().state().courseLoadStatus == DesktopLoadStatus::success;
    }));
    EXPECT_EQ(home.state().examScoreTotalInfoEntity.avgScore, 82.25);
    EXPECT_EQ(server.requests(kTotalsPath).size(), 1);
}

}  // namespace
