// First paint of the text views: a long marked passage, the same after a width change, and a
// word grid, offscreen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPixmap>
#include <memory>

#include "bench_app_context.h"
#include "bench_run.h"
#include "common/provider/global_providers.h"
#include "widget/text/article_widget.h"

namespace {

DyeWordPinList markedTerms(int count) {
    const QString text = QStringLiteral("那是力争上游的一种树笔直的干笔直的枝它的干呢通常是丈把高");
    DyeWordPinList pins;
    for (int i = 0; i < count; ++i) {
        auto pin = std::make_shared<DyeWordPin>(DyeWordPin::fromWordAndPinyin(
            QString(text.at(i % text.size())), QStringLiteral("shù")));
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
    view.grab();
    int width = 500;
    for (auto _ : state) {
        view.resize(width, 1000);
        benchmark::DoNotOptimize(view.grab());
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

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BenchAppContext context;
    globalProvider().setContainer(std::make_shared<ProviderContainer>());
    return runBenchmarks(argc, argv);
}
