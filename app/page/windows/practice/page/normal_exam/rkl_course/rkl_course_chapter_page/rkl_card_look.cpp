/*
 * Builds a new card decoration on each call; the corner radius is scaled through setWidth, while
 * the border width stays a plain 1.
 */
#include "page/windows/practice/page/normal_exam/rkl_course/rkl_course_chapter_page/rkl_card_look.h"

#include "config/size_extension.h"

BoxDecoration rklCardLook() {
    BoxDecoration look;
    look.color = Qt::white;
    look.borderColor = QColor::fromRgba(0xFFE1E4E6);
    look.borderWidth = 1;
    look.borderRadius = BorderRadius::circular(SizeExtension::setWidth(6));
    return look;
}
