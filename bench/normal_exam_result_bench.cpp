// Opening the result of a 400-character passage, on the phone-sized report and on the desktop
// result page as a record list opens it: from building the page, whose first frame starts the
// result's initData (the marks from the database, the slash and sandhi clean-up, the sub-scores
// on the compute worker), to the first paint showing the marked text. Each round closes the page,
// which resets the result as a leaving learner does. No task, no fresh test and no comment
// lookup: nothing goes to a server.

#include <benchmark/benchmark.h>

#include <memory>

#include <QApplication>
#include <QCoroTask>
#include <QElapsedTimer>
#include <QImage>

#include <nlohmann/json.hpp>

#include "bench_app_context.h"
#include "bench_first_paint.h"
#include "bench_marks.h"
#include "bench_result_services.h"
#include "bench_run.h"
#include "database/db_helper.h"
#include "entity/ai_paper.h"
#include "entity/dye_word_pin.h"
#include "entity/test_subject.h"
#include "framework/app_context.h"
#include "framework/global_providers.h"
#include "main/normal_exam_composition.h"
#include "page/exam/normal_exam/normal_exam_result_provider.h"
#include "page/exam/normal_exam/normal_exam_services.h"
#include "page/exam/normal_exam/result_page/normal_exam_result_page.h"
#include "page/windows/practice/page/normal_exam/result/normal_exam_result_desk_top_page.h"
#include "utils/core_algorithm_util.h"

namespace {

// A passage of 400 one-character marks with a pause pair every 40, stored under the paper's id.
AiPaper storePassagePaper(const QString& id) {
    DBHelper::insertAll(appContext().database(), benchPaperMarks(id, {{2, 400, 1}}));
    AiPaper paper;
    paper.id = id;
    paper.type = 1;
    paper.subIndex = 2;
    paper.score = 87.5;
    paper.speed3 = 180;
    paper.contentName = QStringLiteral("春天");
    return paper;
}

bool waitUntil(const std::function<bool()>& done) {
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < 30000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return done();
}

// `openPage` builds the page over a copy of the paper.
template <class OpenPage>
void measureFirstPaint(benchmark::State& state, OpenPage openPage) {
    BenchAppContext context;
    prepareResultBench();
    const BenchResultFolders folders;
    const AiPaper paper = storePassagePaper(QStringLiteral("bench_passage"));
    const std::shared_ptr<const NormalExamServices> services =
        composeNormalExamServices(appContext());
    const NormalExamResultProvider& provider =
        globalProvider().readNotifier(normalExamResultProvider);
    for (auto _ : state) {
        const int64_t scored = provider.state().topScoreUpdate;
        auto page = openPage(paper, *services);
        page->resize(1229, 768);
        page->show();
        if (!waitUntil([&] {
                return provider.state().topScoreUpdate > scored &&
                       !provider.state().dyeWordPins.empty() && !page->articleWidgets().isEmpty();
            })) {
            state.SkipWithError("the result did not load");
            break;
        }
        paintFrameAndClose(state, page);
    }
    CoreAlgorithmUtil::calculationLog.clear();
}

void BM_NormalExamResultFirstPaint(benchmark::State& state) {
    measureFirstPaint(state, [](const AiPaper& paper, const NormalExamServices& services) {
        NormalExamResultPageArgs args;
        args.aiPaper = std::make_shared<AiPaper>(paper);
        args.testSubject = std::make_shared<TestSubject>();
        return std::make_unique<NormalExamResultPage>(std::move(args), services);
    });
}
BENCHMARK(BM_NormalExamResultFirstPaint)->Unit(benchmark::kMillisecond);

void BM_NormalExamResultDeskTopFirstPaint(benchmark::State& state) {
    measureFirstPaint(state, [](const AiPaper& paper, const NormalExamServices& services) {
        NormalExamResultDeskTopPageArgs args;
        args.aiPaper = std::make_shared<AiPaper>(paper);
        args.testSubject = std::make_shared<TestSubject>();
        return std::make_unique<NormalExamResultDeskTopPage>(std::move(args), services,
                                                             NormalExamResultDeskTopHooks());
    });
}
BENCHMARK(BM_NormalExamResultDeskTopFirstPaint)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    return runBenchmarks(argc, argv);
}
