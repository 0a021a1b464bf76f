#include "page/exam/machine_exam/machine_result/machine_result_desktop_shell.h"

#include "common/provider/machine_exam_provider.h"
#include "framework/app_context.h"
#include "framework/controller_registry.h"
#include "framework/global_providers.h"
#include "new/pages/main/main_logic.h"
#include "new/pages/main/main_shell_hooks.h"
#include "new/pages/main/point_award.h"
#include "new/route/vodu_vodez.h"
#include "page/windows/task/task_desktop_provider.h"

namespace {

class DesktopMachineResultShell : public MachineResultDesktopShell {
public:
    QCoro::Task<std::optional<JsonValue>> taskCompletionReminder(int64_t taskId, int progressRate,
                                                                 double score) override {
        return globalProvider()
            .readNotifier(taskDesktopProvider)
            .taskCompletionReminder(taskId, progressRate, score);
    }
    QCoro::Task<std::optional<JsonValue>> taskSingleComment(QString id, int recordType) override {
        return globalProvider()
            .readNotifier(taskDesktopProvider)
            .taskSingleComment(std::move(id), recordType);
    }
    void addPointShow(const AiPaper& paper) override {
        if (const auto main = appContext().controllers().find<MainLogic>()) {
            main->addPointShow(paper, static_cast<int>(PointTestKind::machineExam));
        }
    }
    void refreshHome() override {
        const MainShellHooks& hooks = mainShellHooks();
        if (hooks.getExamScore) {
            appContext().tasks().start(hooks.getExamScore());
        }
        if (hooks.sortCompareCourse) {
            appContext().tasks().start(hooks.sortCompareCourse());
        }
    }
    void leaveExam() override {
        globalProvider().readNotifier(machineExamProvider).markInRealModeExam(false);
        if (const auto main = appContext().controllers().find<MainLogic>()) {
            main->hindTab(false);
        }
    }
    void back(int pages) override {
        for (int page = 0; page < pages; ++page) {
            ones().back();
        }
    }
};

}  // namespace

std::shared_ptr<MachineResultDesktopShell> desktopMachineResultShell() {
    return std::make_shared<DesktopMachineResultShell>();
}
