#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <nlohmann/json.hpp>

#include "entity/task_detail_entity.h"

class TaskSet;

// What a "查看点评" button knows of the comments behind it.
struct TaskCommentRequest {
    bool isNewComment = false;
    // 0 the whole task's comment, else the sub-item's type.
    int64_t commentType = 0;
    int64_t commentNum = 0;
    int64_t studentTaskDetailId = 0;
    QString taskId;
    // Run when the popup of a button with new comments closes.
    std::function<void()> onClearNewComment;
};

// Shows the teacher's comments of a task or a sub-item: one comment in a popup anchored to the
// button, several as the page of the sub-item's records.
class TaskCommentFlow {
public:
    // The kind of record a sub-item's comments hang on: 1 "score", 2 "wordsScore", 3 "bcscore".
    static int recordTypeOf(int64_t commentType);
    // The id field of a record of that kind.
    static const char* recordIdKey(int recordType);

    // Asks for the comment or the records; a failed request shows nothing. Steps after the
    // button is gone show nothing either. The popup's voice comment plays in `tasks`.
    static QCoro::Task<void> open(TaskSet& tasks, QPointer<QWidget> anchor,
                                  TaskCommentRequest request);

    // The comment card popup, 222 left of and 32 below the anchor's corner (scaled), following
    // it; `onClose` runs when a tap outside closes it.
    static void showPopup(TaskSet& tasks, QWidget* anchor, const TaskDetailComment& comment,
                          std::function<void()> onClose);

private:
    static QCoro::Task<void> showSingleComment(TaskSet& tasks, QPointer<QWidget> anchor, QString id,
                                               int recordType, std::function<void()> onClose);
};
