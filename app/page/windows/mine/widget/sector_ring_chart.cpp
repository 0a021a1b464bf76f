#include "page/windows/mine/widget/sector_ring_chart.h"

#include <algorithm>
#include <utility>

#include <QPainter>
#include <QPainterPath>

std::vector<RingChartSweep> ringChartSweeps(const std::vector<RingChartSection>& sections) {
    double total = 0;
    for (const RingChartSection& section : sections) {
        total += std::max(0.0, section.value);
    }
    std::vector<RingChartSweep> sweeps;
    if (total <= 0) {
        return sweeps;
    }
    qreal start = 0;
    for (int i = 0; i < static_cast<int>(sections.size()); ++i) {
        if (sections[i].value <= 0) {
            continue;
        }
        const qreal span = 360.0 * sections[i].value / total;
        sweeps.push_back({i, start, span});
        start += span;
    }
    return sweeps;
}

SectorRingChart::SectorRingChart(std::vector<RingChartSection> sections, qreal centerSpaceRadius,
                                 QWidget* parent)
    : QWidget(parent), sections_(std::move(sections)), centerSpaceRadius_(centerSpaceRadius) {}

qreal SectorRingChart::outerRadius() const {
    qreal thickest = 0;
    for (const RingChartSection& section : sections_) {
        thickest = std::max(thickest, section.radius);
    }
    return centerSpaceRadius_ + thickest;
}

void SectorRingChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const QPointF center = QRectF(rect()).center();
    const QRectF hole(center.x() - centerSpaceRadius_, center.y() - centerSpaceRadius_,
                      2 * centerSpaceRadius_, 2 * centerSpaceRadius_);
    for (const RingChartSweep& sweep : ringChartSweeps(sections_)) {
        const RingChartSection& section = sections_[sweep.section];
        const qreal outer = centerSpaceRadius_ + section.radius;
        const QRectF bounds(center.x() - outer, center.y() - outer, 2 * outer, 2 * outer);
        // Qt counts degrees counter-clockwise from 3 o'clock.
        const qreal qtStart = 90 - sweep.startDegrees;
        QPainterPath path;
        path.arcMoveTo(bounds, qtStart);
        path.arcTo(bounds, qtStart, -sweep.spanDegrees);
        path.arcTo(hole, qtStart - sweep.spanDegrees, sweep.spanDegrees);
        path.closeSubpath();
        painter.fillPath(path, section.color);
    }
}
