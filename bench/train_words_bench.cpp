// The training word analysis: the outline load that start-up awaits (read, parse and store of
// the whole shipped list into an empty word table), and the frequent-word page's letter
// grouping of 5,000 words, one call per letter group on the background worker.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QCoroTask>

#include <nlohmann/json.hpp>

#include "bench_app_context.h"
#include "bench_run.h"
#include "database/app_database.h"
#include "database/entity_registry.h"
#include "utils/compute_manager.h"
#include "utils/test/train_utils.h"
#include "utils/xml_utils.h"

namespace {

void BM_OutlineLoadAtStartUp(benchmark::State& state) {
    initializeEntityRegistry();
    for (auto _ : state) {
        state.PauseTiming();
        AppDatabase::instance().database()->execute("DELETE FROM test_word");
        state.ResumeTiming();
        QCoro::waitFor(TrainUtils::getAllOurLineTestWords());
    }
}
BENCHMARK(BM_OutlineLoadAtStartUp)->Unit(benchmark::kMillisecond);

// 5,000 words: the shipped outline words over and over.
std::vector<TestWord> trainWordsBenchFrequentWords() {
    QStringList items = QCoro::waitFor(XmlUtils::getXmlStringArray(
        QStringLiteral("outline_table_words"), QStringLiteral("assets/res/outline_table.xml")));
    items << QCoro::waitFor(XmlUtils::getXmlStringArray(
        QStringLiteral("outline_table_terms"), QStringLiteral("assets/res/outline_table.xml")));
    const std::vector<TestWord> outline = TrainUtils::convertRawStringToTestWord(items);
    std::vector<TestWord> words;
    while (words.size() < 5000) {
        words.push_back(outline[words.size() % outline.size()]);
    }
    return words;
}

void BM_LetterGroupsOnTheWorker(benchmark::State& state) {
    ComputeManager& worker = AppContext::current("The letter-group benchmark").compute();
    QCoro::waitFor(worker.initialize());
    const std::vector<TestWord> words = trainWordsBenchFrequentWords();
    const QStringList* groups[] = {
        &TrainUtils::velarConsonantRegex(),  &TrainUtils::bilabialConsonantRegex(),
        &TrainUtils::apicalConsonantRegex(), &TrainUtils::noConsonantWordsRegex(),
        &TrainUtils::singleVowelRegex(),     &TrainUtils::frontDiphthongRegex(),
        &TrainUtils::middleDiphthongRegex(), &TrainUtils::backDiphthongRegex(),
    };
    for (auto _ : state) {
        const std::vector<TestWord> other = QCoro::waitFor(
            worker.compute(&TrainUtils::getPhonemeByLettersByWrongWord,
                           LetterGroupRequest{TrainUtils::otherWordsRegex(), words}));
        for (const QStringList* group : groups) {
            benchmark::DoNotOptimize(QCoro::waitFor(worker.compute(
                &TrainUtils::getPhonemeByLettersByWrongWord, LetterGroupRequest{*group, other})));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(words.size()));
}
BENCHMARK(BM_LetterGroupsOnTheWorker)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    // The services the benchmarks reach; they go before the application does.
    const BenchAppContext context;
    return runBenchmarks(argc, argv);
}
