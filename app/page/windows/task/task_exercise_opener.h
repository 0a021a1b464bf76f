#pragma once

#include <chrono>
#include <vector>

#include <QCoroTask>
#include <QPointer>
#include <QString>

#include "entity/select_single_content.h"
#include "entity/task_detail_entity.h"

class QWidget;
struct ShellServices;

// Opens the exercise that a teacher task's sub-item names, already bound to the task, so that
// its result counts for the sub-item.
class TaskExerciseOpener {
public:
    struct Limits {
        // The course of an exam item must answer within this.
        std::chrono::milliseconds course{15000};
        // The text of a character or word test must be parsed within this.
        std::chrono::milliseconds parse{10000};
    };

    // The exercises open over `services`.
    TaskExerciseOpener(const ShellServices& services, Limits limits)
        : services_(services), limits_(limits) {}

    // `taskId` is the task's own id; `page` is the task page, and steps that end after it is gone
    // open nothing. A sub-item already reached opens nothing.
    QCoro::Task<void> open(TaskDetailStudentTaskDetailList item, QString taskId,
                           QPointer<QWidget> page);

    // The initial and the final of `syllable` that the single training offers, each only when
    // it is an entry of its table as written; none for an empty syllable.
    static std::vector<SelectSingleContent> buildSingleSelectList(const QString& syllable);

private:
    const ShellServices& services_;
    Limits limits_;
};
