// Opening the desktop training setup dialog on a 30,000-word store until its word-count presets
// show: a single training of three items, one of a syllable, and a chip of a sub-type tapped in
// an open dialog. The counts run against the word store; the excluded polyphones come from the
// loopback stand-in once and are kept.
#include <memory>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <QApplication>
#include <QCoroTask>
#include <QWidget>

#include <nlohmann/json.hpp>

#include "framework/app_context.h"
#include "framework/delay_scheduler.h"
#include "framework/service_locator.h"
#include "lib_base/controls_services.h"
#include "lib_base/dialog/base_dialog.h"
#include "lib_base/dialog/dialog_overlay.h"
#include "main/app_init.h"
#include "standin_bench_world.h"
#include "utils/test/train_utils.h"
#include "widget/bottom_sheet/train_setup_counts.h"
#include "widget/bottom_sheet/train_setup_state.h"
#include "widget/controls_state.h"
#include "widget/dialog/desktop_dialog/train_setting_dialog.h"
#include "word_store_seed.h"

namespace {

struct DialogBenchWindow {
    std::unique_ptr<DelayScheduler> scheduler = createTimerDelayScheduler();
    QWidget window;
    DialogOverlay* overlay = nullptr;

    DialogBenchWindow() {
        window.resize(1000, 768);
        overlay = new DialogOverlay(&window, *scheduler);
        window.show();
    }
};

DialogBenchWindow* benchWindow = nullptr;

SelectSingleContent benchItem(const char* content, int64_t index, const char* title) {
    return {QString::fromUtf8(content), index, QString::fromUtf8(title)};
}

void settle() {
    for (int turn = 0; turn < 4; ++turn) {
        QCoreApplication::processEvents();
    }
}

void closeDialog() {
    dismissDialog(QString::fromLatin1(kTrainSettingDialogTag));
    while (!benchWindow->overlay->dialogs().isEmpty()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
}

// Opens the dialog of a single training and waits until its count has set the presets.
void runSingleTrainOpening(benchmark::State& state, TrainSettingDialogOptions options) {
    if (!benchWindow) {
        state.SkipWithError("the stand-in server did not start");
        return;
    }
    int64_t available = 0;
    for (auto _ : state) {
        showTrainSettingDialog(appContext().controls(), TrainType::basic, options);
        TrainSettingDialogState& setup = appContext().controls().state.trainSettingDialog();
        while (setup.singleTrainAvailableCount.value() < 0) {
            QCoreApplication::processEvents();
        }
        settle();
        available = setup.singleTrainAvailableCount.value();
        state.PauseTiming();
        closeDialog();
        state.ResumeTiming();
    }
    state.counters["available"] = static_cast<double>(available);
}

void BM_OpenSingleTrainingOfThreeItems(benchmark::State& state) {
    TrainSettingDialogOptions options;
    options.basicTrainType = BasicTrainType::single;
    options.selectSingleContentList = std::vector<SelectSingleContent>{
        benchItem("zh", 14, "声母"), benchItem("ong", 50, "韵母"), benchItem("l", 7, "声母")};
    runSingleTrainOpening(state, std::move(options));
}
BENCHMARK(BM_OpenSingleTrainingOfThreeItems)->Unit(benchmark::kMillisecond);

void BM_OpenSyllableTraining(benchmark::State& state) {
    TrainSettingDialogOptions options;
    options.basicTrainType = BasicTrainType::single;
    options.combinePy = QStringLiteral("zhong");
    options.selectSingleContentList =
        std::vector<SelectSingleContent>{benchItem("zh", 14, "声母"), benchItem("ong", 50, "韵母")};
    runSingleTrainOpening(state, std::move(options));
}
BENCHMARK(BM_OpenSyllableTraining)->Unit(benchmark::kMillisecond);

// The chips zh and sh of an open flat-and-retroflex dialog in turn: the count and the rebuilt
// presets.
void BM_SubTypeChipCount(benchmark::State& state) {
    if (!benchWindow) {
        state.SkipWithError("the stand-in server did not start");
        return;
    }
    TrainSettingDialogOptions options;
    options.basicTrainType = BasicTrainType::flatTongue;
    showTrainSettingDialog(appContext().controls(), TrainType::basic, options);
    settle();
    TrainSettingDialogState& setup = appContext().controls().state.trainSettingDialog();
    const QStringList labels = TrainUtils::getSubTypeList(1);
    int chip = 4;
    for (auto _ : state) {
        setup.selectedSubType.set(chip);
        QCoro::waitFor(getSelectedSubTypeCountDialog(appContext().database(), setup,
                                                     BasicTrainType::flatTongue, labels));
        settle();
        chip = chip == 4 ? 6 : 4;
    }
    state.counters["available"] = static_cast<double>(setup.selectedSubTypeCount.value());
    closeDialog();
}
BENCHMARK(BM_SubTypeChipCount)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    {
        StandinBenchWorld world;
        if (world.start()) {
            setupServiceLocator(getIt());
            seedBenchWordStore();
            DialogBenchWindow window;
            benchWindow = &window;
            benchmark::Initialize(&argc, argv);
            benchmark::RunSpecifiedBenchmarks();
            benchmark::Shutdown();
            benchWindow = nullptr;
        } else {
            benchmark::Initialize(&argc, argv);
            benchmark::RunSpecifiedBenchmarks();
            benchmark::Shutdown();
        }
    }
    return 0;
}
