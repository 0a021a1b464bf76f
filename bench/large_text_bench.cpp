// The text helpers that take paper contents, sentence texts and engine answers from outside,
// on inputs of 1 and 10 MB (UTF-8). Each must stay linear in its input: 10 MB within seconds.
// Each input comes in a realistic shape (a real text repeated) and in shapes that defeat a
// quadratic search (unclosed brackets, runs without any annotation).

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include "bench_app_context.h"
#include "bench_run.h"
#include "entity/dye_word_pin.h"
#include "network/sentence_800/sentence_models.h"
#include "utils/essay_utils.h"
#include "utils/string_utils.h"

namespace {

constexpr qsizetype kMegabyte = 1024 * 1024;

// `unit` repeated until the text is about `bytes` long in UTF-8.
QString repeatedTo(const QString& unit, qsizetype bytes) {
    return unit.repeated(std::max<qsizetype>(1, bytes / unit.toUtf8().size()));
}

void setBytes(benchmark::State& state, qsizetype bytes) {
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes);
}

void BM_ApplyErhuaByAppendEr(benchmark::State& state) {
    // One mark per character: 蒜瓣 (listed, gains a 儿) among plain ones.
    const QString text = repeatedTo(QStringLiteral("蒜瓣和小脸都好"), state.range(0) * kMegabyte);
    for (auto _ : state) {
        state.PauseTiming();
        DyeWordPinList marks;
        marks.reserve(size_t(text.size()));
        for (const QChar c : text) {
            auto mark = std::make_shared<DyeWordPin>();
            mark->word = QString(c);
            marks.push_back(std::move(mark));
        }
        state.ResumeTiming();
        benchmark::DoNotOptimize(essay_utils::applyErhuaByAppendEr(marks));
        // Freeing the millions of marks is the list's cost, not the helper's.
        state.PauseTiming();
        marks = {};
        state.ResumeTiming();
    }
    setBytes(state, state.range(0) * kMegabyte);
}
BENCHMARK(BM_ApplyErhuaByAppendEr)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->Iterations(1);

const QString kKtWordShapes[] = {
    QStringLiteral("好{1,2}(hǎo,hào) 一{3}(yī) 行{4}(xíng,háng) "),
    QStringLiteral("字{1}(zi4 "),
    QStringLiteral("字{1,2,3"),
};

const QString kSubtitleShapes[] = {
    QStringLiteral("[00:01.00]我们(wǒ men)一起(yì qǐ)不是(bú shì)《书名》去玩儿(qù wánr)。"),
    QStringLiteral("[00:01.00 我们(wǒ men"),
    QStringLiteral("我们一起不是去玩"),
};

// `helper` on `state.range(0)` MB made of the shape `state.range(1)` of `shapes`.
void BM_TextHelper(benchmark::State& state, QString (*helper)(const QString&),
                   const QString* shapes) {
    BenchAppContext context;
    const QString text = repeatedTo(shapes[state.range(1)], state.range(0) * kMegabyte);
    for (auto _ : state) {
        benchmark::DoNotOptimize(helper(text));
    }
    setBytes(state, state.range(0) * kMegabyte);
}
BENCHMARK_CAPTURE(BM_TextHelper, KTWordTestString, &StringUtils::getKTWordTestString, kKtWordShapes)
    ->ArgsProduct({{1, 10}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(BM_TextHelper, ProcessSubtitle, &StringUtils::processSubtitle, kSubtitleShapes)
    ->ArgsProduct({{1, 10}, {0, 1, 2}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

sentence800::SentenceItem sentenceOf(const QString& words, const QString& annotated,
                                     qsizetype bytes) {
    sentence800::SentenceItem item;
    item.sentence = repeatedTo(words, bytes);
    item.sentenceWithPinyin =
        repeatedTo(annotated, bytes * annotated.toUtf8().size() / words.toUtf8().size());
    return item;
}

// An evaluation text over `state.range(0)` hundred kilobytes of sentence.
void BM_SentenceEvaluationText(benchmark::State& state) {
    BenchAppContext context;
    const sentence800::SentenceItem item =
        sentenceOf(QStringLiteral("一起不好，我也很好。"),
                   QStringLiteral("一(yī)起(qǐ)不(bù)好(hǎo)，我(wǒ)也(yě)很(hěn)好(hǎo)。"),
                   state.range(0) * kMegabyte / 10);
    for (auto _ : state) {
        benchmark::DoNotOptimize(item.evaluationText());
        benchmark::DoNotOptimize(item.pinyin());
    }
    setBytes(state, state.range(0) * kMegabyte / 10);
}
BENCHMARK(BM_SentenceEvaluationText)
    ->Arg(6)
    ->Arg(18)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    return runBenchmarks(argc, argv);
}
