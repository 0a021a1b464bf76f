#pragma once

#include <QWidget>

#include "entity/task_detail_entity.h"

// The teacher-comment popup of the desktop result page: the comment on a white card.
class _UserPopupContent : public QWidget {
    Q_OBJECT
public:
    explicit _UserPopupContent(TaskDetailComment comment, QWidget* parent = nullptr);

    const TaskDetailComment& comment() const { return comment_; }

private:
    TaskDetailComment comment_;
};
