/*
 * Fills the main window's hooks with calls into the data holders that do the work. The three home
 * loads, the frequent words, the task answer and the study load each look their holder up when
 * called, not when installed. The retry hook instead runs a chain of upload queues, one after
 * another. The hooks for a running test, a video task, the interrupt prompt and the window's size
 * are left as they are.
 */
#include "new/pages/main/main_shell_loads.h"

#include <memory>
#include <utility>

#include "entity/ai_paper.h"
#include "framework/global_providers.h"
#include "new/pages/main/main_shell_hooks.h"
#include "new/pages/study/study_provider.h"
#include "page/exam/basic_train/basic_train_pending_uploads.h"
#include "page/exam/machine_exam/machine_exam_provider.h"
#include "page/exam/machine_exam/machine_exam_result_record/machine_exam_result_record_provider.h"
#include "page/exam/machine_exam/machine_exam_upload_path_utils.h"
#include "page/exam/wrong_word_retest/wrong_word_result_provider.h"
#include "page/home/home_provider.h"
#include "page/sentence_800/sentence_learning/sentence_round_submission.h"
#include "page/windows/task/task_desktop_provider.h"

namespace {

// The home's record list covers the last 60 days.
constexpr int kHomeRecordDays = 60;

// Both arguments come by value, so the coroutine's frame keeps the action and the paper alive
// while the action is suspended. The paper must not be null.
QCoro::Task<void> retriedPaper(MainShellHooks::PaperAction perPaper,
                               std::shared_ptr<AiPaper> paper) {
    // The action takes its paper by value and so works on a copy, not on the shared object.
    co_await perPaper(*paper);
}

// The start's one retry step: every queue of finished work whose upload did not complete, the
// mock exams first. Whether a mock-exam paper went up, which reloads the home's records.
QCoro::Task<bool> retryEveryQueue(MainShellHooks::PaperAction perPaper) {
    auto papers = MachineExamUploadPathUtils::retryFailedMachinePapers(
        [perPaper = std::move(perPaper)](std::shared_ptr<AiPaper> paper) {
            // A plain lambda that returns retriedPaper's task: were it a coroutine itself, it
            // would reach perPaper through the closure, which may be gone when it resumes.
            return retriedPaper(perPaper, std::move(paper));
        });
    // Kept until the other queues have run, since only this answer is returned; what they upload
    // does not change it.
    const bool uploaded = co_await std::move(papers);
    co_await BasicTrainPendingUploads::retryAll();
    co_await globalProvider().readNotifier(wrongWordResultProvider).retryPendingUploads();
    co_await SentenceRoundSubmission::retryAll();
    co_return uploaded;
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
    hooks.retryFailedMachinePapers = &retryEveryQueue;
    hooks.taskCompletionReminder = [](int64_t detailId, int progressRate, double score) {
        return globalProvider()
            .readNotifier(taskDesktopProvider)
            .taskCompletionReminder(detailId, progressRate, score);
    };
    hooks.loadStudyIfNeed = [] { globalProvider().readNotifier(studyProvider).loadIfNeed(); };
}
