// What a result page waits for: the statistics map of a whole four-part paper computed on the
// compute worker, against the same call made directly. The worker's figure is the wall time of
// one round trip; "copy_share" is the part of it that copying the marks in and the map out
// takes.

#include <benchmark/benchmark.h>

#include <any>
#include <chrono>
#include <memory>
#include <vector>

#include <QCoreApplication>
#include <QCoroTask>

#include "bench_app_context.h"
#include "bench_marks.h"
#include "bench_run.h"
#include "entity/ai_paper.h"
#include "entity/article_pause_model.h"
#include "entity/core_algorithm_model.h"
#include "entity/dye_word_pin.h"
#include "entity/kt_online_param_model.h"
#include "new/model/get_info_model.h"
#include "utils/compute_manager.h"
#include "utils/core_algorithm_util.h"
#include "utils/score_result/phoneme_statistics.h"
#include "utils/score_result/phoneme_utils.h"
#include "utils/score_result/statistics_map_worker.h"

namespace {

using BenchClock = std::chrono::steady_clock;

// 100 characters, 50 two-character words, a passage of 400 and a topic of 300 characters.
SpecialScoreRequest benchRequest() {
    SpecialScoreRequest request;
    request.aiPaper.topicChoose = 1;
    request.aiPaper.speed1 = 50;
    request.aiPaper.speed2 = 80;
    request.aiPaper.speed3 = 180;
    request.aiPaper.speed4 = 200;
    const struct {
        int64_t sub;
        int marks;
        int length;
    } parts[] = {{0, 100, 1}, {1, 50, 2}, {2, 400, 1}, {3, 300, 1}};
    int next = 0;
    for (const auto& part : parts) {
        for (int i = 0; i < part.marks; ++i) {
            request.dyeList.push_back(
                std::make_shared<DyeWordPin>(benchScoredMark(part.sub, next++, part.length)));
        }
    }
    return request;
}

void BM_StatisticsOnWorker(benchmark::State& state) {
    BenchAppContext context;
    ComputeManager compute;
    QCoro::waitFor(compute.initialize());
    const SpecialScoreRequest request = benchRequest();
    const UserInfo user;
    double workerSeconds = 0;
    double copySeconds = 0;
    for (auto _ : state) {
        const auto start = BenchClock::now();
        const SpecialScoreResult result =
            QCoro::waitFor(computeSpecialScore(compute, request, user));
        const std::chrono::duration<double> round = BenchClock::now() - start;
        state.SetIterationTime(round.count());
        workerSeconds += round.count();

        // The copies the round trip makes, once more on their own.
        const auto copyStart = BenchClock::now();
        SpecialScoreJob job{request, user};
        for (auto& mark : job.request.dyeList) {
            mark = std::make_shared<DyeWordPin>(mark->copyWith());
        }
        const std::any argument = job;
        const std::any answer = result;
        benchmark::DoNotOptimize(std::any_cast<SpecialScoreJob>(argument));
        benchmark::DoNotOptimize(std::any_cast<SpecialScoreResult>(answer));
        copySeconds += std::chrono::duration<double>(BenchClock::now() - copyStart).count();
    }
    state.counters["copy_share"] = workerSeconds > 0 ? copySeconds / workerSeconds : 0;
    CoreAlgorithmUtil::calculationLog.clear();
}
BENCHMARK(BM_StatisticsOnWorker)
    ->UseManualTime()
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

void BM_StatisticsDirect(benchmark::State& state) {
    BenchAppContext context;
    const SpecialScoreRequest request = benchRequest();
    const CoreAlgorithmModel core = CoreAlgorithmModel::builtIn();
    const KtOnlineParamModel engine;
    const UserInfo user;
    const std::vector<ArticlePauseModelData> pauses;
    const ScoringInputs inputs{core, engine, user, pauses};
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            PhonemeUtils::getSpecialScoreAndAiPaperPhonemeSub(request, inputs));
    }
    CoreAlgorithmUtil::calculationLog.clear();
}
BENCHMARK(BM_StatisticsDirect)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    return runBenchmarks(argc, argv);
}
