#pragma once

#include <cstdint>

#include <QString>

#include "entity/task_detail_entity.h"
#include "page/windows/task/widget/custom_task_button.h"

// What a task card writes about a task and its sub-items.
class TaskSubItemTexts {
public:
    // The kind of exercise a sub-type names; "未知任务" for any other.
    static QString _getSubTypeText(int64_t subType);
    // The cell's first line: the kind, the course item for an exam item, and the target; a
    // video course shows only its title.
    static QString _getTaskTitle(const TaskDetailStudentTaskDetailList& item);
    // The part after the last ASCII colon, else the whole text.
    static QString removePrefix(const QString& text);
    // The part before the first ASCII colon, else the whole text.
    static QString removeSubTitle(const QString& text);
    // The sub-item's title as text; empty when the server sent none.
    static QString detailTitle(const TaskDetailStudentTaskDetailList& item);

    struct ExerciseButton {
        QString text;
        ButtonType type;
    };
    // "已完成" once the target count is reached, else "已逾期" on an overdue task, else "去完成",
    // the one that can be started.
    static ExerciseButton exerciseButton(const TaskDetailStudentTaskDetailList& item, bool expired);

    // The share of done sub-items (0 to 1) and its whole percentage, cut; a task without
    // sub-items has done nothing.
    static double progressShare(const TaskDetailEntity& task);
    static int progressPercent(const TaskDetailEntity& task);

    // "至" + the end date ("yy年M月d日") + "截止".
    static QString endTimeText(const TaskDetailEntity& task);
};
