// The first paint of a normal-exam chapter tile: 20 chapters of 50 lessons each over 2,000
// stored papers, one average per lesson, from building the tile to its first frame.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include "bench_app_context.h"
#include "bench_run.h"
#include "framework/global_providers.h"
#include "page/exam/normal_exam/normal_exam_chapter_provider.h"
#include "page/exam/normal_exam/widget/normal_exam_chapter_expansion_tile.h"
#include "page/windows/mine/mine_desktop_provider.h"

namespace {

constexpr int kChapters = 20;
constexpr int kLessons = 50;
constexpr int kPapers = 2000;

void installCatalogue() {
    globalProvider().setContainer(std::make_shared<ProviderContainer>());
    NormalExamCourseDetailEntity course;
    std::vector<NormalExamCourseChapterEntity> chapters;
    for (int c = 0; c < kChapters; ++c) {
        NormalExamCourseChapterEntity chapter;
        chapter.chapterName = QStringLiteral("第%1章").arg(c + 1);
        std::vector<NormalExamCourseContentEntity> lessons;
        for (int l = 0; l < kLessons; ++l) {
            NormalExamCourseContentEntity lesson;
            lesson.contentName = QStringLiteral("第%1课 朗读短文").arg(l + 1);
            lesson.contentId = QStringLiteral("c%1-%2").arg(c).arg(l);
            lessons.push_back(lesson);
        }
        chapter.contents = std::move(lessons);
        chapters.push_back(std::move(chapter));
    }
    course.chapters = std::move(chapters);
    globalProvider().readNotifier(normalExamChapterProvider).setState({std::move(course)});
    std::vector<AiPaper> papers;
    for (int p = 0; p < kPapers; ++p) {
        AiPaper paper;
        const int lesson = p % (kChapters * kLessons);
        paper.contentId = QStringLiteral("c%1-%2").arg(lesson / kLessons).arg(lesson % kLessons);
        paper.score = 60 + p % 40;
        papers.push_back(std::move(paper));
    }
    globalProvider()
        .readNotifier(mineDesktopProvider)
        .setState(MineDesktopModel{.basicResultAllList = std::move(papers)});
}

void BM_ChapterTileFirstPaint(benchmark::State& state) {
    for (auto _ : state) {
        NormalExamChapterExpansionTile tile(benchPreferences(), 2);
        tile.resize(420, 900);
        QImage frame(tile.size(), QImage::Format_ARGB32_Premultiplied);
        tile.render(&frame);
        benchmark::DoNotOptimize(frame.constBits());
    }
    state.counters["lessons"] = kChapters * kLessons;
}
BENCHMARK(BM_ChapterTileFirstPaint)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BenchAppContext context;
    installCatalogue();
    return runBenchmarks(argc, argv);
}
