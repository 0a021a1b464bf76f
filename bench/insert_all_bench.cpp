// What the generic bulk insert costs over hand-written SQLite: 10,000 marks written through
// DBHelper::insertAll against the same rows bound to one prepared statement in a loop, both in
// one transaction on a fresh table. The ratio of the two times is the price of reflection.

#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include "bench_app_context.h"
#include "database/app_database.h"
#include "database/db_helper.h"
#include "entity/dye_word_pin.h"
#include "utils/windows_logger.h"

namespace {

// Times two ways of writing the same generated marks. Each benchmark builds its own database in a
// temporary folder, makes the rows once before the loop, and empties the table with the timer
// paused, so a round times only the writing. One goes through the reflecting insert; the other
// opens a second, raw SQLite connection on the same file and binds each column by hand. Both
// report rows per second from the shared row count.
constexpr int64_t insertAllBenchRows = 10000;

// The index runs from 0 up, so no two marks share one, and scores cycle through 0 to 99: row 250
// gets 50.
std::vector<DyeWordPin> insertAllBenchMarks() {
    std::vector<DyeWordPin> marks(insertAllBenchRows);
    for (int64_t i = 0; i < insertAllBenchRows; ++i) {
        marks[size_t(i)].paperId = QStringLiteral("bench-paper");
        marks[size_t(i)].index = i;
        marks[size_t(i)].word = QStringLiteral("好");
        marks[size_t(i)].pinyin = QStringLiteral("hao3");
        marks[size_t(i)].dye = QStringLiteral("1");
        marks[size_t(i)].score = double(i % 100);
    }
    return marks;
}

// A fresh database with the marks table empty before each timed run.
class InsertAllBenchDatabase {
public:
    InsertAllBenchDatabase() { initializeEntityRegistry(); }
    void emptyMarks() { database.database()->execute("DELETE FROM dye_word_pin"); }

    // Declaration order matters: the database takes its path from the folder, and is destroyed
    // before the folder removes its files.
    BenchAppContext context;
    QTemporaryDir folder;
    AppDatabase database{folder.filePath(QStringLiteral("databases")), ModelReflector::instance(),
                         WindowsLogger::instance()};
};

void BM_InsertAllMarks(benchmark::State& state) {
    InsertAllBenchDatabase bench;
    const std::vector<DyeWordPin> marks = insertAllBenchMarks();
    for (auto _ : state) {
        state.PauseTiming();
        bench.emptyMarks();
        state.ResumeTiming();
        DBHelper::insertAll(bench.database, marks, true);
    }
    state.SetItemsProcessed(state.iterations() * insertAllBenchRows);
}

void insertAllBenchBindText(sqlite3_stmt* statement, int index,
                            const std::optional<QString>& text) {
    const QByteArray utf8 = text->toUtf8();
    // The UTF-8 buffer dies when this function returns, so SQLITE_TRANSIENT makes SQLite take its
    // own copy before then.
    sqlite3_bind_text(statement, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

void BM_PreparedStatementLoop(benchmark::State& state) {
    InsertAllBenchDatabase bench;
    const std::vector<DyeWordPin> marks = insertAllBenchMarks();
    sqlite3* db = nullptr;
    const QByteArray path = bench.database.path().toUtf8();
    // Called for its effect, ahead of the raw open: that open passes no SQLITE_OPEN_CREATE, so the
    // file must already exist.
    bench.database.database();
    sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    for (auto _ : state) {
        state.PauseTiming();
        sqlite3_exec(db, "DELETE FROM dye_word_pin", nullptr, nullptr, nullptr);
        state.ResumeTiming();
        // Without an explicit transaction every step would commit by itself, and the commits would
        // swamp the cost of binding.
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db,
                           "INSERT OR REPLACE INTO dye_word_pin (paperId, chapterIndex, word, "
                           "pinyin, dye, score, isAccent, isSub, isWrong, isEndMark, isModulation) "
                           "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                           -1, &statement, nullptr);
        for (const DyeWordPin& mark : marks) {
            insertAllBenchBindText(statement, 1, mark.paperId);
            sqlite3_bind_int64(statement, 2, *mark.index);
            insertAllBenchBindText(statement, 3, mark.word);
            insertAllBenchBindText(statement, 4, mark.pinyin);
            insertAllBenchBindText(statement, 5, mark.dye);
            sqlite3_bind_double(statement, 6, *mark.score);
            // Parameters count from 1, so 7 to 11 are the five flag columns, isAccent to
            // isModulation.
            for (int flag = 7; flag <= 11; ++flag) {
                sqlite3_bind_int(statement, flag, 0);
            }
            sqlite3_step(statement);
            // A stepped statement must be reset before it takes new bindings for the next mark.
            sqlite3_reset(statement);
        }
        sqlite3_finalize(statement);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
    // Closes the raw connection while the temporary folder still exists, since `bench` is
    // destroyed only on return.
    sqlite3_close_v2(db);
    state.SetItemsProcessed(state.iterations() * insertAllBenchRows);
}

}  // namespace

BENCHMARK(BM_InsertAllMarks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PreparedStatementLoop)->Unit(benchmark::kMillisecond);
