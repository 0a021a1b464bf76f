// Building a wrong-word retest set from a whole mock exam's marks: 100 characters, 50
// two-character words and a 400-character article with its punctuation runs and the "//" mark
// at 400 characters. First the choosing alone, with the article's segmentation in memory; then
// the whole set of a new paper each round: the segmentation downloaded from the loopback
// stand-in, the terms, the choice, the insert and the read back.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QCoroTask>

#include <nlohmann/json.hpp>

#include "bench_marks.h"
#include "database/app_database.h"
#include "database/entity_registry.h"
#include "entity/ai_paper.h"
#include "framework/app_context.h"
#include "page/exam/wrong_word_retest/wwr_utils.h"
#include "standin_bench_world.h"

namespace {

const QString kSetBenchTitle = QStringLiteral("基准短文");
const QString kSetBenchSegmentationPath = QStringLiteral("/content/zeltest/segmentation/bench.txt");
StandinBenchWorld* setBenchWorld = nullptr;

struct SetBenchPaper {
    DyeWordPinList characters;
    DyeWordPinList words;
    DyeWordPinList article;
    QString divided;  // the segmentation with its erhua words marked, as downloaded and read
};

std::shared_ptr<DyeWordPin> setBenchMark(int64_t sub, int first, int length) {
    return std::make_shared<DyeWordPin>(benchScoredMark(sub, first, length));
}

// The article: terms of two characters, a comma run after every fifth and a "。//" at 400
// characters, then 20 characters more.
SetBenchPaper makeSetBenchPaper() {
    SetBenchPaper paper;
    for (int i = 0; i < 100; ++i) {
        paper.characters.push_back(setBenchMark(0, i, 1));
    }
    for (int i = 0; i < 50; ++i) {
        paper.words.push_back(setBenchMark(1, 100 + 2 * i, 2));
    }
    QStringList segments;
    int characters = 0;
    for (int term = 0; characters < 420; ++term) {
        QString word;
        for (int k = 0; k < 2; ++k) {
            auto mark = setBenchMark(2, 200 + characters, 1);
            word += *mark->word;
            paper.article.push_back(std::move(mark));
            ++characters;
        }
        segments.append(word);
        if (characters == 400) {
            paper.article.push_back(std::make_shared<DyeWordPin>(DyeWordPin::fromWord("。//")));
            segments.append(QStringLiteral("。"));
        } else if (term % 5 == 4) {
            paper.article.push_back(std::make_shared<DyeWordPin>(DyeWordPin::fromWord("，")));
            segments.append(QStringLiteral("，"));
        }
    }
    paper.divided = segments.join(u'/');
    return paper;
}

void BM_ChooseSetWordsWithTheSegmentationInMemory(benchmark::State& state) {
    const SetBenchPaper paper = makeSetBenchPaper();
    size_t chosen = 0;
    for (auto _ : state) {
        std::vector<DyeWordPin> candidates;
        for (const DyeWordPinList* part : {&paper.characters, &paper.words}) {
            for (const auto& pin : *part) {
                candidates.push_back(*pin);
            }
        }
        const std::vector<DyeWordPin> terms =
            WwrUtils::filterNotOneTone0(WwrUtils::mergeWord2Term(WwrUtils::processTermIndex(
                WwrUtils::articleAddEr(paper.divided), WwrUtils::getSplitDwpList(paper.article))));
        candidates.insert(candidates.end(), terms.begin(), terms.end());
        chosen = WwrUtils::setWrongWordList(candidates, 3, 100).size();
        benchmark::DoNotOptimize(chosen);
    }
    state.counters["words"] = static_cast<double>(chosen);
}
BENCHMARK(BM_ChooseSetWordsWithTheSegmentationInMemory)->Unit(benchmark::kMillisecond);

void BM_BuildAndStoreASetFromTheStandin(benchmark::State& state) {
    if (!setBenchWorld) {
        state.SkipWithError("the stand-in server did not start");
        return;
    }
    const SetBenchPaper marks = makeSetBenchPaper();
    WrongWordRetestModel switches;
    switches.switchStr = QStringLiteral("on");
    int round = 0;
    bool built = true;
    for (auto _ : state) {
        AiPaper paper;
        paper.id = QStringLiteral("7_%1").arg(++round);
        paper.articleTitle = kSetBenchTitle;
        const std::optional<WrongWord> set = QCoro::waitFor(
            WwrUtils::getWrongWord3(paper, marks.characters, marks.words, marks.article, switches));
        built = built && set && set->allCount.value_or(0) > 0;
    }
    if (!built) {
        state.SkipWithError("no set was stored");
    }
}
BENCHMARK(BM_BuildAndStoreASetFromTheStandin)->Unit(benchmark::kMillisecond)->UseRealTime();

// The stand-in lists the bench article and serves its segmentation for every round.
bool scriptSetBenchArticle(StandinServer& server, const QString& divided) {
    const nlohmann::ordered_json list = {
        {"success", true},
        {"code", 200},
        {"msg", "success"},
        {"data",
         {{{"id", 1},
           {"param1", 0.5},
           {"param2", 40},
           {"segmentationUrl", server.url(kSetBenchSegmentationPath).toString().toStdString()},
           {"title", kSetBenchTitle.toStdString()}}}}};
    return server.script(
               StandinServer::Script(QStringLiteral("/nuvoPay/scores/getArticleParams.do"))
                   .body(QByteArray::fromStdString(list.dump()))) &&
           server.script(StandinServer::Script(kSetBenchSegmentationPath)
                             .contentType(QStringLiteral("text/plain; charset=utf-8"))
                             .body(divided.toUtf8())
                             .times(1 << 20));
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    {
        StandinBenchWorld world;
        if (world.start() && scriptSetBenchArticle(world.server, makeSetBenchPaper().divided)) {
            initializeEntityRegistry();
            AppDatabase::instance().startFresh();
            setBenchWorld = &world;
        }
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        setBenchWorld = nullptr;
    }
    return 0;
}
