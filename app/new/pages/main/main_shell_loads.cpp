#include "new/pages/main/main_shell_loads.h"

#include <memory>
#include <utility>

#include "common/provider/global_providers.h"
#include "common/provider/home_provider.h"
#include "common/provider/machine_exam_provider.h"
#include "common/provider/machine_exam_result_record_provider.h"
#include "entity/ai_paper.h"
#include "new/pages/main/main_shell_hooks.h"
#include "new/pages/study/study_provider.h"
#include "page/exam/machine_exam/machine_exam_upload_path_utils.h"
#include "page/windows/task/task_desktop_provider.h"

namespace {

// The home's record list covers the last 60 days.
constexpr int kHomeRecordDays = 60;

QCoro::Task<void> retriedPaper(MainShellHooks::PaperAction perPaper,
                               std::shared_ptr<AiPaper> paper) {
    co_await perPaper(*paper);
}

}  // namespace

void installMainShellLoads(MainShellHooks& hooks) {
    hooks.getExamScore = [] { return globalProvider().readNotifier(homeProvider).getExamScore(); };
    hooks.sortCompareCourse = [] {
        return globalProvider().readNotifier(homeProvider).sortCompareCourse();
    };
    hooks.getMachineExamScoreTotal = [] {
        return globalProvider().readNotifier(machineExamProvider).getMachineExamScoreTotal();
    };
    hooks.getMachineListOnline = [] {
        return globalProvider()
            .readNotifier(machineExamResultRecordProvider)
            .getMachineListOnline(kHomeRecordDays);
    };
    hooks.updateFrequentWordData = [] {
        globalProvider().readNotifier(homeProvider).updateFrequentWordData();
    };
    hooks.retryFailedMachinePapers = [](MainShellHooks::PaperAction perPaper) {
        return MachineExamUploadPathUtils::retryFailedMachinePapers(
            [perPaper = std::move(perPaper)](std::shared_ptr<AiPaper> paper) {
                return retriedPaper(perPaper, std::move(paper));
            });
    };
    hooks.taskCompletionReminder = [](int64_t detailId, int progressRate, double score) {
        return globalProvider()
            .readNotifier(taskDesktopProvider)
            .taskCompletionReminder(detailId, progressRate, score);
    };
    hooks.loadStudyIfNeed = [] { globalProvider().readNotifier(studyProvider).loadIfNeed(); };
}
