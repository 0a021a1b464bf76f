/*
 * Runs a looping animation between 0 and 2 and repaints on each value change, lighting the square
 * whose index is the rounded value.
 */
#include "page/exam/machine_exam/machine_test/widget/loading_widget.h"

#include <QPainter>

namespace {

constexpr QRgb kDotsUnlit = 0xFF12A1B3;
constexpr qreal kDotsSpacing = 2;
constexpr qreal kDotsRadius = 2;

}  // namespace

ThreeDotsLoading::ThreeDotsLoading(QWidget* parent) : QWidget(parent) {
    // One cycle is two and a half steps; the position, rounded, runs 0, 1, 1, 2.
    animation_.setDuration(kStepMs * 5 / 2);
    animation_.setStartValue(0.0);
    animation_.setEndValue(2.0);
    animation_.setLoopCount(-1);
    connect(&animation_, &QVariantAnimation::valueChanged, this, [this] { update(); });
    animation_.start();
}

// The value climbs evenly over 500 ms and rounds to 0 below 0.5, to 1 below 1.5 and to 2 from
// there on, so the squares are lit for about 125, 250 and 125 ms.
int ThreeDotsLoading::litDot() const {
    return qRound(animation_.currentValue().toDouble());
}

QSize ThreeDotsLoading::sizeHint() const {
    const qreal cell = kDotSize + 2 * kDotsSpacing;
    return {qCeil(3 * cell), qCeil(cell)};
}

void ThreeDotsLoading::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const qreal cell = kDotSize + 2 * kDotsSpacing;
    // A cell is a square with 2 px on either side; the offsets centre the row of three cells in
    // the widget.
    const qreal top = (height() - cell) / 2 + kDotsSpacing;
    const qreal left = (width() - 3 * cell) / 2 + kDotsSpacing;
    const int lit = litDot();
    for (int dot = 0; dot < 3; ++dot) {
        painter.setBrush(dot == lit ? QColor(Qt::white) : QColor::fromRgba(kDotsUnlit));
        painter.drawRoundedRect(QRectF(left + dot * cell, top, kDotSize, kDotSize), kDotsRadius,
                                kDotsRadius);
    }
}
