/*
 * Connects the layers below the desktop shell to the shell by filling tables of callable hooks.
 * Calls meant for the main window look its logic up in the controller registry each time and do
 * nothing when it is not registered; the others go to providers, notifiers or free functions.
 * Several closures hold ShellServices by reference, so the pointer from composeShellServices must
 * be kept for as long as the hooks can be called.
 */
#include "main/desktop_shell_install.h"

#include <utility>

#include "common/provider/app_providers.h"
#include "framework/app_context.h"
#include "framework/controller_registry.h"
#include "framework/desktop_shell_calls.h"
#include "framework/get_extension.h"
#include "framework/global_providers.h"
#include "framework/task_set.h"
#include "framework/vodu_vodez.h"
#include "main/app_init.h"
#include "new/pages/login/desktop_login_page.h"
#include "new/pages/main/main_logic.h"
#include "new/pages/main/main_shell_hooks.h"
#include "new/pages/study/course/course_detail/course_detail_view.h"
#include "new/route/navigator_get_extension.h"
#include "new/route/navigator_vodu_vodez.h"
#include "page/exam/normal_exam/article_reading_test_page/article_reading_test_provider.h"
#include "page/windows/app_desktop/window_buttons.h"
#include "page/windows/app_desktop/window_caption.h"
#include "page/windows/mine/mine_desktop_provider.h"
#include "page/windows/mine/user_popup_content.h"
#include "page/windows/practice/exam_testing.h"
#include "page/windows/shell_services.h"
#include "page/windows/task/task_desktop_provider.h"
#include "page/windows/task/task_tab_return.h"

namespace {

// The pointer is taken by value so that the coroutine frame shares ownership: the logic survives
// until the refresh ends, even if it leaves the registry meanwhile. With a null pointer the task
// completes without doing anything.
QCoro::Task<void> retryFailedMachinePapersAndRefresh(std::shared_ptr<MainLogic> main) {
    if (main) {
        co_await main->_retryFailedMachinePapersAndRefresh();
    }
}

}  // namespace

std::shared_ptr<const ShellServices> composeShellServices(AppContext& c) {
    return std::make_shared<const ShellServices>(
        ShellServices{c.tasks(), c.delayScheduler(), c.audioDesktopManager(), c.database(),
                      c.preferences(), c.httpManager(), c.controllers(), c.controls()});
}

// Both navigators are built over the same AppNavigation, so pages opened through ones() and
// through GetExtension are handled by one object.
void installShellNavigation(AppNavigation& navigation) {
    installOnes(std::make_unique<NavigatorVoduVodez>(navigation));
    GetExtension::install(std::make_unique<NavigatorGetExtension>(navigation));
}

namespace {

void installDesktopShellCalls(const ShellServices& services) {
    // The main window's logic, when the main window runs.
    const auto mainLogic = [&services] { return services.controllers.find<MainLogic>(); };
    DesktopShellCalls& calls = desktopShellCalls();
    // mainLogic is a local, so each closure takes its own copy. What it captured is the
    // ShellServices object behind the parameter, which is still valid after this function returns.
    calls.hindTab = [mainLogic](bool hide) {
        if (const auto main = mainLogic()) {
            main->hindTab(hide);
        }
    };
    calls.hideDesktopHeaderForMachineExam = [mainLogic] {
        if (const auto main = mainLogic()) {
            main->hideDesktopHeaderForMachineExam();
        }
    };
    // Set on the title state's notifier and not through MainLogic, so it also takes effect when no
    // main window is registered.
    calls.showDesktopSideBar = [](bool shown) {
        desktopTitleStates().showDesktopSideBarNotifier.set(shown);
    };
    calls.isExamTesting = &isExamTesting;
    calls.setExamTesting = &setExamTesting;
    calls.retryFailedMachinePapersAndRefresh = [mainLogic] {
        return retryFailedMachinePapersAndRefresh(mainLogic());
    };
    // The kind crosses as its number, so reordering the PointTestKind enumerators would change
    // what addPointShow receives.
    calls.addPointShow = [&services](const AiPaper& paper, PointTestKind kind) {
        MainLogic::addPointShow(services.tasks, paper, static_cast<int>(kind));
    };
    calls.showPointDialog = [](int points, const QString& text, std::function<void()> onClosed) {
        MainLogic::showPointDialog(points, text, std::move(onClosed));
    };
    // Either hook may be unset, so each is tested before the call. The work is started and not
    // awaited: the caller returns at once, and the second refresh does not wait for the first.
    calls.refreshExamHome = [&services] {
        const MainShellHooks& hooks = mainShellHooks();
        if (hooks.getExamScore) {
            services.tasks.start(hooks.getExamScore());
        }
        if (hooks.sortCompareCourse) {
            services.tasks.start(hooks.sortCompareCourse());
        }
    };
    calls.refreshBasicTestRecords = [&services] {
        services.tasks.start(
            globalProvider().readNotifier(mineDesktopProvider).getBasicTestRecord());
    };
    calls.refreshToneAverages = [&services] {
        services.tasks.start(globalProvider().readNotifier(mineDesktopProvider).getToneAvgScores());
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
    calls.showMainTaskTab = [&services] { showMainTaskTab(services); };
    calls.backToTaskTab = &backToTaskTab;
    calls.commentPopupContent = [&services](const TaskDetailComment& comment,
                                            std::function<void()> beforePlay) -> QWidget* {
        // A new widget for each comment, created without a parent; the caller has to place it in
        // one or delete it.
        return new _UserPopupContent(services.tasks, comment, std::move(beforePlay));
    };
}

}  // namespace

void installShellHooks(const ShellServices& services) {
    // The desktop shell refuses tab changes and the user menu while a desktop test runs, with
    // the test's prompt.
    mainShellHooks().isExamTesting = &isExamTesting;
    // A video task that must be finished holds the tab bar.
    mainShellHooks().canSwitchTab = &canSwitchTab;
    mainShellHooks().showInterruptDialog = [](const QString& text) {
        globalProvider().readNotifier(articleReadingTestProvider).showDeskTopInterruptDialog(text);
    };
    // Each opening of the login window runs the framework's set-up again.
    desktopLoginHooks().initApp = [] { initApp(); };
    // Factories and not ready-made widgets: a widget can sit in only one parent, and the login
    // window may be opened more than once.
    desktopLoginHooks().dragArea = [] { return new WindowDragArea; };
    desktopLoginHooks().windowButtons = [] { return new WindowButtons; };
    installDesktopShellCalls(services);
}
