/*
 * Fills in the desktop's callbacks for the end of a run, each a thin link to a page builder, a
 * store, the shell or the practice state. Nothing happens while they are built; the run calls them
 * later.
 */
#include "page/exam/basic_train/basic_train_finish_steps.h"

#include <optional>
#include <utility>

#include <QTimer>

#include "framework/desktop_shell_calls.h"
#include "framework/task_set.h"
#include "framework/vodu_vodez.h"
#include "new/base/page_builders/basic_train_result_desktop_page_builder.h"
#include "new/model/frequent_word_store.h"
#include "page/exam/basic_train/training_services.h"
#include "utils/toast_utils.h"

BasicTrainFinishSteps desktopBasicTrainFinishSteps(const TrainingServices& services) {
    BasicTrainFinishSteps steps;
    steps.showResult = [](std::shared_ptr<TrainAiPaper> paper) {
        // A task run's paper carries its task, which the result page reports and reminds of.
        std::optional<int64_t> taskId;
        // A null paper or a detail id of 0 means no task. The id is read here because the paper is
        // moved into the arguments next.
        if (paper && paper->duxueStudentTaskDetailId != 0) {
            taskId = paper->duxueStudentTaskDetailId;
        }
        BasicTrainResultDesktopPageArgs args{std::move(paper), taskId};
        ones().replace(BasicTrainResultDesktopPageBuilder::pageOf(
            std::move(args), QStringLiteral("BasicTrainResultDesktopPage")));
    };
    // The task set is captured by reference, so it must outlive the returned steps.
    steps.updateTrainWords = [&tasks = services.tasks](std::vector<TestWord> words) {
        tasks.start(frequentWordStore().updateTrainWords(std::move(words)));
    };
    steps.refreshTasks = [] { desktopShellCalls().refreshTasks(); };
    steps.refreshTrainData = services.practice.refreshTrainData;
    steps.refreshLatestTrain = services.practice.refreshLatestTrain;
    steps.leaveRun = [](QString message) {
        toastUtils().show(message);
        // After the current step: the page may still be opening.
        QTimer::singleShot(0, &toastUtils(), [] { ones().back(); });
    };
    return steps;
}
