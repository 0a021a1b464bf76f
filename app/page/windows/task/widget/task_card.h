#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <QPointer>
#include <QWidget>

#include "entity/task_detail_entity.h"
#include "page/windows/task/widget/custom_task_button.h"

class CustomText;
class QHBoxLayout;

// What a task card hands back to its page.
struct TaskCardHooks {
    // The whole task's new comment was seen.
    std::function<void()> onClearTaskComment;
    // A sub-item's new comments were seen.
    std::function<void(int64_t subItemId)> onClearSubItemComment;
    // "去完成" of a sub-item.
    std::function<void(const TaskDetailStudentTaskDetailList&)> onOpenExercise;
};

// One sub-item: its title and course line at the left, its exercise button and, when the
// teacher commented, "查看点评" at the right. Clearing its new comments redraws only the cell.
class TaskSubItemCell : public QWidget {
    Q_OBJECT
public:
    TaskSubItemCell(TaskDetailStudentTaskDetailList item, bool expired, TaskCardHooks hooks,
                    QWidget* parent = nullptr);

    CustomText* titleText() const { return title_; }
    CustomText* subTitleText() const { return subTitle_; }
    CustomTaskButton* exerciseButton() const { return exercise_; }
    // None without comments.
    CustomTaskButton* commentButton() const { return comment_; }
    bool hasNewComment() const { return newComment_; }

    // Run when the popup of its newComment button closed.
    void clearNewComment();

private:
    void buildButtons();

    TaskDetailStudentTaskDetailList item_;
    bool expired_;
    TaskCardHooks hooks_;
    bool newComment_;
    QHBoxLayout* buttons_ = nullptr;
    CustomText* title_ = nullptr;
    CustomText* subTitle_ = nullptr;
    QPointer<CustomTaskButton> exercise_;
    QPointer<CustomTaskButton> comment_;
};

// One task: title, time and points, progress, the task's own "查看点评", and its sub-items two
// to a row.
class TaskCard : public QWidget {
    Q_OBJECT
public:
    TaskCard(const TaskDetailEntity& task, TaskCardHooks hooks, QWidget* parent = nullptr);

    CustomText* timeText() const { return time_; }
    CustomText* pointsText() const { return points_; }
    CustomText* progressText() const { return progress_; }
    // None when the task has no comment.
    CustomTaskButton* commentButton() const { return comment_; }
    const std::vector<TaskSubItemCell*>& cells() const { return cells_; }
    // The rows of the sub-item table.
    int rowCount() const { return rows_; }

private:
    QWidget* headline(const TaskDetailEntity& task, const TaskCardHooks& hooks);
    QWidget* subItemTable(const TaskDetailEntity& task, const TaskCardHooks& hooks);

    CustomText* time_ = nullptr;
    CustomText* points_ = nullptr;
    CustomText* progress_ = nullptr;
    CustomTaskButton* comment_ = nullptr;
    std::vector<TaskSubItemCell*> cells_;
    int rows_ = 0;
};
