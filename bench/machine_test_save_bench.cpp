// Scoring and saving a finished mock test: the total by the ratios (`calResult`), the paper and
// its marks into a fresh database (`updateLocalResult`) and the marks text uploaded with it, for
// a full paper of 100 characters, 50 words, a passage of about 400 characters and 3 minutes of
// proposition speaking. The parts are evaluated once, by the provider's own steps, before the
// timing starts. The share of the insert is UpdateLocalResult over WholeSave.

#include <array>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QCoroTask>
#include <QFile>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include "bench_app_context.h"
#include "bench_run.h"
#include "database/app_database.h"
#include "entity/topic_deduction_context.h"
#include "framework/global_providers.h"
#include "framework/service_locator.h"
#include "main/app_init.h"
#include "page/exam/machine_exam/machine_test/machine_test_marks.h"
#include "page/exam/machine_exam/machine_test/machine_test_provider.h"
#include "page/exam/machine_exam/mock_exam_services.h"
#include "utils/ai_paper_utils.h"
#include "utils/file_utils.h"
#include "utils/score_result/result_format_utils.h"
#include "utils/test/test_engine_utils.h"
#include "utils/xml_utils.h"

namespace {

QString saveBenchResult(const char* name) {
    QFile file(QStringLiteral(SONARA_ENGINE_RESULTS_DIR "/") + QString::fromLatin1(name));
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error(std::string("no engine result ") + name);
    }
    return QString::fromUtf8(file.readAll());
}

class SaveBenchTopicSources : public TopicDeductionSources {
public:
    QCoro::Task<std::optional<QString>> getTopicKeywords(QString) override {
        std::optional<QString> keywords = QStringLiteral("家乡,小河,春天,柳树,菜园");
        co_return keywords;
    }
    QStringList getTopicArticle(const QString&) const override { return {}; }
};

QCoro::Task<void> saveBenchUpdateSubject(MachineTestProvider& provider,
                                         std::vector<DyeWordPinList> marks) {
    try {
        co_await provider.updateSubject(std::move(marks), 0);
    } catch (const std::exception&) {
        // A part left unscored still saves.
    }
}

class MachineTestSaveBench : public benchmark::Fixture {
public:
    void SetUp(benchmark::State&) override {
        context_ = std::make_unique<BenchAppContext>();
        setupServiceLocator(getIt());
        try {
            globalProvider().container();
        } catch (const std::logic_error&) {
            globalProvider().setContainer(std::make_shared<ProviderContainer>());
        }
        // The recordings' folders in the benchmark's own temporary folder.
        FileUtils::Sources sources = FileUtils::Sources::platform();
        sources.documentsFolder = files_.filePath(QStringLiteral("Documents"));
        sources.audioTempBase = files_.filePath(QStringLiteral("tmp"));
        FileUtils::setSources(sources);
        FileUtils::initFileLocalPath();
        initializeEntityRegistry();
        provider_ =
            std::make_unique<MachineTestProvider>(MachineTestModel{}, installedMockExamServices());
        provider_->setTopicSources(std::make_shared<SaveBenchTopicSources>());
        provider_->initData(0, false, QStringLiteral("作品1号"), std::nullopt);
        provider_->setTopicTitle(
            {QStringLiteral("我的家乡（或熟悉的地方）"), QStringLiteral("我喜爱的动物")}, 0,
            QStringLiteral("machine_exam"));
        evaluateParts();
    }
    void TearDown(benchmark::State&) override {
        provider_.reset();
        context_.reset();
    }

protected:
    // Each part's engine result read into the provider as a finished part leaves it.
    void evaluateParts() {
        const auto array = [](const char* name) {
            return QCoro::waitFor(XmlUtils::getXmlStringArray(QString::fromLatin1(name)));
        };
        const std::vector<DyeWordPinList> marks{
            AiPaperUtils::get24DyeWordPins({0, -1, array("test_machine_words")}),
            AiPaperUtils::get24DyeTermPins({0, -1, array("test_machine_terms")}),
            AiPaperUtils::get24DyeArticlePins({0, -1, array("test_machine_articles")})};
        const std::array<const char*, 4> results{"paper_words.json", "paper_terms.json",
                                                 "paper_article.json", "paper_topic_long.json"};
        for (int part = 0; part < 4; ++part) {
            provider_->setDefaultTestIndex(part);
            const QString result = saveBenchResult(results[size_t(part)]);
            provider_->lastTestChars() = ResultFormatUtils::getTestCharListFromResult(
                result, *TestEngineUtils::engineModel());
            if (part == 3) {
                provider_->updateSubTestTime(180);
            }
            QCoro::waitFor(saveBenchUpdateSubject(*provider_, marks));
        }
    }

    // A fresh database outside the timing, so every save inserts the same rows.
    static void freshDatabase(benchmark::State& state) {
        state.PauseTiming();
        if (!AppDatabase::instance().startFresh()) {
            state.SkipWithError("no fresh database");
        }
        state.ResumeTiming();
    }

    QTemporaryDir files_;
    std::unique_ptr<BenchAppContext> context_;
    std::unique_ptr<MachineTestProvider> provider_;
};

BENCHMARK_DEFINE_F(MachineTestSaveBench, CalResult)(benchmark::State& state) {
    for (auto _ : state) {
        provider_->calResult();
        benchmark::DoNotOptimize(provider_->state().aiPaper->score);
    }
}
BENCHMARK_REGISTER_F(MachineTestSaveBench, CalResult)->Unit(benchmark::kMillisecond);

BENCHMARK_DEFINE_F(MachineTestSaveBench, UpdateLocalResult)(benchmark::State& state) {
    provider_->calResult();
    for (auto _ : state) {
        freshDatabase(state);
        benchmark::DoNotOptimize(provider_->updateLocalResult());
    }
}
BENCHMARK_REGISTER_F(MachineTestSaveBench, UpdateLocalResult)->Unit(benchmark::kMillisecond);

BENCHMARK_DEFINE_F(MachineTestSaveBench, MarksText)(benchmark::State& state) {
    provider_->calResult();
    for (auto _ : state) {
        benchmark::DoNotOptimize(machineTestMarksJson(provider_->state()));
    }
}
BENCHMARK_REGISTER_F(MachineTestSaveBench, MarksText)->Unit(benchmark::kMillisecond);

// The three in the order a finished test runs them.
BENCHMARK_DEFINE_F(MachineTestSaveBench, WholeSave)(benchmark::State& state) {
    for (auto _ : state) {
        freshDatabase(state);
        provider_->calResult();
        benchmark::DoNotOptimize(provider_->updateLocalResult());
        benchmark::DoNotOptimize(machineTestMarksJson(provider_->state()));
    }
}
BENCHMARK_REGISTER_F(MachineTestSaveBench, WholeSave)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    return runBenchmarks(argc, argv);
}
