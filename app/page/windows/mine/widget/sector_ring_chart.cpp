/*
 * Draws a ring of coloured sectors and can move from one set of sections to another. Painting
 * takes the blended sections from shownSections(), turns them into angles with ringChartSweeps()
 * and fills one path per sweep. Values are blended before the angles are worked out, so the
 * sectors still close the full circle during a transition.
 */
#include "page/windows/mine/widget/sector_ring_chart.h"

#include <algorithm>
#include <utility>

#include <QPainter>
#include <QPainterPath>

#include "widget/chart/chart_transition.h"

// Values 1, 0 and 3 total 4 and give two sweeps: section 0 from 0 over 90 degrees, and section 2
// from 90 over 270. Each sweep carries its section index because skipped sections make the
// positions differ.
std::vector<RingChartSweep> ringChartSweeps(const std::vector<RingChartSection>& sections) {
    double total = 0;
    for (const RingChartSection& section : sections) {
        // A negative value counts as 0; otherwise it would shrink the total and push the spans
        // past 360 degrees.
        total += std::max(0.0, section.value);
    }
    std::vector<RingChartSweep> sweeps;
    // Covers an empty list too and keeps the division below from dividing by zero; the chart then
    // paints nothing.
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
    : QWidget(parent),
      sections_(std::move(sections)),
      centerSpaceRadius_(centerSpaceRadius),
      transition_(new ChartTransition(this)) {}

void SectorRingChart::transitionFrom(const SectorRingChart& previous) {
    // Copies the sections, so `previous` may be deleted after this call. If it is itself in
    // mid-transition, its halfway state becomes the starting point and nothing jumps.
    from_ = previous.shownSections();
    transition_->start();
}

std::vector<RingChartSection> SectorRingChart::shownSections() const {
    const qreal share = transition_->progress();
    if (share >= 1) {
        return sections_;
    }
    std::vector<RingChartSection> shown;
    for (std::size_t i = 0; i < std::max(from_.size(), sections_.size()); ++i) {
        // A section missing on one side borrows the other side's colour with value and radius 0.
        // Colours are not blended: the target's colour applies from the first frame.
        const RingChartSection to =
            i < sections_.size() ? sections_[i] : RingChartSection{0, from_[i].color, 0};
        const RingChartSection from =
            i < from_.size() ? from_[i] : RingChartSection{0, to.color, 0};
        shown.push_back({chartLerp(from.value, to.value, share), to.color,
                         chartLerp(from.radius, to.radius, share)});
    }
    return shown;
}

// Measures the target sections, not the blended ones, so the result stays the same during a
// transition. Without sections it is the hole's radius.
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
    const std::vector<RingChartSection> shown = shownSections();
    for (const RingChartSweep& sweep : ringChartSweeps(shown)) {
        const RingChartSection& section = shown[sweep.section];
        const qreal outer = centerSpaceRadius_ + section.radius;
        const QRectF bounds(center.x() - outer, center.y() - outer, 2 * outer, 2 * outer);
        // Qt counts degrees counter-clockwise from 3 o'clock.
        const qreal qtStart = 90 - sweep.startDegrees;
        QPainterPath path;
        path.arcMoveTo(bounds, qtStart);
        // The span is negated because positive angles run counter-clockwise in Qt: a sweep from 90
        // over 180 degrees starts at Qt angle 0 and ends at -180.
        path.arcTo(bounds, qtStart, -sweep.spanDegrees);
        // Runs back along the hole in the opposite direction. arcTo draws the straight edge
        // leading to it, and closing the path draws the other.
        path.arcTo(hole, qtStart - sweep.spanDegrees, sweep.spanDegrees);
        path.closeSubpath();
        painter.fillPath(path, section.color);
    }
}
