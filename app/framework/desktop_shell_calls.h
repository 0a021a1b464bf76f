#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include <QCoroTask>
#include <QString>

#include "generated/json/base/json_value.h"

struct AiPaper;
struct TaskDetailComment;
class DelayScheduler;
class QWidget;

// The test kinds a finished paper is awarded for.
enum class PointTestKind {
    machineExam = 0,
    normalCourse = 1,
    compareCourse = 2,
    tongueTwister = 3,
};

// What the feature pages ask of the desktop main window, its practice tab, personal centre and
// task tab, which they must not include. The composition root installs each entry; until it does,
// an entry does nothing or answers nothing.
struct DesktopShellCalls {
    using TaskAnswer = QCoro::Task<std::optional<JsonValue>>;

    // The main window's tab bar hidden while a test runs, and shown again.
    std::function<void(bool hide)> hindTab = [](bool) {};
    std::function<void()> hideDesktopHeaderForMachineExam = [] {};
    std::function<void(bool shown)> showDesktopSideBar = [](bool) {};
    // Whether a desktop test runs (the practice tab's flag), and its change.
    std::function<bool()> isExamTesting = [] { return false; };
    std::function<void(bool testing)> setExamTesting = [](bool) {};
    // The retry of failed uploads, then the exam list again when a mock exam went up.
    std::function<QCoro::Task<void>()> retryFailedMachinePapersAndRefresh =
        []() -> QCoro::Task<void> { co_return; };

    // The award of a finished paper, when it earns one, and the award's dialog; `onClosed`
    // runs when the dialog closes, however it is closed.
    std::function<void(const AiPaper& paper, PointTestKind kind)> addPointShow =
        [](const AiPaper&, PointTestKind) {};
    std::function<void(int points, const QString& text, std::function<void()> onClosed)>
        showPointDialog = [](int, const QString&, std::function<void()>) {};

    // The exam home's totals loaded again, then its pronunciation items re-ranked; waits for
    // neither.
    std::function<void()> refreshExamHome = [] {};

    // The personal centre's basic-test records and tone averages loaded again.
    std::function<void()> refreshBasicTestRecords = [] {};
    std::function<void()> refreshToneAverages = [] {};

    // The teacher tasks loaded again; how far a task has come after a test; the teacher's
    // comment on a record (`recordType` 1: a score); the task tab shown.
    std::function<void()> refreshTasks = [] {};
    std::function<TaskAnswer(int64_t taskId, int progressRate, double score)>
        taskCompletionReminder = [](int64_t, int, double) -> TaskAnswer { co_return std::nullopt; };
    std::function<TaskAnswer(QString id, int recordType)> taskSingleComment =
        [](QString, int) -> TaskAnswer { co_return std::nullopt; };
    std::function<void()> showMainTaskTab = [] {};
    // A teacher's comment as its popup shows it; `beforePlay` runs each time the learner starts
    // the voice comment. Until installed, none.
    std::function<QWidget*(const TaskDetailComment& comment, std::function<void()> beforePlay)>
        commentPopupContent =
            [](const TaskDetailComment&, std::function<void()>) -> QWidget* { return nullptr; };
    // The back action of a result reached from a teacher's task: `page`'s navigator down to its
    // first page, then `showTaskTab`.
    std::function<void(QWidget* page, std::function<void()> showTaskTab, DelayScheduler& delays)>
        backToTaskTab = [](QWidget*, std::function<void()>, DelayScheduler&) {};
};

// The calls of the running application.
DesktopShellCalls& desktopShellCalls();
