/*
 * Runs the table helpers, the word DAO and the connection's binding and transactions against a
 * real SQLite file in a temporary folder. The entity registry supplies the table definitions, so
 * it is filled before each test body, and the file comes into being when a test first asks for the
 * database. Tests change tables or rows through plain SQL and then read back columns and rows to
 * see what the helpers did.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include "database/app_database.h"
#include "database/db_helper.h"
#include "database/test_word_dao.h"
#include "entity/dye_word_pin.h"
#include "entity/test_word.h"
#include "entity/wrong_word.h"
#include "utils/windows_logger.h"

using Json = nlohmann::ordered_json;

namespace {

// Fields not named here keep their defaults, which is why pinyinNoTone can be expected to be null
// later.
TestWord helperWord(const char* word, const char* pinyin, double score) {
    TestWord entry;
    entry.word = QString::fromUtf8(word);
    entry.pinyin = QString::fromUtf8(pinyin);
    entry.score = score;
    return entry;
}

std::vector<std::string> helperColumns(SqliteConnection& db, const std::string& table) {
    std::vector<std::string> columns;
    for (const Json& row : db.query("PRAGMA table_info(" + table + ")")) {
        columns.push_back(row["name"].get<std::string>());
    }
    return columns;
}

class DbHelperTest : public ::testing::Test {
protected:
    // Runs after the members are constructed. That is early enough, since constructing the
    // AppDatabase does not open the file or need the table definitions yet.
    void SetUp() override { initializeEntityRegistry(); }

    const EntityClass& classOf(const char* table) const {
        return ModelReflector::instance().classForTable(table);
    }

    // The order of these members matters: they are destroyed in reverse, so the DAO goes before
    // the database it uses, and the database before its folder is removed.
    QTemporaryDir folder;
    AppDatabase database{folder.filePath(QStringLiteral("databases")), ModelReflector::instance(),
                         WindowsLogger::instance()};
    TestWordDao words{database};
};

TEST_F(DbHelperTest, BatchInsertCountsOnlyTheWordsItStored) {
    auto db = database.database();
    TestWord stored = helperWord("好", "hǎo", 91);
    stored.wrongExtent = 3;
    ASSERT_EQ(words.batchInsertIgnore({stored}), 1);

    // Of these three, 好 with hǎo is already stored, while 你 and 好 with hào are new, so the count
    // is 2. Word and pinyin together identify a row.
    const std::vector<TestWord> batch = {helperWord("你", "nǐ", 60), helperWord("好", "hǎo", 10),
                                         helperWord("好", "hào", 70)};
    EXPECT_EQ(words.batchInsertIgnore(batch), 2) << "the stored word is ignored, not counted";

    EXPECT_EQ(db->query("SELECT * FROM test_word WHERE word=?", {"好"}).size(), 2u)
        << "the same word with another pinyin is another row";
    const auto rows = db->query("SELECT * FROM test_word WHERE word=? AND pinyin=?", {"好", "hǎo"});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0]["score"], 91.0) << "the stored word keeps its score";
    // Neither the batch's score of 10 nor its default wrongExtent reached the row: a duplicate is
    // skipped, not merged or replaced.
    EXPECT_EQ(rows[0]["wrongExtent"], 3);
    EXPECT_TRUE(rows[0]["pinyinNoTone"].is_null());
    EXPECT_EQ(words.getTableName(), QStringLiteral("test_word"));
}

TEST_F(DbHelperTest, AnEmptyBatchTouchesNothing) {
    EXPECT_EQ(words.batchInsertIgnore({}), 0);
    // Has to come before anything asks for the database, as the first request creates the file.
    EXPECT_FALSE(QFile::exists(database.path())) << "not even opened";

    // A reflector that was not initialized knows no tables, so the DAO has an empty table name and
    // stores nothing, returning 0 instead of throwing.
    ModelReflector unregistered;
    TestWordDao early(database, unregistered);
    EXPECT_EQ(early.getTableName(), QString());
    EXPECT_EQ(early.batchInsertIgnore({helperWord("你", "nǐ", 1)}), 0);
}

TEST_F(DbHelperTest, UpgradeAddsOnlyTheMissingColumnsInOrder) {
    auto db = database.database();
    const EntityClass& marks = classOf("dye_word_pin");
    // A table just created from its entity lacks nothing, so the upgrade that follows must leave
    // all 26 columns as they are.
    EXPECT_TRUE(DBHelper::getModifiedColumns(*db, marks).empty());
    DBHelper::upgradeTable(*db, marks);
    EXPECT_EQ(helperColumns(*db, "dye_word_pin").size(), 26u) << "an up-to-date table is left";

    db->execute("DROP TABLE dye_word_pin");
    // Three of the 26 columns exist, which leaves 23 to add. chapterIndex is declared TEXT on
    // purpose: columns are matched by name alone, so a different type does not make one missing.
    db->execute("CREATE TABLE dye_word_pin (paperId TEXT, chapterIndex TEXT, word TEXT)");
    const auto missing = DBHelper::getModifiedColumns(*db, marks);
    ASSERT_EQ(missing.size(), 23u);
    EXPECT_EQ(missing.front(), "sub INTEGER") << "chapterIndex exists under another type";
    EXPECT_EQ(missing.back(), "isModulation INTEGER");
    DBHelper::upgradeTable(*db, marks);
    const auto columns = helperColumns(*db, "dye_word_pin");
    ASSERT_EQ(columns.size(), 26u);
    // ALTER TABLE appends, so the first added column lands right after the three old ones, at
    // position 3.
    EXPECT_EQ(columns[3], "sub");
    // The entity's index field is stored as chapterIndex. Comparing field names instead of column
    // names would add a stray index column here.
    EXPECT_EQ(std::count(columns.begin(), columns.end(), "index"), 0);

    db->execute("DROP TABLE wrong_word_retest");
    DBHelper::upgradeTable(*db, classOf("wrong_word_retest"));
    EXPECT_EQ(helperColumns(*db, "wrong_word_retest").size(), 22u) << "a missing table is made";

    DBHelper::safeAddColumn(*db, "dye_word_pin", "sub INTEGER");  // exists: logged only
    // A definition that carries a second statement adds nothing: ai_paper still exists and the
    // count stays 26, without x.
    DBHelper::safeAddColumn(*db, "dye_word_pin", "x INTEGER; DROP TABLE ai_paper");
    EXPECT_TRUE(DBHelper::tableExists(*db, "ai_paper"));
    EXPECT_EQ(helperColumns(*db, "dye_word_pin").size(), 26u);
}

TEST_F(DbHelperTest, KeysDecideWhatARowReplaces) {
    auto db = database.database();
    DyeWordPin mark;
    mark.paperId = QStringLiteral("p1");
    mark.word = QStringLiteral("字");
    // Builds the column list and the placeholders in one pass, so the nth name, the nth question
    // mark and the nth value belong together. Row names paperId and word would give "paperId,
    // word" and "?, ?".
    const auto insertMark = [&] {
        const Json row = mark.toRow();
        std::string names;
        std::string marks;
        std::vector<Json> values;
        for (const auto& [name, value] : row.items()) {
            names += (names.empty() ? "" : ", ") + name;
            marks += marks.empty() ? "?" : ", ?";
            values.push_back(value);
        }
        db->execute("INSERT INTO dye_word_pin (" + names + ") VALUES (" + marks + ")", values);
    };
    insertMark();
    insertMark();
    EXPECT_EQ(db->query("SELECT * FROM dye_word_pin").size(), 2u) << "no key: two rows";

    // The id is left out and SQLite assigns it, which works only because the column is an INTEGER
    // PRIMARY KEY, an alias of the row id.
    EXPECT_EQ(db->execute("INSERT INTO wrong_word_retest (aiPaperId) VALUES (?)", {"p1"}), 1);
    const auto sets = db->query("SELECT id FROM wrong_word_retest");
    ASSERT_EQ(sets.size(), 1u);
    EXPECT_TRUE(sets.front()["id"].is_number_integer()) << "an integer key becomes the row id";

    db->execute("INSERT INTO train_data (userId, totalDuration) VALUES (?, ?)", {"u1", 5});
    // userId is the key of train_data, so a plain INSERT of a second u1 fails; it would take
    // INSERT OR REPLACE to overwrite the row.
    EXPECT_THROW(db->execute("INSERT INTO train_data (userId) VALUES (?)", {"u1"}), SqliteError);

    DBHelper::clearTable(*db, classOf("dye_word_pin"));
    EXPECT_TRUE(db->query("SELECT * FROM dye_word_pin").empty());
    EXPECT_TRUE(DBHelper::tableExists(*db, "dye_word_pin")) << "cleared, not dropped";
}

TEST_F(DbHelperTest, BindingRefusesWhatIsNoColumnValue) {
    auto db = database.database();
    // Scalars and null can be bound. Arrays and objects have no SQLite counterpart and are refused
    // rather than stored as their JSON text.
    const struct {
        Json value;
        bool ok;
    } cases[] = {{Json(nullptr), true},
                 {Json(true), true},
                 {Json(-7), true},
                 {Json(2.5), true},
                 {Json("t'ext"), true},
                 {Json::array({1}), false},
                 {Json::object({{"a", 1}}), false}};
    for (const auto& c : cases) {
        // Names the value in a failure message, as all cases share the same assertions.
        SCOPED_TRACE(c.value.dump());
        if (c.ok) {
            const auto rows = db->query("SELECT ? AS v", {c.value});
            // SQLite has no boolean type, so true comes back as the integer 1; the other values
            // return unchanged.
            EXPECT_EQ(rows.front()["v"], c.value.is_boolean() ? Json(1) : c.value);
        } else {
            EXPECT_THROW(db->query("SELECT ? AS v", {c.value}), SqliteError);
        }
    }
    EXPECT_THROW(db->query("SELECT ?, ?", {1}), SqliteError) << "every parameter takes a value";
    // The insert succeeds before the throw, so the empty table below proves a rollback. The
    // exception must also reach the caller and not end inside transaction.
    EXPECT_THROW(db->transaction([&] {
        db->execute("INSERT INTO train_data (userId) VALUES (?)", {"rolled back"});
        throw SqliteError("stop");
    }),
                 SqliteError);
    EXPECT_TRUE(db->query("SELECT * FROM train_data").empty());
}

}  // namespace
