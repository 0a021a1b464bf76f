// What the word store costs over plain prepared statements: the lowest-score words of one
// phoneme, and the phoneme-balanced selection, out of a 20,000-word table with 300 excluded
// words, against the same statements prepared once and stepped in a loop.

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include "bench_app_context.h"
#include "database/app_database.h"
#include "database/test_word_dao.h"
#include "entity/test_word.h"
#include "utils/windows_logger.h"

using Json = nlohmann::ordered_json;

namespace {

const char* const benchPhonemes[] = {"zh", "ch", "sh", "r"};

// Distinct two-character words.
QString benchWord(int i) {
    // The index is split in base 100: 1234 gives the characters 0x4e00 + 12 and 0x4e00 + 34, so no
    // two indexes below 20,000 share a word.
    return QString(QChar(0x4e00 + i / 100)) + QChar(0x4e00 + i % 100);
}

// Members are built in declaration order before the constructor body runs and destroyed in
// reverse, so the database object is gone before the temporary folder that holds its files is
// removed.
struct WordTable {
    BenchAppContext context;

    WordTable() {
        initializeEntityRegistry();
        auto db = database.database();
        // One transaction around all the inserts spares SQLite a commit for each row.
        db->transaction([&] {
            auto insert = db->prepare(
                "INSERT INTO test_word (word, pinyin, score, shengMu, yunMu, tone, pinyinNoTone, "
                "type) VALUES (?,?,?,?,?,?,?,?)");
            for (int i = 0; i < 20000; ++i) {
                const std::string phoneme = benchPhonemes[i % 4];
                const QString word = benchWord(i);
                // 37 shares no factor with 100, so any 100 consecutive rows take each score from 0
                // to 99 once; row 3 gets 11.
                insert
                    .bind({word.toStdString(), "a1", (i * 37) % 100, phoneme, "a", "1", "a",
                           std::to_string(1 + i % 5)})
                    .step();
                insert.reset();
            }
        });
        for (int i = 0; i < 300; ++i) {
            // The indexes 0, 4, ... 1196 all carry "zh", so the exclusions fall on that phoneme
            // alone and leave it 4,700 rows.
            excluded.words << benchWord(i * 4);
        }
    }

    QTemporaryDir folder;
    AppDatabase database{folder.filePath(QStringLiteral("databases")), ModelReflector::instance(),
                         WindowsLogger::instance()};
    TestWordDao words{database};
    TestWordDao::Exclusions excluded;
};

WordTable& benchTable() {
    // Seeded at the first call and shared by the benchmarks, so repeated runs don't fill it again.
    static WordTable table;
    return table;
}

std::vector<TestWord> plainLowest(SqliteStatement& statement, const std::string& phoneme,
                                  const TestWordDao::Exclusions& excluded, int limit) {
    // The values follow the order of the question marks: three lengths, the exclusions, the
    // phoneme twice, the limit, which makes 306 for 300 exclusions. The statement must be built
    // for that same number of exclusions.
    std::vector<Json> values = {2, 3, 4};
    for (const QString& word : excluded.words) {
        values.emplace_back(word.toStdString());
    }
    values.insert(values.end(), {phoneme, phoneme, limit});
    statement.bind(values);
    std::vector<TestWord> words;
    while (statement.step()) {
        words.push_back(TestWord::fromRow(statement.row()));
    }
    // SQLite takes new values only on a statement that has been reset, and the next call binds
    // this one again.
    statement.reset();
    return words;
}

std::string plainLowestSql(std::size_t excludedCount) {
    // One mark is there from the start, so the count must be at least 1; 3 gives "?, ?, ?".
    std::string marks = "?";
    for (std::size_t i = 1; i < excludedCount; ++i) {
        marks += ", ?";
    }
    // The added commas make a phoneme match whole list entries only: "a" is found in "a,o" but not
    // in "ang".
    return "SELECT * FROM test_word WHERE length(word) IN (?, ?, ?) AND word NOT IN (" + marks +
           ") AND (instr(',' || shengMu || ',', ',' || ? || ',') > 0 OR "
           "instr(',' || yunMu || ',', ',' || ? || ',') > 0) GROUP BY word ORDER BY score ASC "
           "LIMIT ?";
}

void BM_StoreLowestByPhoneme(benchmark::State& state) {
    WordTable& table = benchTable();
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            table.words.queryScoreAscBySmOrYm(QStringLiteral("zh"), {2, 3, 4}, 8, table.excluded));
    }
}
BENCHMARK(BM_StoreLowestByPhoneme);

void BM_PlainLowestByPhoneme(benchmark::State& state) {
    WordTable& table = benchTable();
    // Prepared ahead of the loop, so the timing covers binding, stepping and reading rows only.
    SqliteStatement statement =
        table.database.database()->prepare(plainLowestSql(table.excluded.words.size()));
    for (auto _ : state) {
        benchmark::DoNotOptimize(plainLowest(statement, "zh", table.excluded, 8));
    }
}
BENCHMARK(BM_PlainLowestByPhoneme);

void BM_StorePhonemeBalance(benchmark::State& state) {
    WordTable& table = benchTable();
    for (auto _ : state) {
        benchmark::DoNotOptimize(table.words.queryRandomWordByPhonemeBalance(
            {"zh", "ch", "sh", "r"}, {}, {2, 3, 4}, 8, table.excluded, false));
    }
}
BENCHMARK(BM_StorePhonemeBalance);

// The first pass of the balance alone, one prepared statement stepped per phoneme.
void BM_PlainPhonemeBalance(benchmark::State& state) {
    WordTable& table = benchTable();
    SqliteStatement statement =
        table.database.database()->prepare(plainLowestSql(table.excluded.words.size()));
    for (auto _ : state) {
        std::vector<TestWord> all;
        for (const char* phoneme : benchPhonemes) {
            // The limit holds for each phoneme, so a round gathers 32 words.
            for (TestWord& word : plainLowest(statement, phoneme, table.excluded, 8)) {
                all.push_back(std::move(word));
            }
        }
        benchmark::DoNotOptimize(all);
    }
}
BENCHMARK(BM_PlainPhonemeBalance);

}  // namespace
