#pragma once

#include <functional>
#include <vector>

#include <QFuture>
#include <QWidget>

#include "entity/video_course/video_course_teacher_entity.h"

// One teacher of the choice sheet: picture, name, tag badge and description; the highlighted
// one has the accent border.
class TeacherSheetItem : public QWidget {
    Q_OBJECT
public:
    TeacherSheetItem(int index, const VideoCourseTeacherEntity& teacher, bool highlighted,
                     std::function<void()> onTap, QWidget* parent = nullptr);

    int index() const { return index_; }
    bool isHighlighted() const { return highlighted_; }
    QWidget* tapArea() const { return tap_; }

    // The description as shown: every "/" a line break (U+2028), backslashes removed.
    static QString descriptionLines(const QString& description);

private:
    int index_;
    bool highlighted_;
    QWidget* tap_ = nullptr;
};

// "选择老师": one row per teacher, `index` highlighted, and "确认", which calls `onConfirm`
// with the highlighted row's index and closes the sheet. A tap on a row only moves the
// highlight; closing otherwise calls nothing. Opened on the navigator holding `context`;
// completes when it has closed.
QFuture<void> showCourseTeacherBottomSheet(QWidget* context, int index,
                                           std::function<void(int index)> onConfirm,
                                           std::vector<VideoCourseTeacherEntity> teachers,
                                           qreal height);
