#include "main/desktop_shell_install.h"

#include <utility>

#include "common/provider/app_providers.h"
#include "framework/app_context.h"
#include "framework/controller_registry.h"
#include "framework/desktop_shell_calls.h"
#include "framework/task_set.h"
#include "new/pages/main/main_logic.h"
#include "new/pages/main/main_shell_hooks.h"
#include "page/windows/app_desktop/window_buttons.h"
#include "page/windows/mine/mine_desktop_provider.h"
#include "page/windows/mine/user_popup_content.h"
#include "page/windows/practice/exam_testing.h"
#include "page/windows/task/task_desktop_provider.h"
#include "page/windows/task/task_tab_return.h"

namespace {

// The main window's logic, when the main window runs.
std::shared_ptr<MainLogic> mainLogic() {
    return appContext().controllers().find<MainLogic>();
}

QCoro::Task<void> retryFailedMachinePapersAndRefresh() {
    if (const std::shared_ptr<MainLogic> main = mainLogic()) {
        co_await main->_retryFailedMachinePapersAndRefresh();
    }
}

}  // namespace

void installDesktopShellCalls() {
    DesktopShellCalls& calls = desktopShellCalls();
    calls.hindTab = [](bool hide) {
        if (const auto main = mainLogic()) {
            main->hindTab(hide);
        }
    };
    calls.hideDesktopHeaderForMachineExam = [] {
        if (const auto main = mainLogic()) {
            main->hideDesktopHeaderForMachineExam();
        }
    };
    calls.showDesktopSideBar = [](bool shown) {
        desktopTitleStates().showDesktopSideBarNotifier.set(shown);
    };
    calls.isExamTesting = &isExamTesting;
    calls.setExamTesting = &setExamTesting;
    calls.retryFailedMachinePapersAndRefresh = &retryFailedMachinePapersAndRefresh;
    calls.addPointShow = [](const AiPaper& paper, PointTestKind kind) {
        MainLogic::addPointShow(paper, static_cast<int>(kind));
    };
    calls.showPointDialog = [](int points, const QString& text, std::function<void()> onClosed) {
        MainLogic::showPointDialog(points, text, std::move(onClosed));
    };
    calls.refreshExamHome = [] {
        const MainShellHooks& hooks = mainShellHooks();
        if (hooks.getExamScore) {
            appContext().tasks().start(hooks.getExamScore());
        }
        if (hooks.sortCompareCourse) {
            appContext().tasks().start(hooks.sortCompareCourse());
        }
    };
    calls.refreshBasicTestRecords = [] {
        appContext().tasks().start(
            globalProvider().readNotifier(mineDesktopProvider).getBasicTestRecord());
    };
    calls.refreshToneAverages = [] {
        appContext().tasks().start(
            globalProvider().readNotifier(mineDesktopProvider).getToneAvgScores());
    };
    calls.refreshTasks = [] { globalProvider().readNotifier(taskDesktopProvider).refresh(); };
    calls.taskCompletionReminder = [](int64_t taskId, int progressRate, double score) {
        return globalProvider()
            .readNotifier(taskDesktopProvider)
            .taskCompletionReminder(taskId, progressRate, score);
    };
    calls.taskSingleComment = [](QString id, int recordType) {
        return globalProvider()
            .readNotifier(taskDesktopProvider)
            .taskSingleComment(std::move(id), recordType);
    };
    calls.showMainTaskTab = &showMainTaskTab;
    calls.backToTaskTab = &backToTaskTab;
    calls.commentPopupContent = [](const TaskDetailComment& comment,
                                   std::function<void()> beforePlay) -> QWidget* {
        return new _UserPopupContent(comment, std::move(beforePlay));
    };
}
