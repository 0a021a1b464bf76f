/*
 * Tests the stores for training papers and for training totals on a database in a temporary
 * folder. Papers are seeded from one shared table of four, and the query tests ask for the newest
 * paper that fits certain conditions, comparing ids. The totals depend on who is logged in, so the
 * fixture logs in a user before each test and some tests swap the network session midway. The last
 * cases pin how each call behaves when its table is gone or has no name.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include "database/app_database.h"
#include "database/dao_rows.h"
#include "database/train_ai_paper_dao.h"
#include "database/train_data_dao.h"
#include "entity/train_ai_paper.h"
#include "entity/train_data.h"
#include "http/network_session.h"
#include "support/test_app_context.h"
#include "utils/windows_logger.h"

namespace {

// Each call installs a new session in the current test context in place of the previous one. An
// empty id stands for a session without a user, which differs from having no session at all.
void trainStoresLogIn(const char* userId) {
    auto session = std::make_shared<FixedNetworkSession>();
    session->setUserId(QString::fromUtf8(userId));
    TestAppContext::current().useNetworkSession(session);
}

// The columns the paper queries filter or sort by; the other score types are the same for all
// seeds and are filled in by seedPapers.
struct SeedPaper {
    const char* id;
    int64_t trainType;
    int64_t wordType;
    int64_t timeStamp;
    // 1 is treated as unfinished and 0 as finished.
    int64_t localState;
    const char* multiSubType;
};

// Basic trainings p1, p2 (unfinished, word type 2) and p4, an intensive one p3 with the same
// score types as p1 and p2.
const std::vector<SeedPaper> kSeedPapers = {
    {"p1", 1, 2, 1000, 1, "c"},
    {"p2", 1, 2, 2000, 1, "c"},
    {"p3", 2, 2, 3000, 1, "c"},
    {"p4", 1, 3, 1500, 0, "d"},
};

class TrainStoresTest : public ::testing::Test {
protected:
    void SetUp() override {
        initializeEntityRegistry();
        trainStoresLogIn("u1");
    }

    // Writes the rows without going through TrainAiPaperDao. Tests call it themselves, so they can
    // first check the answer of an empty store.
    void seedPapers() {
        for (const SeedPaper& seed : kSeedPapers) {
            TrainAiPaper paper;
            paper.id = QString::fromUtf8(seed.id);
            paper.trainType = seed.trainType;
            paper.wordType = seed.wordType;
            paper.timeStamp = seed.timeStamp;
            paper.localState = seed.localState;
            paper.scoreType = QStringLiteral("a");
            paper.scoreSubType = QStringLiteral("b");
            paper.scoreMultiSubType = QString::fromUtf8(seed.multiSubType);
            daoRows::insertOrReplace(*database.database(), "train_ai_paper", paper.toRow());
        }
    }

    // Returns one entry per row of the table, so its length also shows how many rows exist.
    std::vector<QString> storedUserIds() {
        std::vector<QString> ids;
        for (const auto& row : database.database()->query("SELECT userId FROM train_data")) {
            ids.push_back(QString::fromStdString(row["userId"].get<std::string>()));
        }
        return ids;
    }

    QTemporaryDir folder;
    AppDatabase database{folder.filePath(QStringLiteral("databases")), ModelReflector::instance(),
                         WindowsLogger::instance()};
    TrainAiPaperDao papers{database};
    TrainDataDao totals{database};
};

// Lets a missing paper stand in the same table of expected ids as a found one. No seed may use the
// id none.
QString trainStoresIdOf(const std::optional<TrainAiPaper>& paper) {
    return paper ? paper->id : QStringLiteral("none");
}

TEST_F(TrainStoresTest, ListsAndTheLastPaperAreNewestFirst) {
    EXPECT_FALSE(papers.getLastTrainAiPaper1().has_value()) << "fresh database";
    seedPapers();
    std::vector<QString> ids;
    for (const TrainAiPaper& paper : papers.getAllTrainAiPaper()) {
        ids.push_back(paper.id);
    }
    // Sorted by time stamp: 3000, 2000, 1500, 1000. p4 is inserted last but belongs third, so
    // insertion order would not pass.
    EXPECT_EQ(ids, (std::vector<QString>{"p3", "p2", "p4", "p1"}));
    EXPECT_EQ(trainStoresIdOf(papers.getLastTrainAiPaper1()), "p3");
}

TEST_F(TrainStoresTest, UnfinishedBasicTrainingOfAWordType) {
    EXPECT_FALSE(papers.getUnfinishedBasicTrainAiPaper(2).has_value()) << "fresh database";
    seedPapers();
    // p1 and p2 both qualify, and the newer one wins.
    EXPECT_EQ(trainStoresIdOf(papers.getUnfinishedBasicTrainAiPaper(2)), "p2")
        << "the intensive p3 is newer but not basic";
    EXPECT_EQ(trainStoresIdOf(papers.getUnfinishedBasicTrainAiPaper(3)), "none")
        << "p4 was finished";
}

TEST_F(TrainStoresTest, PreviousPaperIsStrictlyOlderAndOfTheSameKind) {
    seedPapers();
    struct Case {
        int64_t trainType;
        int64_t timeStamp;
        const char* expected;
    };
    // The time stamp is an exclusive bound: at 1000 p1 does not find itself, at 1001 it is found.
    // Before 2000 the answer is p4 (1500) and not p1 (1000), so a finished paper counts too.
    const std::vector<Case> cases = {
        {1, 2000, "p4"}, {1, 1000, "none"}, {1, 1001, "p1"}, {2, 3000, "none"}, {2, 3001, "p3"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(trainStoresIdOf(papers.queryLastByTrainType(c.trainType, c.timeStamp)),
                  c.expected)
            << c.trainType << " before " << c.timeStamp;
    }
}

TEST_F(TrainStoresTest, PreviousBasicPaperWithTheSameScoreTypes) {
    seedPapers();
    struct Case {
        const char* multiSubType;
        int64_t timeStamp;
        const char* expected;
    };
    // Asking for c before 9999 gives p2 although p3 has the same score types and is newer, because
    // p3 is not a basic training. The bound is exclusive here as well: c before 2000 skips p2 and
    // gives p1.
    const std::vector<Case> cases = {
        {"c", 9999, "p2"}, {"c", 2000, "p1"},   {"c", 1000, "none"},
        {"d", 9999, "p4"}, {"x", 9999, "none"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(trainStoresIdOf(papers.queryLastByScoreTypeMultiType(
                      "a", "b", QString::fromUtf8(c.multiSubType), c.timeStamp)),
                  c.expected)
            << c.multiSubType << " before " << c.timeStamp;
    }
}

TEST_F(TrainStoresTest, PaperByIdAndDeletion) {
    seedPapers();
    ASSERT_EQ(papers.getTrainAiPaperById("p2").size(), 1u);
    EXPECT_EQ(papers.getTrainAiPaperById("p2").front().timeStamp, 2000);
    EXPECT_TRUE(papers.getTrainAiPaperById("p2' OR '1'='1").empty()) << "the id is a value";

    papers.deleteTrainAiPaper("p2");
    // Deleting an id that is not stored does nothing, so 3 of the 4 papers remain.
    papers.deleteTrainAiPaper("unknown");
    EXPECT_TRUE(papers.getTrainAiPaperById("p2").empty());
    EXPECT_EQ(papers.getAllTrainAiPaper().size(), 3u);
}

TEST_F(TrainStoresTest, MissingTableGivesNoPaperRatherThanAnError) {
    seedPapers();
    database.database()->execute("DROP TABLE train_ai_paper");
    // The calls differ here: these two lookups turn the failure into an empty result, while
    // listing all papers lets the SqliteError through.
    EXPECT_TRUE(papers.getTrainAiPaperById("p1").empty());
    EXPECT_FALSE(papers.getUnfinishedBasicTrainAiPaper(2).has_value());
    EXPECT_THROW(papers.getAllTrainAiPaper(), SqliteError);
}

TEST_F(TrainStoresTest, TotalsNeedALoggedInUserToBeRead) {
    TrainData data;
    data.totalWordCount = 12;
    ASSERT_TRUE(totals.update(data));
    ASSERT_TRUE(totals.query().has_value());
    EXPECT_EQ(totals.query()->totalWordCount, 12);

    // Removes the session itself. The totals were stored just before, yet they cannot be read
    // without a user.
    TestAppContext::current().useNetworkSession(nullptr);
    EXPECT_FALSE(totals.query().has_value());
}

TEST_F(TrainStoresTest, TotalsAreKeptForTheLoggedInUserOnly) {
    struct Step {
        const char* loggedIn;
        // The user id carried by the record, which may be absent, empty or different from the one
        // logged in.
        std::optional<QString> recordUserId;
        int64_t totalWordCount;
        bool stored;
        std::vector<QString> userIdsAfter;
    };
    // The steps share one database, so their order matters. An update is refused only when neither
    // the session nor the record names a user. Once accepted, the row gets the session's id: other
    // is stored as u1, and in the fifth step u1 is stored as an empty id. Each accepted update
    // also leaves a single row, so u2 ends up alone.
    const std::vector<Step> steps = {
        {"", std::nullopt, 1, false, {}},          {"", QString(), 1, false, {}},
        {"u1", std::nullopt, 2, true, {"u1"}},     {"u1", QStringLiteral("other"), 3, true, {"u1"}},
        {"", QStringLiteral("u1"), 4, true, {""}}, {"u2", QString(), 5, true, {"u2"}},
    };
    for (const Step& step : steps) {
        trainStoresLogIn(step.loggedIn);
        TrainData data;
        data.userId = step.recordUserId;
        data.totalWordCount = step.totalWordCount;
        EXPECT_EQ(totals.update(data), step.stored) << "step " << step.totalWordCount;
        EXPECT_EQ(storedUserIds(), step.userIdsAfter) << "step " << step.totalWordCount;
    }
    const auto stored = totals.query();
    ASSERT_TRUE(stored.has_value());
    EXPECT_EQ(stored->userId, "u2");
    EXPECT_EQ(stored->totalWordCount, 5);
}

TEST_F(TrainStoresTest, SecondUpdateOfTheSameUserChangesTheOneRow) {
    TrainData first;
    first.totalWordCount = 10;
    first.avgScore = 80.5;
    ASSERT_TRUE(totals.update(first));
    // The record names no user, so both updates go to u1, and the second must overwrite the first
    // instead of adding a row.
    TrainData second;
    second.totalWordCount = 20;
    second.avgScore = 90.25;
    ASSERT_TRUE(totals.update(second));

    EXPECT_EQ(storedUserIds(), std::vector<QString>{"u1"});
    EXPECT_EQ(totals.query()->totalWordCount, 20);
    EXPECT_DOUBLE_EQ(totals.query()->avgScore, 90.25);
}

TEST_F(TrainStoresTest, WithoutATableAnnotationTheStoresFailClearly) {
    // A reflector on which nothing was registered knows no table names. It is declared before the
    // DAOs and so outlives them.
    const ModelReflector unregistered;
    TrainAiPaperDao unnamedPapers{database, unregistered};
    TrainDataDao unnamedTotals{database, unregistered};
    EXPECT_EQ(unnamedPapers.getTableName(), QString());
    EXPECT_EQ(unnamedTotals.getTableName(), QString());
    EXPECT_THROW(unnamedPapers.getAllTrainAiPaper(), SqliteError);
    // Fails in the same quiet way as with a dropped table, while the list and the update throw.
    EXPECT_FALSE(unnamedPapers.getUnfinishedBasicTrainAiPaper(2).has_value());
    EXPECT_THROW(unnamedTotals.update(TrainData()), SqliteError);
}

}  // namespace
