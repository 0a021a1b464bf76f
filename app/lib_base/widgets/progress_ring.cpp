/*
 * Draws a three-quarter arc and advances its start by 30 degrees every 50 ms, so a full turn takes
 * 12 steps or 600 ms. The timer runs between the show and hide events.
 */
#include "lib_base/widgets/progress_ring.h"

#include <QPainter>

namespace {
constexpr int kRingTurnMs = 50;
constexpr int kRingTurnDegrees = 30;
constexpr int kRingArcDegrees = 270;
}  // namespace

ProgressRing::ProgressRing(qreal diameter, qreal strokeWidth, QColor color, QWidget* parent)
    : QWidget(parent), diameter_(diameter), strokeWidth_(strokeWidth), color_(color) {
    setFixedSize(sizeHint());
    turn_.setInterval(kRingTurnMs);
    connect(&turn_, &QTimer::timeout, this, [this] {
        angle_ = (angle_ + kRingTurnDegrees) % 360;
        update();
    });
}

QSize ProgressRing::sizeHint() const {
    return QSizeF(diameter_, diameter_).toSize();
}

void ProgressRing::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(color_, strokeWidth_);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    // The pen is centred on its path, so half the stroke is taken off each side to keep it inside
    // the widget.
    const qreal inset = strokeWidth_ / 2;
    // Arc angles are in sixteenths of a degree and grow counterclockwise; the minus makes the ring
    // turn clockwise.
    painter.drawArc(QRectF(rect()).adjusted(inset, inset, -inset, -inset), -angle_ * 16,
                    kRingArcDegrees * 16);
}

void ProgressRing::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    turn_.start();
}

void ProgressRing::hideEvent(QHideEvent* event) {
    turn_.stop();
    QWidget::hideEvent(event);
}
