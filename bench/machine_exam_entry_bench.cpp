// The exam entry's initData loading a paper from the loopback stand-in: the paper file's
// download, the mark parsing on the compute worker and the publication of the paper. Cold runs
// start with an empty file cache and no counts; cached runs find the file and counts kept.
#include <benchmark/benchmark.h>

#include <memory>

#include <QCoreApplication>
#include <QCoroTask>

#include "framework/app_context.h"
#include "framework/global_providers.h"
#include "page/exam/machine_exam/machine_exam_provider.h"
#include "standin_bench_world.h"
#include "utils/xml_utils.h"

namespace {

StandinBenchWorld* benchWorld = nullptr;

void loadPaper(MachineExamProvider& provider) {
    MachineExamInitOptions options;
    options.chapterIndex = 1;
    QCoro::waitFor(provider.initData(std::nullopt, options));
}

void BM_InitDataCold(benchmark::State& state) {
    if (!benchWorld) {
        state.SkipWithError("the stand-in server did not start");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        MachineExamProvider provider;
        QCoro::waitFor(provider.initTestMachineVersion());
        XmlUtils::clearCache(provider.state().defaultXmlUrl);
        state.ResumeTiming();
        loadPaper(provider);
        if (provider.state().loadError) {
            state.SkipWithError("the paper did not load");
            return;
        }
    }
}
BENCHMARK(BM_InitDataCold)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_InitDataCached(benchmark::State& state) {
    if (!benchWorld) {
        state.SkipWithError("the stand-in server did not start");
        return;
    }
    MachineExamProvider provider;
    loadPaper(provider);
    for (auto _ : state) {
        loadPaper(provider);
        if (provider.state().loadError) {
            state.SkipWithError("the paper did not load");
            return;
        }
    }
}
BENCHMARK(BM_InitDataCached)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    {
        StandinBenchWorld world;
        if (world.start()) {
            benchWorld = &world;
        }
        benchmark::Initialize(&argc, argv);
        benchmark::RunSpecifiedBenchmarks();
        benchmark::Shutdown();
        benchWorld = nullptr;
    }
    return 0;
}
