// The record page's first paint with a year of mock exams: 300 records over 365 days in the
// store, from building the page to the first frame of its mock-exam tab with every card.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include <QApplication>
#include <QDateTime>

#include "bench_app_context.h"
#include "bench_first_paint.h"
#include "bench_run.h"
#include "framework/app_context.h"
#include "framework/global_providers.h"
#include "framework/service_locator.h"
#include "lib_base/utils/preference_keys.h"
#include "lib_base/utils/sp_util.h"
#include "main/app_init.h"
#include "new/utils/session_services.h"
#include "page/exam/machine_exam/machine_exam_result_record/machine_exam_result_record_page.h"
#include "page/exam/machine_exam/machine_exam_result_record/machine_exam_result_record_provider.h"

namespace {

constexpr int kRecordBenchExams = 300;
constexpr int64_t kRecordBenchDayMs = 24LL * 60 * 60 * 1000;

void publishRecordBenchYear() {
    const int64_t now = QDateTime::currentMSecsSinceEpoch();
    std::vector<AiPaper> papers;
    for (int i = 0; i < kRecordBenchExams; ++i) {
        AiPaper paper;
        // Newest first, spread over the year.
        paper.timeStamp =
            now - static_cast<int64_t>(i) * 365 * kRecordBenchDayMs / kRecordBenchExams;
        paper.id = QStringLiteral("123_") + QString::number(*paper.timeStamp);
        paper.score = 55 + (i * 7) % 45 + 0.5;
        paper.roomType = 1 + i % 3;
        papers.push_back(paper);
    }
    MachineExamResultRecordProvider& store =
        globalProvider().readNotifier(machineExamResultRecordProvider);
    MachineExamResultRecordModel next = store.state();
    next.machineResultList = std::make_shared<std::vector<AiPaper>>(std::move(papers));
    next.dataLoaded = true;
    store.setState(std::move(next));
}

void BM_RecordPageFirstPaint(benchmark::State& state) {
    publishRecordBenchYear();
    timeFirstPaints(
        state,
        [] { return std::make_unique<MachineExamResultRecordPage>(appContext().tasks(), 0); },
        QSize(1229, 768));
}
BENCHMARK(BM_RecordPageFirstPaint)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BenchAppContext context;
    setupServiceLocator(getIt());
    globalProvider().setContainer(std::make_shared<ProviderContainer>());
    // The guide is for a learner's first visit, not for each paint.
    sessionStore().putBool(PreferenceKeys::showedDeleteMachineTestRecordDialog, true);
    return runBenchmarks(argc, argv);
}
