#pragma once

#include <functional>

#include <QWidget>

#include "new/model/course_list_model.h"

// "更换试题": one course chapter's contents; a tap on one closes the dialog and reports it.
class DialogCourseAllContent : public QWidget {
    Q_OBJECT
public:
    DialogCourseAllContent(CourseListDataChapters chapter,
                           std::function<void(const CourseListDataChaptersContents&)> onSelected,
                           QWidget* parent = nullptr);

    // The chapter's lesson list, none until the courses installed theirs.
    QWidget* contentList() const { return list_; }

private:
    QWidget* list_ = nullptr;
};
