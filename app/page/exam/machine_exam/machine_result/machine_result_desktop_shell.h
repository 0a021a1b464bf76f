#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include <QCoroTask>
#include <QString>

#include "entity/ai_paper.h"
#include "generated/json/base/json_value.h"

// What the desktop result page asks of the main window and the task services.
class MachineResultDesktopShell {
public:
    virtual ~MachineResultDesktopShell() = default;
    // How far the teacher task has come after the exam; none when the request fails.
    virtual QCoro::Task<std::optional<JsonValue>> taskCompletionReminder(int64_t taskId,
                                                                         int progressRate,
                                                                         double score) = 0;
    // The teacher's comment on a record (`recordType` 1: a score); none when the request
    // fails.
    virtual QCoro::Task<std::optional<JsonValue>> taskSingleComment(QString id, int recordType) = 0;
    // The points award of a finished test.
    virtual void addPointShow(const AiPaper& paper) = 0;
    // Reloads the home dashboard's exam totals, then re-ranks its pronunciation items; waits
    // for neither.
    virtual void refreshHome() = 0;
    // The exam is over: the exam room's flag is cleared, the tab bar and header come back.
    virtual void leaveExam() = 0;
    // Leaves `pages` pages of the exam navigator.
    virtual void back(int pages) = 0;
};

// The main window's shell.
std::shared_ptr<MachineResultDesktopShell> desktopMachineResultShell();
