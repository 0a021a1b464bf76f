// The personal centre's first paint with every card loaded: seven ranking rows, a page of
// comments, three basic-course training records, ten mock exams on the curve and all figures, from
// building the page to its first frame.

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
#include "main/app_init.h"
#include "page/exam/machine_exam/machine_exam_provider.h"
#include "page/exam/machine_exam/machine_exam_result_record/machine_exam_result_record_provider.h"
#include "page/home/home_provider.h"
#include "page/windows/mine/mine_desktop_page.h"
#include "page/windows/mine/mine_desktop_provider.h"

namespace {

// One hour in milliseconds, 3,600,000. The LL literal makes the whole product 64-bit, and so are
// the offsets built from it.
constexpr int64_t kMineBenchHourMs = 60LL * 60 * 1000;

// Builds the state as if all the page's loads had finished. `now` comes from the caller, so the
// comment times here and the exam times in publishMineBenchData count back from one instant.
MineDesktopModel mineBenchModel(int64_t now) {
    MineDesktopModel model;
    // The list holds addresses, so the loop writes the model's own fields. A status left out of it
    // would keep its default instead of success.
    for (DesktopLoadStatus* status :
         {&model.overviewLoadStatus, &model.pointLoadStatus, &model.commentLoadStatus,
          &model.taskLoadStatus, &model.weekScoreLoadStatus, &model.toneLoadStatus,
          &model.basicRecordLoadStatus}) {
        *status = DesktopLoadStatus::success;
    }
    model.rank = 2;
    model.point = 98;
    // Points fall by 10 a row, from 120 for the first student to 60 for the seventh, so the rows
    // are already in ranking order.
    for (int i = 0; i < 7; ++i) {
        RankStudentEntity student;
        student.studentName = QStringLiteral("学生%1").arg(i + 1);
        student.point = 120 - i * 10;
        student.orgName = QStringLiteral("示范学校");
        student.className = QStringLiteral("一班");
        model.rankStudentList.push_back(student);
    }
    // Newest first, one hour apart: the first comment is from `now`, the tenth from nine hours
    // before.
    for (int i = 0; i < 10; ++i) {
        DuxueCommentsEntity comment;
        comment.createTime = now - i * kMineBenchHourMs;
        comment.adminName = QStringLiteral("王老师");
        comment.commentTitle = QStringLiteral("点评 %1").arg(i + 1);
        comment.commentContent = QStringLiteral("注意前后鼻音的区分。");
        comment.commentPositionType = -1;
        model.duxueComments.push_back(comment);
    }
    // The total is larger than the ten comments filled in, as when a first page of a longer list
    // has been loaded.
    model.commentsNum = 25;
    model.unread = 5;
    for (int i = 0; i < 3; ++i) {
        AiPaper record;
        record.id = QStringLiteral("bc-%1").arg(i);
        record.subIndex = i;
        record.contentName = QStringLiteral("作品%1号").arg(i + 1);
        record.score = 80 + i;
        record.scoreTime = QStringLiteral("2025-12-15 09:00");
        model.basicResultList.push_back(record);
    }
    // Filled by position, so the four numbers depend on the order in which the entity declares its
    // fields.
    model.countTaskStatusEntity = CountTaskStatusEntity{1, 2, 3, 0};
    model.toneAvgScoresEntity.tone1AvgScore = 90;
    model.toneAvgScoresEntity.tone2AvgScore = 85.5;
    model.toneAvgScoresEntity.tone3AvgScore = 72.46;
    model.toneAvgScoresEntity.tone4AvgScore = 58;
    return model;
}

// Puts the state straight into the global providers. It needs the container that main installs,
// and has to run before a page is built so that the first frame finds the data.
void publishMineBenchData() {
    const int64_t now = QDateTime::currentMSecsSinceEpoch();
    globalProvider().readNotifier(mineDesktopProvider).setState(mineBenchModel(now));
    HomeModel home;
    home.examScoreTotalInfoEntity.avgScore = 86.5;
    home.examScoreTotalInfoEntity.avgZcsScore = 82;
    home.examScoreTotalInfoEntity.avgNlhfScore = 75;
    home.examScoreTotalInfoEntity.avgOtherScore = 90;
    home.examScoreTotalInfoEntity.avgJqxScore = 58;
    home.examScoreTotalInfoEntity.avgNasalScore = 66;
    globalProvider().readNotifier(homeProvider).setState(home);
    // Starts from the current state and changes the count alone, so the other exam fields keep
    // their values; the home state above is replaced by a new one.
    MachineExamModel exams = globalProvider().read(machineExamProvider);
    exams.machineExamCount = 10;
    globalProvider().readNotifier(machineExamProvider).setState(exams);
    std::vector<AiPaper> papers;
    // One exam a day going back from `now`. The remainder makes the curve rise and fall: i = 3
    // gives 70 + 21 + 0.5 = 91.5, i = 4 gives 70 + 3 + 0.5 = 73.5, and the scores stay between
    // 70.5 and 94.5.
    for (int i = 0; i < 10; ++i) {
        AiPaper paper;
        paper.timeStamp = now - i * 24 * kMineBenchHourMs;
        paper.score = 70 + (i * 7) % 25 + 0.5;
        papers.push_back(paper);
    }
    MachineExamResultRecordProvider& store =
        globalProvider().readNotifier(machineExamResultRecordProvider);
    MachineExamResultRecordModel next = store.state();
    next.machineResultList = std::make_shared<std::vector<AiPaper>>(std::move(papers));
    store.setState(std::move(next));
}

// The data is published once, ahead of the measuring; the lambda only builds a page, which then
// reads what the providers already hold.
void BM_MineDesktopPageFirstPaint(benchmark::State& state) {
    publishMineBenchData();
    timeFirstPaints(
        state, [] { return std::make_unique<MineDesktopPage>(appContext().shell()); },
        QSize(1229, 706));
}
BENCHMARK(BM_MineDesktopPageFirstPaint)->Unit(benchmark::kMillisecond);

}  // namespace

// The platform variable has to be set before QApplication, which picks its platform plugin when
// constructed. The container has to be in place before runBenchmarks, because the benchmark body
// publishes into it.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    BenchAppContext context;
    setupServiceLocator(getIt());
    globalProvider().setContainer(std::make_shared<ProviderContainer>());
    return runBenchmarks(argc, argv);
}
