#pragma once

#include <QWidget>

#include "page/exam/compare_course/compare_course_table.h"

class ImageItem;

// A course's card in the catalogue: the picture beside the title, the teaser and the "#" tag
// chip. A tap opens the course through the catalogue's provider.
class CourseItem : public QWidget {
    Q_OBJECT
public:
    explicit CourseItem(CompareCourseRecord course, QWidget* parent = nullptr);

    const CompareCourseRecord& course() const { return course_; }
    ImageItem* picture() const { return picture_; }
    // The guarded area that takes the card's taps.
    QWidget* tapArea() const { return tapArea_; }

private:
    QWidget* buildCard();

    CompareCourseRecord course_;
    ImageItem* picture_ = nullptr;
    QWidget* tapArea_ = nullptr;
};
