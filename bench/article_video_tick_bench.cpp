// One position tick of the video follow-reading page, as the article video player reports it
// every 50 ms, on a short article of 60 sentences (ten paragraphs of six, one every 3 s) with
// the sentence card shown: the loop and follow checks, the sentence lookup and, when the video
// has moved into another sentence, the published copy.

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

#include <QApplication>

#include "bench_app_context.h"
#include "bench_run.h"
#include "entity/dye_word_pin.h"
#include "entity/line_content_entity.h"
#include "framework/app_context.h"
#include "framework/global_providers.h"
#include "framework/task_set.h"
#include "page/exam/normal_exam/article_reading/article_reading_provider.h"

namespace {

using std::chrono::milliseconds;

constexpr int kParagraphs = 10;
constexpr int kSentencesPerParagraph = 6;
constexpr milliseconds kSentenceLength{3000};

ArticleReadingModel sixtySentences() {
    ArticleReadingModel model;
    model.textType = 2;
    model.panelPosition = PanelPosition::bottom;
    model.paragraph = std::make_shared<ArticleParagraphs>();
    for (int p = 0; p < kParagraphs; ++p) {
        ArticleParagraph paragraph;
        for (int s = 0; s < kSentencesPerParagraph; ++s) {
            DyeWordPinList marks;
            for (const char* word : {"春", "天", "来", "了", "。"}) {
                marks.push_back(std::make_shared<DyeWordPin>(
                    DyeWordPin::fromWordAndPinyin(QString::fromUtf8(word), QString())));
            }
            paragraph.push_back(LineContentEntity::wordPins(std::move(marks)));
            model.timeStamps.push_back(kSentenceLength * static_cast<int>(model.timeStamps.size()));
        }
        model.paragraph->push_back(std::move(paragraph));
    }
    model.originalParagraphs = model.paragraph;
    return model;
}

// Arg 1: every tick lands in the next sentence; arg 0: every tick stays in the current one, as
// most ticks of a playing video do.
void BM_ArticleVideoPositionTick(benchmark::State& state) {
    BenchAppContext context;
    globalProvider().setContainer(std::make_shared<ProviderContainer>());
    ArticleReadingProvider& reading = globalProvider().readNotifier(articleReadingProvider);
    reading.setState(sixtySentences());
    const bool moves = state.range(0) == 1;
    const auto sentences = static_cast<int>(reading.state().timeStamps.size());
    int tick = 0;
    for (auto _ : state) {
        const int sentence = moves ? tick % sentences : 17;
        const milliseconds position = kSentenceLength * sentence + milliseconds(1200);
        appContext().tasks().start(reading.changedWithTime2Video(position));
        ++tick;
    }
    if (reading.state().sentenceIndexInArticle != (moves ? (tick - 1) % sentences : 17)) {
        state.SkipWithError("the ticks did not move the sentence");
    }
}
BENCHMARK(BM_ArticleVideoPositionTick)->Arg(0)->Arg(1)->Unit(benchmark::kNanosecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    return runBenchmarks(argc, argv);
}
