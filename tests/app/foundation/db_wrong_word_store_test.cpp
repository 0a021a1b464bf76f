/*
 * Tests the store of wrong word sets on a database in a temporary folder. Sets are built by one
 * helper, written through the DAO and read back through it, while the number of rows is counted
 * with plain SQL. The id decides what a write does: without one an insert creates a row, and with
 * a stored one it replaces that row. Unlike some other stores, this one passes database errors on
 * to its caller.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include "database/app_database.h"
#include "database/wrong_word_dao.h"
#include "entity/wrong_word.h"
#include "utils/windows_logger.h"

namespace {

// Only these three fields are filled. Any other field keeps its default, which the replacement
// test uses to see old values disappear.
WrongWord wrongWordStoreSet(std::optional<int64_t> id, const char* paperId, int64_t testCount) {
    WrongWord set;
    set.id = id;
    set.aiPaperId = QString::fromUtf8(paperId);
    set.testCount = testCount;
    return set;
}

class WrongWordStoreTest : public ::testing::Test {
protected:
    void SetUp() override { initializeEntityRegistry(); }

    // Counts without the DAO, so it still works in the test where the DAO has no table name.
    int64_t rowCount() {
        return database.database()
            ->query("SELECT COUNT(*) AS n FROM wrong_word_retest")
            .front()["n"]
            .get<int64_t>();
    }

    QTemporaryDir folder;
    AppDatabase database{folder.filePath(QStringLiteral("databases")), ModelReflector::instance(),
                         WindowsLogger::instance()};
    WrongWordDao sets{database};
};

TEST_F(WrongWordStoreTest, NewSetsGetLargerIdsAndTheNewestIsThePapersSet) {
    // The set for the other paper sits between the two for paper, so the growing ids are shown to
    // run across papers.
    const int64_t first = sets.insertWrongWord(wrongWordStoreSet(std::nullopt, "paper", 1));
    const int64_t other = sets.insertWrongWord(wrongWordStoreSet(std::nullopt, "other", 7));
    const int64_t last = sets.insertWrongWord(wrongWordStoreSet(std::nullopt, "paper", 2));
    EXPECT_GT(first, 0);
    EXPECT_GT(other, first);
    EXPECT_GT(last, other);

    const std::vector<WrongWord> found = sets.getWrongWordByAiPaperId("paper");
    // Two sets exist for this paper, but only the one with the largest id is returned.
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found.front().id, last);
    EXPECT_EQ(found.front().testCount, 2);
    EXPECT_TRUE(sets.getWrongWordByAiPaperId("paper' OR '1'='1").empty()) << "bound, not SQL";
}

TEST_F(WrongWordStoreTest, InsertWithAStoredIdReplacesTheWholeRow) {
    WrongWord stored = wrongWordStoreSet(std::nullopt, "paper", 1);
    stored.courseId = QStringLiteral("c1");
    const int64_t id = sets.insertWrongWord(stored);

    // The new set has the same id but no courseId. The row count stays at 1, and the c1 stored
    // before must not survive.
    EXPECT_EQ(sets.insertWrongWord(wrongWordStoreSet(id, "paper", 3)), id);
    EXPECT_EQ(rowCount(), 1);
    const auto reloaded = sets.getWrongWordById(id);
    ASSERT_TRUE(reloaded.has_value());
    EXPECT_EQ(reloaded->testCount, 3);
    EXPECT_FALSE(reloaded->courseId.has_value()) << "the old row's values are gone";
}

TEST_F(WrongWordStoreTest, UpdateChangesOnlyTheSetWithItsId) {
    const int64_t id = sets.insertWrongWord(wrongWordStoreSet(std::nullopt, "paper", 1));
    // Belongs to the same paper as the first set, so an update that matched by paper instead of id
    // would change it too.
    const int64_t kept = sets.insertWrongWord(wrongWordStoreSet(std::nullopt, "paper", 5));
    struct Case {
        std::optional<int64_t> id;
        int64_t testCount;
        int64_t changed;
    };
    // The result tells three outcomes apart: 1 for a changed row, 0 when no row has the id, and -1
    // when the set has no id to look for.
    const std::vector<Case> cases = {
        {id, 4, 1},
        {id + 1000, 8, 0},
        {std::nullopt, 9, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sets.updateWrongWord(wrongWordStoreSet(c.id, "paper", c.testCount)), c.changed)
            << "test count " << c.testCount;
    }
    // An update with an unknown id or none must not insert anything, so there are still two rows.
    EXPECT_EQ(rowCount(), 2);
    EXPECT_EQ(sets.getWrongWordById(id)->testCount, 4);
    EXPECT_EQ(sets.getWrongWordById(kept)->testCount, 5);
    EXPECT_FALSE(sets.getWrongWordById(id + 1000).has_value());
}

TEST_F(WrongWordStoreTest, MissingTableIsReportedToTheCaller) {
    database.database()->execute("DROP TABLE wrong_word_retest");
    // Both writing and reading throw, so a caller can tell a broken store from an empty one.
    EXPECT_THROW(sets.insertWrongWord(wrongWordStoreSet(std::nullopt, "paper", 1)), SqliteError);
    EXPECT_THROW(sets.getWrongWordById(1), SqliteError);
}

TEST_F(WrongWordStoreTest, WithoutATableAnnotationEveryCallFailsClearly) {
    // Gives the DAO an empty table name, although the table itself exists in this database.
    const ModelReflector unregistered;
    WrongWordDao unnamed{database, unregistered};
    EXPECT_EQ(unnamed.getTableName(), QString());
    EXPECT_THROW(unnamed.insertWrongWord(wrongWordStoreSet(std::nullopt, "paper", 1)), SqliteError);
    EXPECT_THROW(unnamed.getWrongWordByAiPaperId("paper"), SqliteError);
    // The real table is still empty, so the failed insert wrote nothing to it.
    EXPECT_EQ(rowCount(), 0);
}

}  // namespace
