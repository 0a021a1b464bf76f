// What the article page waits on before its first paint: a paper passage parsed into timed
// paragraphs of marks, and the engine reference text of those marks. Figures are per passage.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QCoroTask>

#include "bench_app_context.h"
#include "bench_run.h"
#include "entity/dye_word_pin.h"
#include "entity/line_content_entity.h"
#include "utils/ai_paper_utils.h"
#include "utils/essay_utils.h"
#include "utils/string_utils.h"
#include "utils/xml_utils.h"

namespace {

// The application's first paper passage without its title and source note.
QString benchPassage() {
    const QStringList articles =
        QCoro::waitFor(XmlUtils::getXmlStringArray(QStringLiteral("test_machine_articles")));
    const QString item = articles.value(0);
    return essay_utils::removeFirstBookTitle(item.left(item.indexOf(QStringLiteral("节选自"))));
}

DyeWordPinList benchMarks(const ArticleParagraphs& paragraphs) {
    DyeWordPinList marks;
    for (const auto& paragraph : paragraphs) {
        for (const auto& line : paragraph) {
            marks.insert(marks.end(), line.wordList.begin(), line.wordList.end());
        }
    }
    return marks;
}

void BM_PassageParagraphs(benchmark::State& state) {
    BenchAppContext context;
    const QString passage = benchPassage();
    for (auto _ : state) {
        benchmark::DoNotOptimize(AiPaperUtils::getArticleParagraphsByRawString(passage));
    }
}
BENCHMARK(BM_PassageParagraphs)->Unit(benchmark::kMicrosecond);

void BM_PassageParagraphsAndReferenceText(benchmark::State& state) {
    BenchAppContext context;
    const QString passage = benchPassage();
    for (auto _ : state) {
        const auto paragraphs = AiPaperUtils::getArticleParagraphsByRawString(passage);
        benchmark::DoNotOptimize(StringUtils::processSubtitleByDwpList(benchMarks(paragraphs)));
    }
}
BENCHMARK(BM_PassageParagraphsAndReferenceText)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    return runBenchmarks(argc, argv);
}
