/*
 * Paints three kinds of horizontal dashed separator. Two of them get their dashes as line segments
 * with a fixed step and stroke them through a shared helper. The third works out a whole number of
 * dashes, spreads them from edge to edge and fills them as rectangles. Positions are recomputed
 * from the current width at each paint, so no resize handling is needed.
 */
#include "widget/dashed_line.h"

#include <QPainter>
#include <cmath>

namespace {

void paintDashes(QWidget& widget, const std::vector<QLineF>& dashes, QRgb color, qreal width) {
    QPainter painter(&widget);
    QPen pen(QColor::fromRgba(color), width);
    // Flat caps keep a dash at its exact length; square ones would add half the pen width at both
    // ends.
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    for (const QLineF& dash : dashes) {
        painter.drawLine(dash);
    }
}

}  // namespace

std::vector<QLineF> dashedLineSegments(qreal width, qreal y, qreal dash, qreal step,
                                       bool cutAtEnd) {
    std::vector<QLineF> dashes;
    // The step must be above zero for the loop to end. Width 15 with dash 6 and step 12 gives 0 to
    // 6 and 12 to 15 when cut, or 12 to 18 when not.
    for (qreal x = 0; x < width; x += step) {
        const qreal end = cutAtEnd ? std::min(x + dash, width) : x + dash;
        dashes.emplace_back(x, y, end, y);
    }
    return dashes;
}

DashedLine::DashedLine(qreal thickness, QWidget* parent) : QWidget(parent), thickness_(thickness) {
    // A thickness that rounds to 0 still gets a strip 1 high; the pen keeps the unrounded value.
    setFixedHeight(std::max(1, qRound(thickness)));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void DashedLine::paintEvent(QPaintEvent*) {
    paintDashes(*this, dashedLineSegments(width(), height() / 2.0, 6, 12, true), kColor,
                thickness_);
}

TrainResultDashedLine::TrainResultDashedLine(QWidget* parent) : QWidget(parent) {
    setFixedHeight(1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void TrainResultDashedLine::paintEvent(QPaintEvent*) {
    // The stroke is centred on the top edge, so half of it shows.
    paintDashes(*this, dashedLineSegments(width(), 0, 4, 8, false), kColor, 1);
}

DashLine::DashLine(QWidget* parent) : QWidget(parent) {
    setFixedHeight(1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

std::vector<qreal> DashLine::dashLefts(qreal width) {
    constexpr qreal kDash = 4;
    const int count = static_cast<int>(std::floor(width / 8));
    std::vector<qreal> lefts;
    // A single dash is handled apart because the gap formula divides by count - 1. Widths below 8
    // give no dash.
    if (count == 1) {
        lefts.push_back(0);
    } else if (count > 1) {
        // For width 30 there are 3 dashes, the gap is (30 - 12) / 2 = 9 and the lefts are 0, 13
        // and 26, so the last dash ends at 30.
        const qreal gap = (width - count * kDash) / (count - 1);
        for (int i = 0; i < count; ++i) {
            lefts.push_back(i * (kDash + gap));
        }
    }
    return lefts;
}

void DashLine::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    for (const qreal left : dashLefts(width())) {
        // The dash width here must stay equal to kDash in dashLefts, or the last dash misses the
        // right edge.
        painter.fillRect(QRectF(left, 0, 4, 1), QColor::fromRgba(kColor));
    }
}
