#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include <QCoroTask>
#include <QString>

#include "entity/ai_paper.h"
#include "new/model/zel_test_duxue_tasks_model.h"

// What the desktop result page asks of the main window and the task services.
class MachineResultDesktopShell {
public:
    virtual ~MachineResultDesktopShell() = default;
    // Tells the teacher task that its exam was sat (progress 0, the score).
    virtual void remindTaskCompletion(int64_t taskId, double score) = 0;
    // The points award of a finished test.
    virtual void addPointShow(const AiPaper& paper) = 0;
    // The teacher's comment on the exam; none without one or when the request fails.
    virtual QCoro::Task<std::optional<ZelTestDuxueTasksDataStudentTaskDetailComment>>
    taskSingleComment(QString paperId) = 0;
    // The main window after a result is shown: the header is back.
    virtual void showTabBar() = 0;
    // Leaves `pages` pages of the exam navigator.
    virtual void back(int pages) = 0;
};

// The main window's shell.
std::shared_ptr<MachineResultDesktopShell> desktopMachineResultShell();
