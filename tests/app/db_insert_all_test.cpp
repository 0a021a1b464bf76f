#include <gtest/gtest.h>

#include <memory>

#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include "database/app_database.h"
#include "database/db_helper.h"
#include "entity/ai_paper.h"
#include "entity/dye_word_pin.h"

using Json = nlohmann::ordered_json;

namespace {

AiPaper insertAllPaper(const char* id, const char* contentName) {
    AiPaper paper;
    paper.id = QString::fromUtf8(id);
    paper.contentName = QString::fromUtf8(contentName);
    return paper;
}

DyeWordPin insertAllMark(const char* paperId, const char* word, int64_t index) {
    DyeWordPin mark;
    mark.paperId = QString::fromUtf8(paperId);
    mark.word = QString::fromUtf8(word);
    mark.index = index;
    return mark;
}

class DbInsertAllTest : public ::testing::Test {
protected:
    void SetUp() override { initializeEntityRegistry(); }

    template <typename R>
    void insertAll(const std::vector<R>& records, bool insertExistPaperIdDyeWordPin = false) {
        DBHelper::insertAll(records, insertExistPaperIdDyeWordPin, database);
    }

    std::vector<Json> rows(const std::string& sql, const std::vector<Json>& values = {}) {
        return database.database()->query(sql, values);
    }

    QTemporaryDir folder;
    AppDatabase database{folder.filePath(QStringLiteral("databases")), ModelReflector::instance()};
};

TEST_F(DbInsertAllTest, AFailingRecordRollsBackTheWholeCall) {
    insertAll(std::vector<AiPaper>{insertAllPaper("kept", "before")});
    database.database()->execute(
        "CREATE TRIGGER refuse_bad BEFORE INSERT ON ai_paper WHEN NEW.id = 'bad' "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END");

    const std::vector<AiPaper> papers = {insertAllPaper("p1", "one"), insertAllPaper("kept", "two"),
                                         insertAllPaper("bad", "three"),
                                         insertAllPaper("p4", "four")};
    EXPECT_THROW(insertAll(papers), SqliteError);

    const auto stored = rows("SELECT id, contentName FROM ai_paper ORDER BY id");
    ASSERT_EQ(stored.size(), 1u) << "no row of the failed call is written";
    EXPECT_EQ(stored[0]["contentName"], "before") << "the replaced row comes back";
    EXPECT_EQ(DBHelper::allSqlStatements.size(), 4u);
}

TEST_F(DbInsertAllTest, MarksOfAStoredPaperAreAddedOnlyWithTheFlag) {
    struct Case {
        const char* name;
        bool storedBefore;
        bool flag;
        size_t rowsAfter;
    };
    const Case cases[] = {
        {"new paper", false, false, 2},
        {"stored paper, flag false", true, false, 2},
        {"stored paper, flag true", true, true, 4},
    };
    for (const Case& c : cases) {
        const std::string paperId = std::string("paper-") + c.name;
        const std::vector<DyeWordPin> marks = {insertAllMark(paperId.c_str(), "你", 0),
                                               insertAllMark(paperId.c_str(), "好", 1)};
        if (c.storedBefore) {
            insertAll(marks);
        }
        insertAll(marks, c.flag);
        EXPECT_EQ(rows("SELECT * FROM dye_word_pin WHERE paperId = ?", {paperId}).size(),
                  c.rowsAfter)
            << c.name;
    }
}

TEST_F(DbInsertAllTest, MarkFieldsAreStoredUnderTheirColumnNames) {
    DyeWordPin mark = insertAllMark("p", "它's", 7);
    mark.isWrong = true;
    insertAll(std::vector<std::shared_ptr<DyeWordPin>>{std::make_shared<DyeWordPin>(mark)});

    const auto stored = rows("SELECT word, chapterIndex, isWrong FROM dye_word_pin");
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0]["word"], "它's") << "the quote is stored unchanged";
    EXPECT_EQ(stored[0]["chapterIndex"], 7);
    EXPECT_EQ(stored[0]["isWrong"], 1);

    ASSERT_EQ(DBHelper::allSqlStatements.size(), 1u);
    const std::string& shown = DBHelper::allSqlStatements[0];
    EXPECT_EQ(shown.rfind("Record 1: INSERT OR REPLACE INTO dye_word_pin (", 0), 0u) << shown;
    EXPECT_NE(shown.find("'它''s'"), std::string::npos) << "the quote is doubled in the log";
}

TEST_F(DbInsertAllTest, ASecondPaperWithTheSameIdReplacesTheFirstWhole) {
    AiPaper first = insertAllPaper("same", "first");
    first.userId = QStringLiteral("u1");
    AiPaper second = insertAllPaper("same", "second");
    second.userId.reset();
    insertAll(std::vector<AiPaper>{first, second});

    const auto stored = rows("SELECT contentName, userId FROM ai_paper");
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0]["contentName"], "second");
    EXPECT_TRUE(stored[0]["userId"].is_null()) << "a null field does not keep the old value";
}

TEST_F(DbInsertAllTest, AnEmptyListLeavesTheDiagnosticsAlone) {
    insertAll(std::vector<AiPaper>{insertAllPaper("a", "x")});
    insertAll(std::vector<AiPaper>{});
    EXPECT_EQ(DBHelper::allSqlStatements.size(), 1u);
}

}  // namespace
