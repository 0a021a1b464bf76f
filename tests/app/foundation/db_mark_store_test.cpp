/*
 * Fills the dye_word_pin table with plain SQL and checks what DyeWordPinDao reads back: the list
 * of a paper, the two training filters, the mapping from column to member, and the error when the
 * table is gone. The fixture gives each test its own temporary database, and most tests insert
 * through store() and compare words in order. Rows of a second paper sit beside the expected ones,
 * so a query that ignored paperId would fail.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include "database/app_database.h"
#include "database/dye_word_pin_dao.h"
#include "entity/dye_word_pin.h"
#include "utils/windows_logger.h"

namespace {

using MarkStoreJson = nlohmann::ordered_json;

struct MarkStoreRow {
    const char* paperId;
    const char* word;
    const char* dye;
    int64_t sub;
    int64_t correct;
};

// A mark without a word becomes an empty string, so the result keeps one entry per mark.
QStringList markStoreWords(const std::vector<DyeWordPin>& marks) {
    QStringList words;
    for (const DyeWordPin& mark : marks) {
        words << mark.word.value_or(QString());
    }
    return words;
}

class MarkStoreTest : public ::testing::Test {
protected:
    void SetUp() override { initializeEntityRegistry(); }

    // Inserts without the DAO, so a read is checked against rows the DAO did not write. Columns
    // not named here stay null.
    void store(const std::vector<MarkStoreRow>& rows) {
        auto db = database.database();
        for (const MarkStoreRow& row : rows) {
            db->execute(
                "INSERT INTO dye_word_pin (paperId, word, dye, sub, correct) "
                "VALUES (?, ?, ?, ?, ?)",
                {row.paperId, row.word, row.dye, row.sub, row.correct});
        }
    }

    // Declared first and so destroyed last: the directory outlives the database that works inside
    // it.
    QTemporaryDir folder;
    AppDatabase database{folder.filePath(QStringLiteral("databases")), ModelReflector::instance(),
                         WindowsLogger::instance()};
    DyeWordPinDao marks{database};
};

TEST_F(MarkStoreTest, PaperMarksComeBackInTheOrderAdded) {
    store({{"p1", "好", "0", 0, 0},
           {"p2", "你", "0", 0, 0},
           {"p1", "我们", "00", 0, 0},
           {"p1", "好", "0", 0, 0}});
    EXPECT_TRUE(marks.isExist(QStringLiteral("p1")));
    EXPECT_FALSE(marks.isExist(QStringLiteral("none")));
    const QStringList expected = {"好", "我们", "好"};
    EXPECT_EQ(markStoreWords(marks.getDyeWordPinListByAiPaper(QStringLiteral("p1"))), expected);
    EXPECT_EQ(markStoreWords(marks.getAllTrainWords(QStringLiteral("p1"))), expected);
    for (const auto& list : {marks.getDyeWordPinListByAiPaper(QStringLiteral("none")),
                             marks.getTrainWrongOut(QStringLiteral("none")),
                             marks.getTrainInaccuracyWords(QStringLiteral("none"))}) {
        EXPECT_TRUE(list.empty());
    }
}

TEST_F(MarkStoreTest, WrongOutNeedsANonNegativeSubAndCorrectOne) {
    // 对 (0, 1) and 又 (3, 1) pass; 负 fails on sub -1, 错 on correct 0, and 别 belongs to p2.
    store({{"p1", "对", "0", 0, 1},
           {"p1", "负", "0", -1, 1},
           {"p1", "错", "0", 2, 0},
           {"p1", "又", "0", 3, 1},
           {"p2", "别", "0", 0, 1}});
    EXPECT_EQ(markStoreWords(marks.getTrainWrongOut(QStringLiteral("p1"))),
              QStringList({"对", "又"}));
}

TEST_F(MarkStoreTest, InaccuracyWordsByLengthAndColour) {
    // A 1 or a 2 in dye selects a word, while 000 and 030 do not, so a 3 alone is not enough.
    // 五个字的词 is left out despite its ones because it has five characters; four still pass.
    store({{"p1", "一", "1", 0, 0},
           {"p1", "二个", "02", 0, 0},
           {"p1", "全对的", "000", 0, 0},
           {"p1", "四个字儿", "0010", 0, 0},
           {"p1", "五个字的词", "11111", 0, 0},
           {"p1", "三个字", "030", 0, 0},
           {"p2", "他", "1", 0, 0}});
    EXPECT_EQ(markStoreWords(marks.getTrainInaccuracyWords(QStringLiteral("p1"))),
              QStringList({"一", "二个", "四个字儿"}));
}

TEST_F(MarkStoreTest, RowsReadBackThroughTheDatabaseForm) {
    auto db = database.database();
    db->execute("INSERT INTO dye_word_pin (paperId, word, chapterIndex, score) VALUES (?, ?, ?, ?)",
                {"p1", "好", 4, 88.5});
    const auto read = marks.getAllTrainWords(QStringLiteral("p1"));
    ASSERT_EQ(read.size(), 1u);
    // The column is called chapterIndex but the member is index, so this fails if the reader looks
    // for the member name in the row.
    EXPECT_EQ(read[0].index, 4);
    EXPECT_EQ(read[0].score, 88.5);
}

TEST_F(MarkStoreTest, AMissingTableIsRethrown) {
    database.database()->execute("DROP TABLE dye_word_pin");
    EXPECT_THROW(marks.isExist(QStringLiteral("p1")), SqliteError);
    EXPECT_THROW(marks.getTrainInaccuracyWords(QStringLiteral("p1")), SqliteError);
    EXPECT_EQ(marks.getTableName(), QStringLiteral("dye_word_pin"));
}

}  // namespace
