// Opening a mock-exam result: initData of a whole four-part paper with a previous exam, from
// the marks in the database through both scoring runs and the letter scores on the compute
// worker and the analyses, to the published loaded state. Each round clears the state first,
// as a closing result page does. Then the desktop result page's first paint over that analysis:
// from building the page to its first frame with both tabs.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include <QApplication>
#include <QCoroTask>
#include <QImage>

#include <nlohmann/json.hpp>

#include "bench_app_context.h"
#include "bench_first_paint.h"
#include "bench_marks.h"
#include "bench_result_services.h"
#include "bench_run.h"
#include "database/db_helper.h"
#include "entity/ai_paper.h"
#include "entity/dye_word_pin.h"
#include "framework/app_context.h"
#include "framework/global_providers.h"
#include "page/exam/machine_exam/machine_result/machine_result_desktop_page_state.h"
#include "page/exam/machine_exam/machine_result/machine_result_desktop_shell.h"
#include "page/exam/machine_exam/machine_result/machine_result_provider.h"
#include "page/exam/machine_exam/mock_exam_services.h"
#include "utils/core_algorithm_util.h"

namespace {

// 100 characters, 50 two-character words, a passage of 400 characters with a pause pair every
// 40, and a topic of 300 characters, stored under the paper's id.
AiPaper storeResultBenchPaper(const QString& id) {
    DBHelper::insertAll(appContext().database(),
                        benchPaperMarks(id, {{0, 100, 1}, {1, 50, 2}, {2, 400, 1}, {3, 300, 1}}));
    AiPaper paper;
    paper.id = id;
    paper.topicChoose = 1;
    paper.speed1 = 50;
    paper.speed2 = 80;
    paper.speed3 = 180;
    paper.speed4 = 200;
    paper.volume1 = paper.volume2 = paper.volume3 = paper.volume4 = 40;
    // An index that names no chapter: sitting the paper again changes nothing here.
    paper.testIndex = 2000;
    return paper;
}

// The page's seam with nothing behind it: the paint is what is measured.
class SilentResultBenchShell : public MachineResultDesktopShell {
public:
    QCoro::Task<std::optional<JsonValue>> taskCompletionReminder(int64_t, int, double) override {
        co_return std::nullopt;
    }
    QCoro::Task<std::optional<JsonValue>> taskSingleComment(QString, int) override {
        co_return std::nullopt;
    }
    void addPointShow(const AiPaper&) override {}
    void refreshHome() override {}
    void leaveExam() override {}
    void back(int) override {}
};

void BM_ResultPageOpening(benchmark::State& state) {
    BenchAppContext context;
    prepareResultBench();
    const AiPaper paper = storeResultBenchPaper(QStringLiteral("bench_now"));
    const AiPaper previous = storeResultBenchPaper(QStringLiteral("bench_before"));
    MachineResultProvider provider{MachineResultModel{}, installedMockExamServices()};
    for (auto _ : state) {
        provider.clear();
        QCoro::waitFor(provider.initData(paper, true, previous));
        if (!provider.state().dataLoaded || provider.state().previousTestSpots.size() != 5) {
            state.SkipWithError("the result did not load");
            break;
        }
    }
    CoreAlgorithmUtil::calculationLog.clear();
}
BENCHMARK(BM_ResultPageOpening)->Unit(benchmark::kMillisecond);

void BM_ResultPageFirstPaint(benchmark::State& state) {
    BenchAppContext context;
    prepareResultBench();
    const BenchResultFolders folders;
    AiPaper paper = storeResultBenchPaper(QStringLiteral("bench_now"));
    paper.score = 87.5;
    const AiPaper previous = storeResultBenchPaper(QStringLiteral("bench_before"));
    MachineResultProvider& provider = globalProvider().readNotifier(machineResultProvider);
    const auto shell = std::make_shared<SilentResultBenchShell>();
    for (auto _ : state) {
        state.PauseTiming();
        // The closing page of the round before cleared the analysis.
        QCoro::waitFor(provider.initData(paper, true, previous));
        if (!provider.state().dataLoaded) {
            state.SkipWithError("the result did not load");
            break;
        }
        state.ResumeTiming();
        auto page = std::make_unique<MachineResultDesktopPageState>(
            MachineResultDesktopPageState::Args{paper, true, std::nullopt}, shell,
            installedMockExamServices());
        page->resize(1229, 768);
        page->ensureBuilt();
        paintFrameAndClose(state, page);
    }
    CoreAlgorithmUtil::calculationLog.clear();
}
BENCHMARK(BM_ResultPageFirstPaint)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    return runBenchmarks(argc, argv);
}
