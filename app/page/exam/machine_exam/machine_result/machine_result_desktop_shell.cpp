/*
 * Forwards the result page's requests to the shared shell calls, the exam provider and the exam
 * navigator, so the page needs to know none of them. The adapter keeps no state; the task requests
 * hand back the shell call's own coroutine, and the other calls return nothing to wait for.
 */
#include "page/exam/machine_exam/machine_result/machine_result_desktop_shell.h"

#include "framework/app_context.h"
#include "framework/controller_registry.h"
#include "framework/desktop_shell_calls.h"
#include "framework/global_providers.h"
#include "framework/vodu_vodez.h"
#include "page/exam/machine_exam/machine_exam_provider.h"

namespace {

class DesktopMachineResultShell : public MachineResultDesktopShell {
public:
    QCoro::Task<std::optional<JsonValue>> taskCompletionReminder(int64_t taskId, int progressRate,
                                                                 double score) override {
        return desktopShellCalls().taskCompletionReminder(taskId, progressRate, score);
    }
    QCoro::Task<std::optional<JsonValue>> taskSingleComment(QString id, int recordType) override {
        return desktopShellCalls().taskSingleComment(std::move(id), recordType);
    }
    void addPointShow(const AiPaper& paper) override {
        // The kind is fixed here, so the page passes nothing but the paper.
        desktopShellCalls().addPointShow(paper, PointTestKind::machineExam);
    }
    void refreshHome() override { desktopShellCalls().refreshExamHome(); }
    void leaveExam() override {
        globalProvider().readNotifier(machineExamProvider).markInRealModeExam(false);
        desktopShellCalls().hindTab(false);
    }
    void back(int pages) override {
        // Leaves one page per pass; a count of zero or below leaves the navigator untouched.
        for (int page = 0; page < pages; ++page) {
            ones().back();
        }
    }
};

}  // namespace

std::shared_ptr<MachineResultDesktopShell> desktopMachineResultShell() {
    return std::make_shared<DesktopMachineResultShell>();
}
