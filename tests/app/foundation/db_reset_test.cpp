/*
 * Checks that startFresh() creates missing tables and empties existing ones, and that
 * checkAllTables() and isTableCreated() notice a dropped table. Tests change the tables directly
 * through database() and then ask AppDatabase about them.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include "database/app_database.h"
#include "utils/windows_logger.h"

namespace {

class DbResetTest : public ::testing::Test {
protected:
    void SetUp() override { initializeEntityRegistry(); }

    QTemporaryDir folder;
    AppDatabase database{folder.filePath(QStringLiteral("databases")), ModelReflector::instance(),
                         WindowsLogger::instance()};
};

TEST_F(DbResetTest, EachMissingTableFailsTheCheckUntilTheNextStart) {
    const char* const tables[] = {"ai_paper",  "dye_word_pin", "train_ai_paper",
                                  "test_word", "train_data",   "wrong_word_retest"};
    for (const char* table : tables) {
        // Starting again in each round restores the table dropped in the round before, so exactly
        // one is missing when the check runs.
        ASSERT_TRUE(database.startFresh()) << table;
        // A table name cannot be a bound parameter, so it is joined into the text; it comes from
        // the fixed list above.
        database.database()->execute(std::string("DROP TABLE ") + table);
        EXPECT_FALSE(database.isTableCreated(table)) << table;
        EXPECT_FALSE(database.checkAllTables()) << table;
    }
    EXPECT_TRUE(database.startFresh()) << "a start re-creates what is missing";
    EXPECT_TRUE(database.checkAllTables());
}

TEST_F(DbResetTest, TableNamesAreBoundNotSpliced) {
    ASSERT_TRUE(database.startFresh());
    EXPECT_TRUE(database.isTableCreated("ai_paper"));
    // Joined into the lookup, this text would match any row and report a table; bound, it is just
    // an unknown name.
    EXPECT_FALSE(database.isTableCreated("ai_paper' OR '1'='1"));
    EXPECT_FALSE(database.isTableCreated("test_users")) << "not one of the run's tables";
}

TEST_F(DbResetTest, AStartEmptiesEveryTable) {
    ASSERT_TRUE(database.startFresh());
    database.database()->execute("INSERT INTO ai_paper (id) VALUES ('old')");
    ASSERT_TRUE(database.startFresh());
    EXPECT_TRUE(database.database()->query("SELECT * FROM ai_paper").empty());
}

}  // namespace
