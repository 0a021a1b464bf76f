/*
 * Paints a dark rounded column and, inside its margins, as many cells from the bottom up as
 * level() of the base class lights. Unlit cells are not drawn, so the background shows there.
 */
#include "widget/progress_bar/vertical_micro_meter.h"

#include <cmath>

#include <QLinearGradient>
#include <QPainter>

#include "config/size_extension.h"

namespace {

constexpr qreal kCellPitch = 7;
constexpr qreal kCellHeight = 5;
const QColor kBackground = QColor::fromRgba(0xFF203D40);

}  // namespace

// The height comes before the width here, while QSizeF takes the width first.
VerticalMicroMeter::VerticalMicroMeter(VolumeQuery volume, qreal height, qreal width,
                                       std::function<void(double)> onLevel, QWidget* parent,
                                       MediaScheduler& scheduler)
    : BaseMicroMeter(std::move(volume), std::move(onLevel), parent, scheduler),
      size_(width, height) {}

int VerticalMicroMeter::cellCount(qreal innerHeight) {
    return int(std::floor(innerHeight / kCellPitch));
}

int VerticalMicroMeter::litCells(int cells, double level) {
    // Halves round up: 10 cells at 0.25 give 2.5, so 3 are lit.
    return int(std::round(cells * level));
}

QSize VerticalMicroMeter::sizeHint() const {
    return size_.toSize();
}

void VerticalMicroMeter::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(kBackground);
    painter.drawRoundedRect(rect(), SizeExtension::setWidth(2), SizeExtension::setWidth(2));
    const QRectF inner =
        QRectF(rect()).adjusted(1, SizeExtension::setWidth(3), -1, -SizeExtension::setWidth(3));
    const int cells = cellCount(inner.height());
    const int lit = litCells(cells, level());
    // The gradient spans the whole inner height rather than one cell, so a cell's colour depends
    // on its place: red at the top, dark green at the bottom.
    QLinearGradient gradient(inner.topLeft(), inner.bottomLeft());
    const QList<QRgb> colors{0xFFFF4A4A, 0xFFF3F200, 0xFF00EA0D, 0xFF00E019, 0xFF008F3C};
    for (int i = 0; i < colors.size(); ++i) {
        gradient.setColorAt(qreal(i) / (colors.size() - 1), QColor::fromRgba(colors[i]));
    }
    painter.setBrush(gradient);
    // The second test stops a level above 1 from drawing past the top.
    for (int i = 0; i < lit && i < cells; ++i) {
        // Adding 2, pitch less cell height, sets the first cell right on the bottom edge: its top
        // is 5 above it. The next top is 12 above, leaving a gap of 2.
        const qreal top = inner.bottom() - kCellPitch * (i + 1) + 2;
        painter.drawRoundedRect(QRectF(inner.left(), top, SizeExtension::setWidth(20), kCellHeight),
                                1, 1);
    }
}
