// One group of a basic-training run: its word selection out of a 30,000-word store (the
// random, lowest and weakest-category rules, a sub-type and a single training), and the merge
// of a group's model readings downloaded from the loopback content host.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QCoroTask>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include "database/entity_registry.h"
#include "database/test_word_dao.h"
#include "entity/select_single_content.h"
#include "framework/app_context.h"
#include "framework/service_locator.h"
#include "main/app_init.h"
#include "page/exam/basic_train/basic_train_word_selection.h"
#include "page/exam/basic_train/training_services.h"
#include "standin_bench_world.h"
#include "utils/test/train_utils.h"
#include "word_store_seed.h"

namespace {

StandinBenchWorld* groupBenchWorld = nullptr;

BasicTrainGroupQuery groupBenchQuery(BasicTrainType type, int group, int subType = 0) {
    BasicTrainGroupQuery query;
    query.type = type;
    query.groupIndex = group;
    query.subType = subType;
    query.paperId = QStringLiteral("bench_1");
    TrainTypeModelEntity card;
    const QStringList list = TrainUtils::getSubTypeList(static_cast<int>(type));
    card.subTypeList = std::vector<QString>(list.begin(), list.end());
    query.entity = card;
    return query;
}

void runGroupSelection(benchmark::State& state, const BasicTrainGroupQuery& query) {
    if (!groupBenchWorld) {
        state.SkipWithError("the stand-in server did not start");
        return;
    }
    std::size_t words = 0;
    for (auto _ : state) {
        BasicTrainGroup group = QCoro::waitFor(selectBasicTrainGroup(trainingServices(), query));
        words = group.words.size();
        benchmark::DoNotOptimize(group);
    }
    state.counters["words"] = static_cast<double>(words);
}

void BM_GroupRandomWholeRange(benchmark::State& state) {
    runGroupSelection(state, groupBenchQuery(BasicTrainType::all, 0));
}
BENCHMARK(BM_GroupRandomWholeRange)->Unit(benchmark::kMillisecond);

void BM_GroupLowestOfACategory(benchmark::State& state) {
    runGroupSelection(state, groupBenchQuery(BasicTrainType::flatTongue, 1));
}
BENCHMARK(BM_GroupLowestOfACategory)->Unit(benchmark::kMillisecond);

void BM_GroupLowestOfASubType(benchmark::State& state) {
    runGroupSelection(state, groupBenchQuery(BasicTrainType::flatTongue, 1, 4));
}
BENCHMARK(BM_GroupLowestOfASubType)->Unit(benchmark::kMillisecond);

void BM_GroupSingleTraining(benchmark::State& state) {
    BasicTrainGroupQuery query = groupBenchQuery(BasicTrainType::single, 0);
    std::vector<SelectSingleContent> items(3);
    items[0].content = QStringLiteral("zh");
    items[1].content = QStringLiteral("ong");
    items[2].content = QStringLiteral("l");
    query.entity->selectSingleContentList = items;
    runGroupSelection(state, query);
}
BENCHMARK(BM_GroupSingleTraining)->Unit(benchmark::kMillisecond);

// A group of 20 words whose readings the content host has.
std::vector<TestWord> groupBenchReadings() {
    const std::pair<const char*, const char*> readings[] = {
        {"字", "zì"},        {"知", "zhī"},          {"三", "sān"},        {"安", "ān"},
        {"星", "xīng"},      {"你", "nǐ"},           {"绿", "lǜ"},         {"家", "jiā"},
        {"学", "xué"},       {"我", "wǒ"},           {"二", "èr"},         {"秋", "qiū"},
        {"你好", "nǐ,hǎo"},  {"学习", "xué,xí"},     {"朋友", "péng,yǒu"}, {"中国", "zhōng,guó"},
        {"人民", "rén,mín"}, {"光明", "guāng,míng"}, {"兴趣", "xìng,qù"},  {"可爱", "kě,ài"}};
    std::vector<TestWord> words;
    for (const auto& [characters, pinyin] : readings) {
        TestWord word;
        word.word = QString::fromUtf8(characters);
        word.pinyin = QString::fromUtf8(pinyin);
        words.push_back(word);
    }
    return words;
}

void BM_GroupReadingsMerge(benchmark::State& state) {
    if (!groupBenchWorld) {
        state.SkipWithError("the stand-in server did not start");
        return;
    }
    const std::vector<TestWord> words = groupBenchReadings();
    for (auto _ : state) {
        const QString path = QCoro::waitFor(mergeBasicTrainGroupAudio(words, 0));
        benchmark::DoNotOptimize(path);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(words.size()));
}
BENCHMARK(BM_GroupReadingsMerge)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    {
        const QTemporaryDir files;
        StandinBenchWorld world;
        if (world.start()) {
            ServiceSettings settings = AppContext::current().settings();
            // The training services and the readings on the same stand-in.
            settings.otherApiBase = world.server.baseUrl().toString();
            settings.contentBase = world.server.baseUrl().toString();
            AppContext::current().setSettings(std::make_shared<const ServiceSettings>(settings));
            AppContext::current().setHttpClients(HttpClientRegistry::create(settings));
            StandinBenchWorld::signInWithFilesIn(files, QStringLiteral("7"));
            setupServiceLocator(getIt());
            seedBenchWordStore();
            groupBenchWorld = &world;
        }
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        groupBenchWorld = nullptr;
    }
    return 0;
}
