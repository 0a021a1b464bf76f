#pragma once

#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QVariantList>

#include "widget/chart/custom_fl_dot_circle_painter.h"

class QPainter;

namespace compare_course {

// The dot of the compare-course chart: always 3 fixed pixels in the accent colour, with its
// label in the dark text colour at 75 % opacity, 12 fixed pixels. The result charts use the
// general painter of the same name.
class CustomFlDotCirclePainter {
public:
    static constexpr qreal kRadius = 3;
    static constexpr QRgb kStrokeColor = 0xFF2BC5D6;

    explicit CustomFlDotCirclePainter(QString label, qreal strokeWidth = 1);

    QSizeF getSize() const { return QSizeF(kRadius * 2, kRadius * 2); }
    void draw(QPainter& painter, QPointF center) const { dot_.draw(painter, center); }
    // White, 3, the accent, the stroke width, the label, 0, the accent and 0.
    QVariantList props() const { return dot_.props(); }
    bool operator==(const CustomFlDotCirclePainter& other) const {
        return props() == other.props();
    }

    qreal strokeWidth() const { return dot_.strokeWidth(); }
    const QString& label() const { return dot_.label(); }
    const DotLabelLook& labelLook() const { return dot_.labelLook(); }

private:
    ::CustomFlDotCirclePainter dot_;
};

}  // namespace compare_course
