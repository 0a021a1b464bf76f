// Scoring a whole mock-exam paper from the engine results of its four parts (100 characters,
// 50 words, a passage of about 400 characters and 3 minutes of proposition speaking, read by
// espeak-ng through the speech bridge): part scores, special-item scores and the upload form.
// The JSON benchmarks give the share of that time spent decoding the four result texts.

#include <array>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QCoroTask>
#include <QFile>

#include <nlohmann/json.hpp>

#include "bench_app_context.h"
#include "bench_run.h"
#include "entity/ai_paper.h"
#include "entity/ai_paper_up.h"
#include "entity/dye_word_pin.h"
#include "entity/kt_chapter_entity.h"
#include "entity/test_subject.h"
#include "entity/topic_deduction_context.h"
#include "framework/global_providers.h"
#include "framework/service_locator.h"
#include "main/app_init.h"
#include "page/exam/machine_exam/machine_exam_provider.h"
#include "utils/ai_paper_utils.h"
#include "utils/core_algorithm_util.h"
#include "utils/paper_scoring.h"
#include "utils/test/engine_reply.h"
#include "utils/xml_utils.h"

namespace {

// Reads one stored engine reply from the directory fixed at build time. A file that can't be
// opened throws with its name, so a missing input is not mistaken for an empty result.
QString benchResult(const char* name) {
    QFile file(QStringLiteral(SONARA_ENGINE_RESULTS_DIR "/") + QString::fromLatin1(name));
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error(std::string("no engine result ") + name);
    }
    return QString::fromUtf8(file.readAll());
}

// Indexes are part numbers: 0 characters, 1 words, 2 passage, 3 speaking. There are only three
// mark lists because the speaking part has no text given beforehand; its marks are taken from the
// scored topic.
struct BenchPaper {
    std::array<QString, 4> results;
    std::array<DyeWordPinList, 3> marks;
};

BenchPaper benchPaper() {
    // The string arrays come from a coroutine; waitFor blocks here until it finishes, which needs
    // the application object made in main.
    const auto array = [](const char* name) {
        return QCoro::waitFor(XmlUtils::getXmlStringArray(QString::fromLatin1(name)));
    };
    BenchPaper paper;
    paper.results = {benchResult("paper_words.json"), benchResult("paper_terms.json"),
                     benchResult("paper_article.json"), benchResult("paper_topic_long.json")};
    paper.marks = {AiPaperUtils::get24DyeWordPins({0, -1, array("test_machine_words")}),
                   AiPaperUtils::get24DyeTermPins({0, -1, array("test_machine_terms")}),
                   AiPaperUtils::get24DyeArticlePins({0, -1, array("test_machine_articles")})};
    return paper;
}

// Copies the marks themselves. Copying only the list would copy shared pointers, and whatever one
// scoring writes into a mark would still be there for the next iteration.
DyeWordPinList benchFreshMarks(const DyeWordPinList& marks) {
    DyeWordPinList fresh;
    for (const auto& mark : marks) {
        fresh.push_back(std::make_shared<DyeWordPin>(mark->copyWith()));
    }
    return fresh;
}

// Answers the topic scoring from memory: fixed keywords and no articles, so no lookup adds its
// waiting time to the figures.
class BenchTopicSources : public TopicDeductionSources {
public:
    QCoro::Task<std::optional<QString>> getTopicKeywords(QString) override {
        std::optional<QString> keywords = QStringLiteral("家乡,小河,春天,柳树,菜园");
        co_return keywords;
    }
    QStringList getTopicArticle(const QString&) const override { return {}; }
};

// Turns a standard exception from the topic scoring into a tip, so it does not leave the
// coroutine. `scoring`, `item` and `tips` are references and must outlive the task; the caller
// ensures this by waiting for it at once. The reply and the topic are held by value.
QCoro::Task<void> benchScoreTopic(PaperScoring& scoring, TestSubject& item, EngineReply reply,
                                  TopicDeductionContext topic, QStringList& tips) {
    try {
        co_await scoring.scoreTopic(item, reply, topic, tips);
    } catch (const std::exception&) {
        tips.append(QStringLiteral("failed"));
    }
}

// One paper from its four results to its upload form.
nlohmann::ordered_json benchScorePaper(const BenchPaper& input, BenchTopicSources& sources) {
    // Both logs outlive a single paper, so they are emptied first; otherwise they would grow with
    // the iterations and later papers would run with longer logs than earlier ones.
    CoreAlgorithmUtil::calculationLog.clear();
    globalProvider().read(machineExamProvider).scoreLogs->clear();
    AiPaper paper;
    paper.id = QStringLiteral("bench_1765000000000");
    paper.topicChoose = 1;
    paper.topicTitle = QStringLiteral("我的家乡（或熟悉的地方）");
    PaperScoring scoring(paper, ScoringContext::current(benchPreferences()));
    std::array<DyeWordPinList, 4> parts;
    // The three read-aloud parts share one synchronous path, with `part` serving as index and as
    // subject type. Speaking, part 3, is awaited separately below.
    for (int64_t part = 0; part < 3; ++part) {
        parts[size_t(part)] = benchFreshMarks(input.marks[size_t(part)]);
        // The item gets the same shared marks as `parts`, so a change made to a mark through the
        // item is also seen by finish. The passage, for instance, is one item whose amount is its
        // number of marks.
        TestSubject item(TestSubjectSetup{.type = part,
                                          .count = 1,
                                          .amountPerPar = int64_t(parts[size_t(part)].size()),
                                          .dwps = parts[size_t(part)]});
        scoring.scorePart(part, item, EngineReply::read(input.results[size_t(part)]));
    }
    TestSubject topic(TestSubjectSetup{.type = 3, .time = 202});
    TopicDeductionContext context;
    // A plain pointer: the caller owns the sources and keeps them alive for the whole call.
    context.sources = &sources;
    QStringList tips;
    QCoro::waitFor(
        benchScoreTopic(scoring, topic, EngineReply::read(input.results[3]), context, tips));
    // Can be read only once the wait above is over, and has to be stored before finish, which
    // takes all four parts.
    parts[3] = topic.dyeWordPins;
    scoring.finish(parts);
    // The form is made from `paper`, so it comes after finish.
    return AiPaperUp::fromAiPaper(paper, std::nullopt).toJson(false);
}

// Prepares the services and inputs outside the timed loops. The library may call SetUp and
// TearDown several times for one benchmark while it settles the iteration count, so both have to
// be repeatable.
class PaperScoringBench : public benchmark::Fixture {
public:
    void SetUp(benchmark::State&) override {
        context_ = std::make_unique<BenchAppContext>();
        setupServiceLocator(getIt());
        // container() throws logic_error while none is installed. TearDown leaves the container in
        // place, so only a SetUp that finds none installs one and later ones reuse it.
        try {
            globalProvider().container();
        } catch (const std::logic_error&) {
            globalProvider().setContainer(std::make_shared<ProviderContainer>());
        }
        // Files are read and marks built here, so that neither counts towards the timings.
        paper_ = benchPaper();
    }
    void TearDown(benchmark::State&) override {
        CoreAlgorithmUtil::calculationLog.clear();
        context_.reset();
    }

protected:
    // A pointer because the fixture object is created at registration, before main has made the
    // application; the context itself lives from SetUp to TearDown.
    std::unique_ptr<BenchAppContext> context_;
    BenchPaper paper_;
};

// The time covers the whole of benchScorePaper, including the copying of the marks and the
// clearing of the logs.
BENCHMARK_DEFINE_F(PaperScoringBench, WholePaper)(benchmark::State& state) {
    BenchTopicSources sources;
    for (auto _ : state) {
        benchmark::DoNotOptimize(benchScorePaper(paper_, sources));
    }
}
BENCHMARK_REGISTER_F(PaperScoringBench, WholePaper)->Unit(benchmark::kMillisecond);

// The four result texts decoded, as the scoring decodes each once.
BENCHMARK_DEFINE_F(PaperScoringBench, DecodeFourResults)(benchmark::State& state) {
    // The conversion from QString to UTF-8 is part of the measured time, together with the
    // parsing.
    for (auto _ : state) {
        for (const QString& result : paper_.results) {
            benchmark::DoNotOptimize(nlohmann::ordered_json::parse(result.toStdString()));
        }
    }
}
BENCHMARK_REGISTER_F(PaperScoringBench, DecodeFourResults)->Unit(benchmark::kMillisecond);

// The same and read into the chapter records the scoring walks.
BENCHMARK_DEFINE_F(PaperScoringBench, DecodeAndReadFourResults)(benchmark::State& state) {
    // Repeats the decoding, so the cost of fromJson alone is this figure minus that of
    // DecodeFourResults.
    for (auto _ : state) {
        for (const QString& result : paper_.results) {
            benchmark::DoNotOptimize(
                KTChapterEntity::fromJson(nlohmann::ordered_json::parse(result.toStdString())));
        }
    }
}
BENCHMARK_REGISTER_F(PaperScoringBench, DecodeAndReadFourResults)->Unit(benchmark::kMillisecond);

}  // namespace

// No window is drawn, so a core application is enough. It has to exist before the fixture's SetUp
// waits on coroutines.
int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    return runBenchmarks(argc, argv);
}
