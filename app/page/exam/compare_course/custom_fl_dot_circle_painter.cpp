/*
 * Fixes the radius, the accent colour and the label look of the general dot painter for the
 * compare-course chart, leaving the label and the stroke width to the caller.
 */
#include "page/exam/compare_course/custom_fl_dot_circle_painter.h"

#include <utility>

#include "theme/kx_theme.h"

namespace {

DotLabelLook compareCourseDotLabelLook() {
    QColor color = QColor::fromRgba(KXTheme::kBaseTextColor);
    color.setAlphaF(0.75);
    return {color, 12};
}

}  // namespace

namespace compare_course {

CustomFlDotCirclePainter::CustomFlDotCirclePainter(QString label, qreal strokeWidth)
    : dot_(QColor::fromRgba(kStrokeColor), std::move(label), QColor::fromRgba(kStrokeColor),
           kRadius, strokeWidth, true, compareCourseDotLabelLook()) {}

}  // namespace compare_course
