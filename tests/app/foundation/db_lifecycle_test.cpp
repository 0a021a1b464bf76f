/*
 * Follows the application's database file through its life: deleted and rebuilt at start, upgraded
 * from an older version, shared between callers, closed, deleted and reopened. Tests that need a
 * past write it through earlierFile to the path AppDatabase uses, let go of that connection, and
 * only then call startFresh or initDB. What happened is read back from the table names, the column
 * order and the user version, which is 23 after a successful open. Two coroutine helpers stand for
 * callers that are suspended while the database changes.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <future>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <QCoroTask>
#include <QCoroTimer>

#include <nlohmann/json.hpp>

#include "database/app_database.h"
#include "database/db_helper.h"
#include "entity/ai_paper.h"
#include "entity/dye_word_pin.h"
#include "generated/json/base/record_io.h"
#include "utils/windows_logger.h"

using Json = nlohmann::ordered_json;

namespace {

// The tables every new file gets.
const std::vector<std::string> kLifecycleTables = {
    "ai_paper", "dye_word_pin", "test_word", "train_ai_paper", "train_data", "wrong_word_retest"};

// Sorted by name to match kLifecycleTables, which is in alphabetical order. Comparing whole lists
// catches an extra table as well as a missing one.
std::vector<std::string> lifecycleTablesIn(SqliteConnection& db) {
    std::vector<std::string> tables;
    for (const Json& row :
         db.query("SELECT name FROM sqlite_master WHERE type='table' ORDER BY name")) {
        tables.push_back(row["name"].get<std::string>());
    }
    return tables;
}

// Gives the columns in table order, so tests can tell a column that was there from one appended
// later. A missing table gives an empty list.
std::vector<std::string> lifecycleColumnsOf(SqliteConnection& db, const std::string& table) {
    std::vector<std::string> columns;
    for (const Json& row : db.query("PRAGMA table_info(" + table + ")")) {
        columns.push_back(row["name"].get<std::string>());
    }
    return columns;
}

// Stores a record's row the way the data-access code does: names from the row, values bound.
void lifecycleInsert(SqliteConnection& db, const std::string& table, const Json& row) {
    std::string names;
    std::string marks;
    std::vector<Json> values;
    for (const auto& [name, value] : row.items()) {
        // A column name cannot be bound like a value, so it is checked as an identifier before it
        // becomes part of the SQL text.
        requireSqlIdentifier(name);
        names += (names.empty() ? "" : ", ") + name;
        marks += marks.empty() ? "?" : ", ?";
        values.push_back(value);
    }
    db.execute("INSERT OR REPLACE INTO " + table + " (" + names + ") VALUES (" + marks + ")",
               values);
}

// Asks for the database after giving the event loop a turn, as a page's coroutine would.
QCoro::Task<SqliteConnection*> lifecycleAskAfterATurn(AppDatabase* database) {
    // Suspends the coroutine so that its caller goes on and several requests can be pending at
    // once. The database is asked for only after the pause.
    co_await QCoro::sleepFor(std::chrono::milliseconds(1));
    // The raw pointer is meant for comparing identity only; it does not keep the connection alive.
    co_return database->database().get();
}

// Holds the connection across a turn of the event loop, then uses it.
QCoro::Task<bool> lifecycleUseAcrossATurn(AppDatabase* database) {
    // Holding a shared pointer keeps the object alive over the pause, though not necessarily open.
    // If the file was closed meanwhile, the query throws and the result is false.
    const std::shared_ptr<SqliteConnection> held = database->database();
    co_await QCoro::sleepFor(std::chrono::milliseconds(1));
    try {
        held->query("SELECT count(*) FROM ai_paper");
        co_return true;
    } catch (const SqliteError&) {
        co_return false;
    }
}

class DbLifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { initializeEntityRegistry(); }

    // Has to name the same file that AppDatabase opens inside its folder, or the prepared files
    // would go unnoticed; the first test compares the two paths.
    QString filePath() const { return folder.filePath(QStringLiteral("databases/tlx1.db")); }

    // A file left by an earlier run, opened without the application.
    std::shared_ptr<SqliteConnection> earlierFile() {
        // SQLite creates a missing file but not a missing folder. EXPECT is used because ASSERT
        // cannot stand in a function that returns a value.
        EXPECT_TRUE(QDir().mkpath(folder.filePath(QStringLiteral("databases"))));
        return SqliteConnection::open(filePath());
    }

    QTemporaryDir folder;
    // Constructing it opens nothing, which leaves a test time to put an earlier file in place.
    AppDatabase database{folder.filePath(QStringLiteral("databases")), ModelReflector::instance(),
                         WindowsLogger::instance()};
};

TEST_F(DbLifecycleTest, StartDeletesTheOldFileAndCreatesTheTables) {
    {
        // The block ends the only reference to this connection, so the old file is closed before
        // startFresh deletes it.
        auto old = earlierFile();
        old->execute("CREATE TABLE leftover (x TEXT)");
        old->execute("CREATE TABLE ai_paper (id TEXT)");
        old->execute("INSERT INTO ai_paper (id) VALUES ('old')");
        // The file already has the current version, so an upgrade would find nothing to do.
        // Getting 84 columns in ai_paper instead of one therefore shows that the file was really
        // replaced.
        old->setUserVersion(23);
    }
    const QString inner = folder.filePath(QStringLiteral("databases/databases"));
    ASSERT_TRUE(QDir().mkpath(inner));
    // A file inside the nested folder makes it non-empty, so removing it has to work recursively.
    QFile stray(inner + QStringLiteral("/stray.db"));
    ASSERT_TRUE(stray.open(QIODevice::WriteOnly));
    stray.close();

    EXPECT_TRUE(database.startFresh());

    auto db = database.database();
    EXPECT_EQ(db->path(), filePath());
    EXPECT_EQ(db->userVersion(), 23);
    EXPECT_EQ(lifecycleTablesIn(*db), kLifecycleTables) << "no leftover table, no test_users";
    EXPECT_EQ(lifecycleColumnsOf(*db, "ai_paper").size(), 84u);
    for (const std::string& table : kLifecycleTables) {
        EXPECT_TRUE(db->query("SELECT * FROM " + table).empty()) << table;
    }
    EXPECT_FALSE(QDir(inner).exists());
    EXPECT_TRUE(database.isTableCreated("dye_word_pin"));
    EXPECT_FALSE(database.isTableCreated("test_users"));
}

TEST_F(DbLifecycleTest, AJournalThatACrashLeftGoesWithTheOldFile) {
    const QString journal = filePath() + QStringLiteral("-wal");
    const QString kept = folder.filePath(QStringLiteral("journal-at-the-crash"));
    {
        auto old = earlierFile();
        // In this mode commits go to the -wal file first and reach the main file later, so the
        // journal holds content of its own while the connection is open.
        old->execute("PRAGMA journal_mode=WAL");
        old->execute("CREATE TABLE leftover (x TEXT)");
        old->execute("INSERT INTO leftover (x) VALUES ('crash')");
        // The commits not yet in the file, as a crash leaves them beside it.
        ASSERT_TRUE(QFile::copy(journal, kept));
    }
    // Closing the last connection normally folds the journal into the file and removes it. That is
    // why it was copied while open and is put back now, as if the close had not happened.
    // QFile::copy does not overwrite, so this also fails if the journal is still there.
    ASSERT_TRUE(QFile::copy(kept, journal));

    EXPECT_TRUE(database.startFresh());

    auto db = database.database();
    // SQLite reads a -wal file it finds beside a database, so deleting the main file alone could
    // let the old run's leftover table reappear.
    EXPECT_EQ(lifecycleTablesIn(*db), kLifecycleTables) << "nothing of the old run replayed";
    EXPECT_EQ(db->query("PRAGMA journal_mode").front().begin()->get<std::string>(), "wal");
}

TEST_F(DbLifecycleTest, AnOlderFileGainsTheMissingColumnsAndKeepsItsRows) {
    {
        auto old = earlierFile();
        // Has three of the 84 columns, with score as TEXT, to show that the upgrade fills gaps but
        // does not convert what is there.
        old->execute(
            "CREATE TABLE ai_paper (id TEXT, version INTEGER, score TEXT, "
            "PRIMARY KEY (id))");
        old->execute("INSERT INTO ai_paper (id, version, score) VALUES ('kept', 12, '90')");
        // dye_word_pin lacks the two flags at its end, and index is already there by its column.
        std::string marks =
            DBHelper::generateCreateTableSQL(ModelReflector::instance().classFor<DyeWordPin>());
        // Cuts the generated statement from the comma before isEndMark to its end and closes the
        // bracket again, leaving 24 of 26 columns. This relies on the exact line breaks and
        // indentation of generateCreateTableSQL; if they change, find returns npos and replace
        // throws std::out_of_range.
        marks.replace(marks.find(",\n    isEndMark INTEGER"), std::string::npos, "\n)\n");
        old->execute(marks);
        // One below the current version, which is what makes initDB run the upgrade.
        old->setUserVersion(22);
    }
    // Opens through initDB and not startFresh, which would delete the rows this test wants kept.
    auto db = database.initDB();
    ASSERT_TRUE(db);
    EXPECT_EQ(db->userVersion(), 23);
    const auto paperColumns = lifecycleColumnsOf(*db, "ai_paper");
    EXPECT_EQ(paperColumns.size(), 84u);
    EXPECT_EQ(paperColumns[2], "score") << "an existing column stays where and as it was";
    const auto paperType =
        db->query("SELECT type FROM pragma_table_info('ai_paper') WHERE name=?", {"score"});
    EXPECT_EQ(paperType.front()["type"], "TEXT");
    const auto markColumns = lifecycleColumnsOf(*db, "dye_word_pin");
    ASSERT_EQ(markColumns.size(), 26u);
    // Positions 24 and 25 are the last two, as added columns go to the end of the table.
    EXPECT_EQ(markColumns[24], "isEndMark");
    EXPECT_EQ(markColumns[25], "isModulation");
    const auto kept = db->query("SELECT id, version FROM ai_paper");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(kept.front()["version"], 12);
}

TEST_F(DbLifecycleTest, ANewerFileIsOnlySetBackToTheVersion) {
    // The connection is a temporary and closes at the end of this statement, before initDB opens
    // the same file.
    earlierFile()->setUserVersion(24);
    auto db = database.initDB();
    ASSERT_TRUE(db);
    EXPECT_EQ(db->userVersion(), 23);
    // A newer file is neither upgraded nor rebuilt: the version goes from 24 to 23, but a file
    // without tables stays without them.
    EXPECT_TRUE(lifecycleTablesIn(*db).empty());
    // checkAllTables wants all six tables, so it is false with none and still false with one.
    EXPECT_FALSE(database.checkAllTables());
    db->execute("CREATE TABLE ai_paper (id TEXT)");
    EXPECT_FALSE(database.checkAllTables()) << "five tables are still missing";
}

TEST_F(DbLifecycleTest, ConcurrentRequestsShareOneConnection) {
    // Both tasks run up to their pause and wait there, so the direct request below is the one that
    // opens the file. The tasks resume inside waitFor, which runs the event loop, and must then
    // receive that same connection.
    auto first = lifecycleAskAfterATurn(&database);
    auto second = lifecycleAskAfterATurn(&database);
    SqliteConnection* const direct = database.database().get();
    EXPECT_EQ(QCoro::waitFor(std::move(first)), direct);
    EXPECT_EQ(QCoro::waitFor(std::move(second)), direct);
    EXPECT_EQ(database.initDB().get(), direct) << "opening an open file yields it again";
}

TEST_F(DbLifecycleTest, DeleteClosesBeforeTheNextOpenCreatesAFreshFile) {
    auto db = database.database();
    lifecycleInsert(*db, "ai_paper", Json::parse(R"({"id":"before"})"));
    // Started before the deletion so that it already holds the connection when the file is closed
    // under it; started later, it would get a new one and succeed.
    auto holder = lifecycleUseAcrossATurn(&database);
    database.deleteDatabase();
    EXPECT_FALSE(QFile::exists(filePath()));
    // Both db and the suspended coroutine still own the connection, so deleteDatabase must close
    // it explicitly and cannot wait for the last owner to let go.
    EXPECT_FALSE(db->isOpen());
    EXPECT_THROW(db->query("SELECT 1"), SqliteError)
        << "a closed connection refuses, never crashes";
    EXPECT_FALSE(QCoro::waitFor(std::move(holder)))
        << "a caller holding it across a turn gets an error";

    auto reopened = database.database();
    // The old object is still alive through db, so the new one cannot reuse its address and the
    // comparison means something.
    EXPECT_NE(reopened, db);
    EXPECT_TRUE(reopened->isOpen());
    EXPECT_TRUE(QFile::exists(filePath()));
    EXPECT_TRUE(reopened->query("SELECT * FROM ai_paper").empty());
    EXPECT_EQ(reopened->userVersion(), 23);
}

TEST_F(DbLifecycleTest, FailedOpensAreReportedAndRetried) {
    ModelReflector unregistered;
    AppDatabase early(folder.filePath(QStringLiteral("early")), unregistered,
                      WindowsLogger::instance());
    // The same failure shows in two ways: initDB returns null, while database throws
    // DatabaseOpenError.
    EXPECT_FALSE(early.initDB()) << "tables cannot be made before the registry is registered";
    EXPECT_THROW(early.database(), DatabaseOpenError);
    unregistered.initialize();
    // The earlier failures must not be remembered; once the reflector is initialized, the same
    // AppDatabase opens normally.
    auto db = early.database();
    ASSERT_TRUE(db);
    EXPECT_TRUE(DBHelper::tableExists(*db, "ai_paper")) << "the next request opens for real";

    // Leaves an ordinary file where the database folder should be, so the folder cannot be created
    // and the open has to fail.
    QFile blocker(folder.filePath(QStringLiteral("blocked")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    AppDatabase blocked(folder.filePath(QStringLiteral("blocked")), ModelReflector::instance(),
                        WindowsLogger::instance());
    EXPECT_THROW(blocked.database(), DatabaseOpenError) << "its folder is a file";

    // A thread of its own: a pool task waited on may run on the waiting (main) thread.
    auto onWorker = std::async(std::launch::async, [this] {
        try {
            database.database();
            // An empty text would mean the worker thread got a connection; the message expected
            // below shows that it was refused one.
            return QString();
        } catch (const DatabaseOpenError& error) {
            return QString::fromUtf8(error.what());
        }
    });
    EXPECT_EQ(onWorker.get(), QStringLiteral("隔离线程数据库未初始化或已关闭"));
}

TEST_F(DbLifecycleTest, ValuesWithQuotesAndSqlComeBackUnchanged) {
    auto db = database.database();
    // Each text holds something that would break a statement if it were joined into the SQL:
    // quotes, semicolons, comment dashes, a backslash, line breaks or wildcards. The ep value is
    // itself JSON with escaped quotes, which must not be unpacked or escaped again.
    AiPaper paper;
    paper.id = QStringLiteral("u1'); DROP TABLE ai_paper; --");
    paper.contentName = QStringLiteral("\"双引号\" 'single' \\ back; DELETE FROM dye_word_pin;");
    paper.ep = QStringLiteral(R"({"t20":"O'Neil \"quoted\"","snr":1.5})");
    paper.topicOsrText = QStringLiteral("第一行\n第二行\t%_?");
    paper.locked = false;
    lifecycleInsert(*db, "ai_paper", paper.toRow());

    DyeWordPin mark;
    mark.paperId = paper.id;
    mark.word = QStringLiteral("' OR '1'='1");
    mark.index = 2;
    lifecycleInsert(*db, "dye_word_pin", mark.toRow());

    const auto rows = db->query("SELECT * FROM ai_paper WHERE id=?", {paper.id.toStdString()});
    ASSERT_EQ(rows.size(), 1u);
    const AiPaper back = AiPaper::fromRow(rows.front());
    // Comparing whole rows covers each field that toRow writes, including the false in locked, and
    // not only the texts checked next.
    EXPECT_EQ(back.toRow(), paper.toRow());
    EXPECT_EQ(back.contentName, paper.contentName);
    EXPECT_EQ(back.ep, paper.ep);

    const auto marks =
        db->query("SELECT * FROM dye_word_pin WHERE paperId=?", {paper.id.toStdString()});
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(DyeWordPin::fromRow(marks.front()).word, mark.word);
    // The stored word would make a condition true if it were read as SQL; as plain data it does
    // not match x.
    EXPECT_TRUE(db->query("SELECT * FROM dye_word_pin WHERE word=?", {"x"}).empty());
    // The paper's id contains a DROP TABLE statement, so all tables still being there shows it was
    // stored as text and not run.
    EXPECT_TRUE(database.checkAllTables());
    EXPECT_TRUE(DBHelper::tableExists(*db, "ai_paper"));
}

}  // namespace
