#include "page/exam/machine_exam/machine_result/machine_result_desktop_shell.h"

#include <nlohmann/json.hpp>

#include "framework/app_context.h"
#include "framework/controller_registry.h"
#include "new/pages/main/main_logic.h"
#include "new/pages/main/point_award.h"
#include "new/route/vodu_vodez.h"
#include "service/task_service.h"
#include "utils/clog.h"

namespace {

class DesktopMachineResultShell : public MachineResultDesktopShell {
public:
    void remindTaskCompletion(int64_t taskId, double score) override {
        appContext().tasks().start(
            TaskService::taskCompletionReminder(QString::number(taskId), 0, score));
    }
    void addPointShow(const AiPaper& paper) override {
        if (const auto main = appContext().controllers().find<MainLogic>()) {
            main->addPointShow(paper, static_cast<int>(PointTestKind::machineExam));
        }
    }
    QCoro::Task<std::optional<ZelTestDuxueTasksDataStudentTaskDetailComment>> taskSingleComment(
        QString paperId) override {
        const QString none;
        QCoro::Task<std::optional<JsonValue>> request =
            TaskService::taskSingleComment(paperId, none, none, none);
        const std::optional<JsonValue> answer = co_await std::move(request);
        if (!answer || !answer->json().is_object() || !answer->json().contains("comment") ||
            !answer->json()["comment"].is_object()) {
            co_return std::nullopt;
        }
        try {
            co_return ZelTestDuxueTasksDataStudentTaskDetailComment::fromJson(
                answer->json()["comment"]);
        } catch (const std::exception& error) {
            clog(QStringLiteral("result page comment: ") + error.what());
            co_return std::nullopt;
        }
    }
    void showTabBar() override {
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
