#pragma once

#include <functional>
#include <vector>

#include <QList>
#include <QPointer>
#include <QWidget>

#include "new/pages/study/course/course_detail/course_detail_state.h"

class CustomText;
class DecoratedBox;
class ImageItem;

namespace course_detail_widgets {

// A text of the course page in the shared style of `weight` and `size`.
CustomText* label(const QString& text, qreal size, QRgb color, int weight = 400, bool wrap = false);
// A text on a rounded ground.
QWidget* pill(const QString& text, qreal size, QRgb color, QRgb ground);

// A chapter's header: its name, "共" n "课时" and the fold arrow, turned while folded.
QWidget* chapterHeader(const GetCourseWithRegionDataCourseChapterList& chapter, bool expanded);

// One content of the chapter list: its running number and name, the task badge, its size and
// duration, and "学习中" beside the selected one.
QWidget* chapterItem(const CourseDetailContent& content, int number, bool selected);

// The task badge's text: "任务待完成·看" n "遍", "任务已完成", or empty for no task.
QString taskBadgeText(const CourseDetailContent& content);

}  // namespace course_detail_widgets

// The teachers of a course in cards of equal width; the selected one outlined in teal with a
// check mark. A tap on a card tells `onTap` its index.
class CourseTeacherRow : public QWidget {
    Q_OBJECT
public:
    CourseTeacherRow(const std::vector<GetCourseWithRegionDataCourseTeacher>& teachers,
                     int selected, std::function<void(int)> onTap, QWidget* parent = nullptr);

    void setSelected(int index);
    int selected() const { return selected_; }
    QWidget* card(int index) const;

    // The description as the card shows it: every run of line breaks becomes "，".
    static QString descriptionText(const QString& description);

private:
    QList<QPointer<DecoratedBox>> cards_;
    QList<QPointer<ImageItem>> checks_;
    int selected_ = -1;
};
