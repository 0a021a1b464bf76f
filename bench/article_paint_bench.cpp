// First paint of the text views: a long marked passage, the same after a width change, a word
// grid, and the exam room's part-1 grid from its shown page to the first grab, offscreen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPixmap>
#include <QVBoxLayout>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "bench_app_context.h"
#include "bench_run.h"
#include "framework/global_providers.h"
#include "lib_base/extension/frame_separate_widget.h"
#include "page/exam/machine_exam/machine_exam_test_lists.h"
#include "page/exam/machine_exam/real_mode_exam/real_mode_test_desktop_page_parts.h"
#include "widget/text/article_widget.h"

namespace {

// Builds `count` terms by cycling through the text, all with the same pinyin. The marks depend
// only on the index, so each run paints the same mix.
DyeWordPinList markedTerms(int count) {
    const QString text = QStringLiteral("那是力争上游的一种树笔直的干笔直的枝它的干呢通常是丈把高");
    DyeWordPinList pins;
    for (int i = 0; i < count; ++i) {
        auto pin = std::make_shared<DyeWordPin>(DyeWordPin::fromWordAndPinyin(
            QString(text.at(i % text.size())), QStringLiteral("shù")));
        // Terms 3, 14 and 25 get "2", and terms 2, 9 and 16 get "1". Where both rules match, as at
        // 58 (58 % 11 = 3, 58 % 7 = 2), the first one wins.
        pin->dye = i % 11 == 3  ? QStringLiteral("2")
                   : i % 7 == 2 ? QStringLiteral("1")
                                : QStringLiteral("0");
        pin->isSub = i % 37 == 9;
        pins.push_back(std::move(pin));
    }
    return pins;
}

ArticleWidget::Options passage(int count) {
    ArticleWidget::Options options;
    options.wordPins = markedTerms(count);
    options.enableDyePin = true;
    options.enabledHeavyLight = true;
    return options;
}

void BM_ArticleFirstPaint(benchmark::State& state) {
    // The terms are built outside the timed loop, while each round makes a new view, so no layout
    // carries over from the round before.
    const ArticleWidget::Options options = passage(1000);
    for (auto _ : state) {
        ArticleWidget view(options);
        view.resize(720, 1000);
        benchmark::DoNotOptimize(view.grab());
    }
}
BENCHMARK(BM_ArticleFirstPaint)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ArticleWidthChange(benchmark::State& state) {
    ArticleWidget view(passage(1000));
    view.resize(720, 1000);
    // Pays for the first layout before timing starts, so that the loop measures only the change of
    // width.
    view.grab();
    int width = 500;
    for (auto _ : state) {
        view.resize(width, 1000);
        benchmark::DoNotOptimize(view.grab());
        // Alternates 500, 720, 500 and so on. Starting at 500, after the untimed grab at 720,
        // makes the first round a real change as well.
        width = width == 500 ? 720 : 500;
    }
}
BENCHMARK(BM_ArticleWidthChange)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WordGridFirstPaint(benchmark::State& state) {
    ArticleWidget::Options options = passage(100);
    options.isWordWord = true;
    options.enabledHeavyLight = false;
    options.evenRowBackgroundColor = QColor::fromRgba(0xFFF7F9FA);
    for (auto _ : state) {
        ArticleWidget view(options);
        view.resize(480, 2000);
        benchmark::DoNotOptimize(view.grab());
    }
}
BENCHMARK(BM_WordGridFirstPaint)->Unit(benchmark::kMillisecond)->UseRealTime();

// Ten lines of ten characters, as the paper gives part 1.
std::vector<LineContentEntity> realModeBenchCharacters() {
    const QString text = QStringLiteral(
        "八坡谋否得特你了给开和及七西知吃诗日资此丝而波破摸佛德特呢勒哥科喝鸡期希之迟湿"
        "若字次四儿爸怕妈发大他那拉嘎卡哈家恰下扎茶沙杂擦萨啊播泼没飞的特内来高考好叫"
        "走奏草早扫嫂窗床双爽春纯润顺");
    nlohmann::ordered_json lines = nlohmann::ordered_json::array();
    for (int line = 0; line < 10; ++line) {
        nlohmann::ordered_json words = nlohmann::ordered_json::array();
        for (int column = 0; column < 10; ++column) {
            words.push_back(
                {{"word", QString(text.at((line * 10 + column) % text.size())).toStdString()}});
        }
        lines.push_back({{"wordList", words}});
    }
    return machineExamTestLines(JsonValue(lines));
}

void BM_RealModePartOneGridFirstPaint(benchmark::State& state) {
    const std::vector<LineContentEntity> lines = realModeBenchCharacters();
    for (auto _ : state) {
        // The page lives for one round and takes its grid with it, so every round builds the grid
        // anew.
        QWidget page;
        auto* column = new QVBoxLayout(&page);
        FrameSeparateWidget* grid = realModeWordGrid(lines, 10);
        column->addWidget(grid);
        column->addStretch(1);
        page.resize(1100, 620);
        page.show();
        // The grid has no child right after it is shown; it appears while events are processed.
        // Grabbing earlier would paint the page without the characters, so the wait is part of the
        // measured time.
        while (!grid->child()) {
            QApplication::processEvents();
        }
        benchmark::DoNotOptimize(page.grab());
    }
}
// Real time counts the whole span from building the page to the grab, including any time spent
// waiting in the event loop.
BENCHMARK(BM_RealModePartOneGridFirstPaint)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    // Must come before QApplication, which picks its platform plugin on construction; this one
    // needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BenchAppContext context;
    globalProvider().setContainer(std::make_shared<ProviderContainer>());
    return runBenchmarks(argc, argv);
}
