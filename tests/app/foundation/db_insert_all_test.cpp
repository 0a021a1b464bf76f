/*
 * Checks DBHelper::insertAll, which writes a list of records in one transaction and keeps a
 * readable text of each statement in DBHelper::allSqlStatements. The tests compare both sides: the
 * rows read back from a temporary database, and the statement texts or log lines meant for
 * diagnosis. That list is shared by the whole program and outlives a test, so each test looks at
 * it only after its own insertAll call. Triggers are used to make SQLite refuse a chosen record.
 */
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include "database/app_database.h"
#include "database/db_helper.h"
#include "entity/ai_paper.h"
#include "entity/dye_word_pin.h"
#include "support/clog_messages.h"
#include "utils/windows_logger.h"

using Json = nlohmann::ordered_json;

namespace {

AiPaper insertAllPaper(const char* id, const char* contentName) {
    AiPaper paper;
    paper.id = QString::fromUtf8(id);
    paper.contentName = QString::fromUtf8(contentName);
    return paper;
}

// The index ends up in the chapterIndex column. The score stays unset, and a field without a value
// is left out of the statement altogether.
DyeWordPin insertAllMark(const char* paperId, const char* word, int64_t index) {
    DyeWordPin mark;
    mark.paperId = QString::fromUtf8(paperId);
    mark.word = QString::fromUtf8(word);
    mark.index = index;
    return mark;
}

// Setting the score brings its column into the statement, so expected texts differ from those of
// insertAllMark.
DyeWordPin insertAllScoredMark(int64_t index, const char* word, double score) {
    DyeWordPin mark = insertAllMark("p", word, index);
    mark.score = score;
    return mark;
}

class DbInsertAllTest : public ::testing::Test {
protected:
    void SetUp() override { initializeEntityRegistry(); }

    // R is deduced from the vector, so the same wrapper takes records and shared pointers to
    // records. The flag defaults to false, which skips marks of a paper that already has some.
    template <typename R>
    void insertAll(const std::vector<R>& records, bool insertExistPaperIdDyeWordPin = false) {
        DBHelper::insertAll(records, insertExistPaperIdDyeWordPin, database);
    }

    // Reads through the same AppDatabase that insertAll writes to, so what it returns is what the
    // call left behind.
    std::vector<Json> rows(const std::string& sql, const std::vector<Json>& values = {}) {
        return database.database()->query(sql, values);
    }

    // A new folder for each test keeps its rows and triggers away from the others.
    QTemporaryDir folder;
    AppDatabase database{folder.filePath(QStringLiteral("databases")), ModelReflector::instance(),
                         WindowsLogger::instance()};
};

TEST_F(DbInsertAllTest, AFailingRecordRollsBackTheWholeCall) {
    insertAll(std::vector<AiPaper>{insertAllPaper("kept", "before")});
    // The trigger aborts the insert of id 'bad' alone, which lets records before it succeed first.
    // A failure on the first record would not show that earlier writes are undone.
    database.database()->execute(
        "CREATE TRIGGER refuse_bad BEFORE INSERT ON ai_paper WHEN NEW.id = 'bad' "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END");

    // p1 is a new row, kept replaces a stored one, bad fails and p4 comes after the failure. The
    // rollback has to remove p1 and also bring back the old content of kept.
    const std::vector<AiPaper> papers = {insertAllPaper("p1", "one"), insertAllPaper("kept", "two"),
                                         insertAllPaper("bad", "three"),
                                         insertAllPaper("p4", "four")};
    EXPECT_THROW(insertAll(papers), SqliteError);

    const auto stored = rows("SELECT id, contentName FROM ai_paper ORDER BY id");
    ASSERT_EQ(stored.size(), 1u) << "no row of the failed call is written";
    EXPECT_EQ(stored[0]["contentName"], "before") << "the replaced row comes back";
    // All four statements are listed, including the refused one and the one after it: the texts
    // are kept for diagnosis even though no row was written.
    EXPECT_EQ(DBHelper::allSqlStatements.size(), 4u);
}

TEST_F(DbInsertAllTest, MarksOfAStoredPaperAreAddedOnlyWithTheFlag) {
    struct Case {
        const char* name;
        bool storedBefore;
        bool flag;
        size_t rowsAfter;
    };
    // The table has no key, so OR REPLACE cannot catch repeated marks and the flag decides. With
    // false, two stored marks stay two; with true, two more are added, making four. For a new
    // paper both marks must arrive, so the first one must not make the second count as already
    // stored.
    const Case cases[] = {
        {"new paper", false, false, 2},
        {"stored paper, flag false", true, false, 2},
        {"stored paper, flag true", true, true, 4},
    };
    for (const Case& c : cases) {
        // The cases share one database, so each gets its own paper id to keep its count apart.
        const std::string paperId = std::string("paper-") + c.name;
        const std::vector<DyeWordPin> marks = {insertAllMark(paperId.c_str(), "你", 0),
                                               insertAllMark(paperId.c_str(), "好", 1)};
        // Only marks are stored here and no ai_paper row, so a paper counts as stored by its rows
        // in dye_word_pin.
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
    // Records may also be passed as shared pointers; the stored row and the logged text are the
    // same as for plain values.
    insertAll(std::vector<std::shared_ptr<DyeWordPin>>{std::make_shared<DyeWordPin>(mark)});

    const auto stored = rows("SELECT word, chapterIndex, isWrong FROM dye_word_pin");
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0]["word"], "它's") << "the quote is stored unchanged";
    EXPECT_EQ(stored[0]["chapterIndex"], 7);
    EXPECT_EQ(stored[0]["isWrong"], 1);

    ASSERT_EQ(DBHelper::allSqlStatements.size(), 1u);
    const std::string& shown = DBHelper::allSqlStatements[0];
    // rfind with position 0 can match only at the start, so this is a prefix test. Record numbers
    // in the texts count from 1.
    EXPECT_EQ(shown.rfind("Record 1: INSERT OR REPLACE INTO dye_word_pin (", 0), 0u) << shown;
    // The text shows values as SQL literals, where a quote inside is doubled; the stored value
    // above has just the one.
    EXPECT_NE(shown.find("'它''s'"), std::string::npos) << "the quote is doubled in the log";
}

TEST_F(DbInsertAllTest, ASecondPaperWithTheSameIdReplacesTheFirstWhole) {
    AiPaper first = insertAllPaper("same", "first");
    first.userId = QStringLiteral("u1");
    AiPaper second = insertAllPaper("same", "second");
    // The second record has no userId. OR REPLACE deletes the old row before inserting the new
    // one, so u1 is lost; an update of only the given columns would have kept it.
    second.userId.reset();
    insertAll(std::vector<AiPaper>{first, second});

    const auto stored = rows("SELECT contentName, userId FROM ai_paper");
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0]["contentName"], "second");
    EXPECT_TRUE(stored[0]["userId"].is_null()) << "a null field does not keep the old value";
}

TEST_F(DbInsertAllTest, EachValueKindIsShownAsTheLogWritesIt) {
    struct Case {
        const char* name;
        DyeWordPin mark;
        const char* shown;
    };
    // Covers three states of a flag at once: isEr is true and shown as 1, isWrong is absent and
    // its column left out, and the untouched ones are false and shown as 0.
    DyeWordPin flagged = insertAllMark("p", "好", 2);
    flagged.isEr = true;
    flagged.isWrong.reset();
    flagged.pinyin = QStringLiteral("hǎo");
    // Columns follow the entity's order. A text's own outer quotes are doubled as well, so '它's'
    // becomes '''它''s''', and a whole real keeps its decimal, 3.0, which tells it from the integer
    // -3 beside it.
    const Case cases[] = {
        {"a text with quotes", insertAllMark("p", "'它's'", 0),
         "INSERT OR REPLACE INTO dye_word_pin (paperId, chapterIndex, word, isAccent, isSub, "
         "isWrong, isEndMark, isModulation) VALUES ('p', 0, '''它''s''', 0, 0, 0, 0, 0)"},
        {"a fractional real", insertAllScoredMark(1, "你", 12.5),
         "INSERT OR REPLACE INTO dye_word_pin (paperId, chapterIndex, word, score, isAccent, "
         "isSub, isWrong, isEndMark, isModulation) VALUES ('p', 1, '你', 12.5, 0, 0, 0, 0, 0)"},
        {"a whole real", insertAllScoredMark(-3, "你", 3.0),
         "INSERT OR REPLACE INTO dye_word_pin (paperId, chapterIndex, word, score, isAccent, "
         "isSub, isWrong, isEndMark, isModulation) VALUES ('p', -3, '你', 3.0, 0, 0, 0, 0, 0)"},
        {"true and an absent flag", flagged,
         "INSERT OR REPLACE INTO dye_word_pin (paperId, chapterIndex, word, pinyin, isEr, "
         "isAccent, isSub, isEndMark, isModulation) VALUES ('p', 2, '好', 'hǎo', 1, 0, 0, 0, 0)"},
    };
    for (const Case& c : cases) {
        // The flag must be true: all four marks belong to paper p, so with false those after the
        // first would be skipped.
        insertAll(std::vector<DyeWordPin>{c.mark}, true);
        // Every call starts the list anew, hence one entry numbered 1 each time round.
        ASSERT_EQ(DBHelper::allSqlStatements.size(), 1u) << c.name;
        EXPECT_EQ(DBHelper::allSqlStatements[0], std::string("Record 1: ") + c.shown) << c.name;
    }
    // Rows without a key come back in insertion order only when sorted by rowid, and the checks
    // below go by position.
    const auto stored = rows("SELECT word, score, isEr, isWrong FROM dye_word_pin ORDER BY rowid");
    ASSERT_EQ(stored.size(), 4u);
    EXPECT_EQ(stored[0]["word"], "'它's'");
    EXPECT_EQ(stored[1]["score"], 12.5);
    EXPECT_EQ(stored[3]["isEr"], 1);
    // Leaving a column out of the statement stores null, which differs from the 0 of a false flag.
    EXPECT_TRUE(stored[3]["isWrong"].is_null());
}

TEST_F(DbInsertAllTest, AFailedBatchLogsTheStatementsAroundTheLastRecord) {
    database.database()->execute(
        "CREATE TRIGGER refuse_bad BEFORE INSERT ON dye_word_pin WHEN NEW.word = 'bad' "
        "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    // The second of five records is the refused one. The scores differ, so that each logged
    // statement can be told apart.
    const std::vector<DyeWordPin> marks = {
        insertAllScoredMark(0, "一", 1.0), insertAllScoredMark(1, "bad", 2.5),
        insertAllScoredMark(2, "三", 3.0), insertAllScoredMark(3, "四", 4.0),
        insertAllScoredMark(4, "五", 5.0)};
    // Takes the score as text because the log's own form, such as 1.0, is part of what is checked.
    const auto statement = [](int index, const char* word, const char* score) {
        return std::string(
                   "INSERT OR REPLACE INTO dye_word_pin (paperId, chapterIndex, word, "
                   "score, isAccent, isSub, isWrong, isEndMark, isModulation) VALUES "
                   "('p', ") +
               std::to_string(index) + ", '" + word + "', " + score + ", 0, 0, 0, 0, 0)";
    };

    // The log goes to standard output, so capturing has to start before the call. EXPECT_THROW
    // catches the exception, which lets the next line end the capture.
    testing::internal::CaptureStdout();
    EXPECT_THROW(insertAll(marks), SqliteError);
    const std::vector<std::string> logged = clogMessages(testing::internal::GetCapturedStdout());

    // The trigger refuses record 2, but the log goes by the last record of the list. It names 5,
    // shows records 4 and 5, and then the window from 3 to 5. Before the failure only the first
    // and last statements are logged, as 1/5 and 5/5.
    const std::vector<std::string> expected = {
        "记录的SQL 1/5: " + statement(0, "一", "1.0"),
        "记录的SQL 5/5: " + statement(4, "五", "5.0"),
        "Batch commit failed: refused",
        "insertAll error: refused",
        "Error occurred at record: 5",
        "Record 4 content: Record 4: " + statement(3, "四", "4.0"),
        "Record 5 content: Record 5: " + statement(4, "五", "5.0"),
        "allSqlStatements length: 5",
        "SQL statements around error (records 3 to 5):",
        "Record 3: " + statement(2, "三", "3.0"),
        "Record 4: " + statement(3, "四", "4.0"),
        "Record 5: " + statement(4, "五", "5.0"),
        "Database error details:",
        "Error code: Unknown",
        "SQL state: Unknown",
    };
    EXPECT_EQ(logged, expected);
    // The refused statement is not among the logged lines; its text is found in the list, where
    // index 1 holds record 2.
    EXPECT_EQ(DBHelper::allSqlStatements[1], "Record 2: " + statement(1, "bad", "2.5"));
    // Record 1 was accepted before the failure and has to be gone too.
    EXPECT_TRUE(rows("SELECT * FROM dye_word_pin").empty());
}

TEST_F(DbInsertAllTest, AnEmptyListLeavesTheDiagnosticsAlone) {
    insertAll(std::vector<AiPaper>{insertAllPaper("a", "x")});
    // An empty list returns before the texts are reset, so the one entry of the previous call is
    // still there.
    insertAll(std::vector<AiPaper>{});
    EXPECT_EQ(DBHelper::allSqlStatements.size(), 1u);
}

}  // namespace
