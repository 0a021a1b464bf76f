/*
 * Paints a row of rounded bars over the widget's width, using level() of the base class to decide
 * how many from the left are white; the rest are translucent black.
 */
#include "widget/progress_bar/micro_meter.h"

#include <cmath>

#include <QPainter>

#include "config/size_extension.h"

namespace {

constexpr qreal kMeterBarWidth = 3;
// Distance between the left edges of neighbouring bars, so a gap of 3 follows a bar of 3.
constexpr qreal kBarPitch = 6;
constexpr qreal kVerticalMargin = 11;

}  // namespace

MicroMeter::MicroMeter(VolumeQuery volume, QWidget* parent, MediaScheduler& scheduler)
    : BaseMicroMeter(std::move(volume), {}, parent, scheduler) {}

int MicroMeter::barCount(qreal width) {
    return int(std::floor(width / SizeExtension::setWidth(kBarPitch)));
}

int MicroMeter::litBars(int bars, double level) {
    if (!std::isfinite(level)) {
        level = 0.1;
    }
    return int(std::round(bars * level));
}

QSize MicroMeter::sizeHint() const {
    return QSizeF(SizeExtension::setWidth(100), SizeExtension::setWidth(100)).toSize();
}

void MicroMeter::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const qreal top = SizeExtension::setWidth(kVerticalMargin);
    const qreal height = std::max<qreal>(0, this->height() - 2 * top);
    const int bars = barCount(width());
    const int lit = litBars(bars, level());
    for (int i = 0; i < bars; ++i) {
        const QRectF bar(i * SizeExtension::setWidth(kBarPitch), top,
                         SizeExtension::setWidth(kMeterBarWidth), height);
        painter.setPen(Qt::NoPen);
        painter.setBrush(i < lit ? QColor(Qt::white) : QColor(0, 0, 0, 51));
        painter.drawRoundedRect(bar, SizeExtension::setWidth(3), SizeExtension::setWidth(3));
    }
}
