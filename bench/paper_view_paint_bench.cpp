// First paint of the desktop paper view with a whole paper (100 characters, 50 words, the
// passage and the topics) from the loopback stand-in: the page built and shown, its own paper
// load (the file already cached, as on every visit after the first), the frequent-error grids
// built and the page drawn once, offscreen.
#include <benchmark/benchmark.h>

#include <memory>

#include <QApplication>
#include <QCoroTask>
#include <QPixmap>

#include <nlohmann/json.hpp>

#include "bench_run.h"
#include "framework/app_context.h"
#include "framework/global_providers.h"
#include "lib_base/extension/frame_separate_widget.h"
#include "lib_base/utils/preference_keys.h"
#include "lib_base/utils/sp_util.h"
#include "new/utils/session_services.h"
#include "page/exam/machine_exam/machine_exam_provider.h"
#include "page/exam/machine_exam/mock_exam_services.h"
#include "page/windows/exam/page/machine_exam_desktop_page.h"
#include "standin_bench_world.h"

namespace {

// The stand-in world with the paper loaded once, so that the page finds its file cached.
bool startPaperViewWorld(StandinBenchWorld& world) {
    if (!world.start()) {
        return false;
    }
    sessionStore().putObject(PreferenceKeys::userInfo, nlohmann::ordered_json{{"userId", "u42"}});
    MachineExamInitOptions options;
    options.chapterIndex = 0;
    QCoro::waitFor(
        globalProvider().readNotifier(machineExamProvider).initData(std::nullopt, options));
    return !globalProvider().read(machineExamProvider).loadError;
}

StandinBenchWorld* paperViewWorld = nullptr;

bool paperViewPainted(const MachineExamDesktopPage& page) {
    if (page.isFirstLoading()) {
        return false;
    }
    for (const FrameSeparateWidget* grid : page.findChildren<FrameSeparateWidget*>()) {
        if (grid->isVisibleTo(&page) && !grid->child()) {
            return false;
        }
    }
    return true;
}

void BM_PaperViewFirstPaint(benchmark::State& state) {
    if (!paperViewWorld) {
        state.SkipWithError("the stand-in server did not start or the paper did not load");
        return;
    }
    MachineExamDesktopPageArgs args;
    args.chapterIndex = 0;
    for (auto _ : state) {
        auto page = std::make_unique<MachineExamDesktopPage>(args, installedMockExamServices());
        page->resize(1229, 708);
        page->show();
        while (!paperViewPainted(*page)) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        }
        QPixmap painted = page->grab();
        benchmark::DoNotOptimize(painted);
        state.PauseTiming();
        page.reset();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PaperViewFirstPaint)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    int code = 0;
    {
        StandinBenchWorld world;
        if (startPaperViewWorld(world)) {
            paperViewWorld = &world;
        }
        code = runBenchmarks(argc, argv);
        while (appContext().tasks().running() > 0) {
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        }
        paperViewWorld = nullptr;
    }
    return code;
}
