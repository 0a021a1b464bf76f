#include "page/windows/task/task_exercise_opener.h"

#include <QWidget>

QCoro::Task<void> TaskExerciseOpener::open(TaskDetailStudentTaskDetailList item, QString taskId,
                                           QPointer<QWidget> page) {
    (void)item;
    (void)taskId;
    (void)page;
    co_return;
}
