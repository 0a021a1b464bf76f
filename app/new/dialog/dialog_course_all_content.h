#pragma once

#include <functional>

#include <QWidget>

#include "new/model/course_list_model.h"

class CourseContentWidget;

// "更换试题": one course chapter's contents; a tap on one closes the dialog and reports it.
class DialogCourseAllContent : public QWidget {
    Q_OBJECT
public:
    DialogCourseAllContent(CourseListDataChapters chapter,
                           std::function<void(const CourseListDataChaptersContents&)> onSelected,
                           QWidget* parent = nullptr);

    CourseContentWidget* contentList() const { return list_; }

private:
    CourseContentWidget* list_;
};
