/*
 * Paints scores as a filled polygon over a web of rings and spokes, with a label and a figure at
 * the end of each axis. The number of scores sets the number of axes, and `axisPoint` places
 * rings, spokes, scores and texts alike, so they line up. The widget keeps a `RadarChartPainter`
 * by value; `setScores` swaps in a new one and requests a repaint when the scores differ.
 */
#include "page/windows/mine/widget/custom_radar_chart.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include <QPainter>
#include <QPolygonF>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "generated/json/base/dart_number.h"
#include "theme/kx_theme.h"

using SizeExtension::setWidth;
using SizeExtension::setWidthPx;

namespace {

constexpr QRgb kRadarLineColor = 0xFFE1E4E6;
constexpr QRgb kRadarScoreColor = 0xFF2BC5D6;
constexpr QRgb kRadarOrange = 0xFFFFA501;
constexpr QRgb kRadarRed = 0xFFFF5259;
// Unscaled distances of the texts from the outer ring and from their anchor.
constexpr qreal kRadarTextDistance = 20;
constexpr qreal kRadarTextOffset = 8;

QColor radarColorAt(QRgb rgb, qreal opacity) {
    QColor color = QColor::fromRgba(rgb);
    color.setAlphaF(opacity);
    return color;
}

// A centred paragraph 80 wide whose middle sits `drop` below the anchor.
void radarDrawCentred(QPainter& painter, const QString& text, QPointF anchor, int weight,
                      const QColor& color, qreal drop) {
    painter.save();
    painter.setFont(font_config::font(QString(), setWidth(11), weight));
    painter.setPen(color);
    const qreal width = setWidth(80);
    // The rectangle of height 0 fixes the wrapping width and lets the call report the height the
    // text needs. The font has to be set on the painter first, or the measure would be for another
    // size.
    const QRectF bounds =
        painter.boundingRect(QRectF(0, 0, width, 0), Qt::AlignHCenter | Qt::TextWordWrap, text);
    const QRectF box(anchor.x() - width / 2, anchor.y() - bounds.height() / 2 + drop, width,
                     bounds.height());
    painter.drawText(box, Qt::AlignHCenter | Qt::TextWordWrap, text);
    painter.restore();
}

}  // namespace

RadarChartPainter::RadarChartPainter(RadarScores scores, QStringList labels, double maxValue)
    : scores_(std::move(scores)), labels_(std::move(labels)), maxValue_(maxValue) {}

qreal RadarChartPainter::radius(const QSizeF& size) {
    // Takes 60% of half the shorter side, leaving the rest for the texts: a 300 by 210 area gives
    // 105 * 0.6 = 63.
    return std::min(size.width(), size.height()) / 2 * 0.6;
}

QPointF RadarChartPainter::axisPoint(QPointF center, qreal distance, int index, int count) {
    // The quarter turn taken off puts index 0 straight up, and as y grows downwards later indices
    // run clockwise. With five axes, index 1 lies at 72 - 90 = -18 degrees, to the upper right.
    const qreal angle = 2 * std::numbers::pi * index / count - std::numbers::pi / 2;
    return {center.x() + distance * std::cos(angle), center.y() + distance * std::sin(angle)};
}

QPointF RadarChartPainter::scorePoint(QPointF center, qreal radius, int index) const {
    // The clamp keeps the polygon within the web: a score above `maxValue_` lands on the outer
    // ring, a negative one in the centre.
    const double share = std::clamp((*scores_)[index] / maxValue_, 0.0, 1.0);
    return axisPoint(center, radius * share, index, static_cast<int>(scores_->size()));
}

QString RadarChartPainter::scoreText(double score) {
    return score == 0 ? QStringLiteral("-") : dart::doubleToString(score);
}

QColor RadarChartPainter::scoreColor(const QString& text) {
    // Works from the displayed text, so the "-" of a zero score fails to parse, counts as 0 and
    // gets the base colour instead of red. Otherwise 59.9 is red, 60 orange and 80 the base
    // colour.
    const double value = dart::tryParseDouble(text).value_or(0);
    if (value == 0 || value >= 80) {
        return QColor::fromRgba(KXTheme::kBaseTextColor);
    }
    return QColor::fromRgba(value >= 60 ? kRadarOrange : kRadarRed);
}

bool RadarChartPainter::shouldRepaint(const RadarChartPainter& oldPainter) const {
    // Labels and `maxValue_` are not compared, so a change in those alone asks for no repaint.
    return oldPainter.scores_ != scores_;
}

void RadarChartPainter::paint(QPainter& painter, const QSizeF& size) const {
    const int count = static_cast<int>(scores_->size());
    if (count == 0) {
        return;
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    const QPointF center(size.width() / 2, size.height() / 2);
    const qreal outer = radius(size);
    painter.setBrush(Qt::NoBrush);
    for (int ring = 1; ring <= kRings; ++ring) {
        QPolygonF polygon;
        for (int i = 0; i < count; ++i) {
            polygon << axisPoint(center, outer * ring / kRings, i, count);
        }
        // The outermost ring is fully opaque and twice as wide, marking the edge of the scale.
        const bool outermost = ring == kRings;
        painter.setPen(QPen(radarColorAt(kRadarLineColor, outermost ? 1.0 : 0.8),
                            setWidth(outermost ? 2 : 1)));
        painter.drawPolygon(polygon);
    }
    // A pen of width 0 is cosmetic in Qt: it stays one pixel wide under any scaling.
    painter.setPen(QPen(radarColorAt(kRadarLineColor, 0.8), 0));
    for (int i = 0; i < count; ++i) {
        painter.drawLine(center, axisPoint(center, outer, i, count));
    }
    QPolygonF scores;
    for (int i = 0; i < count; ++i) {
        scores << scorePoint(center, outer, i);
    }
    // Fill and outline are separate passes, so the opaque outline lies over the translucent fill.
    painter.setPen(Qt::NoPen);
    painter.setBrush(radarColorAt(kRadarScoreColor, 0.8));
    painter.drawPolygon(scores);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor::fromRgba(kRadarScoreColor), setWidth(2)));
    painter.drawPolygon(scores);
    for (int i = 0; i < count; ++i) {
        // Both texts hang on one anchor 20 beyond the outer ring, the label shifted 8 up and the
        // score 8 down. `value(i)` yields an empty label when there are more scores than labels.
        const QPointF anchor = axisPoint(center, outer + kRadarTextDistance, i, count);
        drawLabel(painter, labels_.value(i), anchor - QPointF(0, kRadarTextOffset));
        drawScore(painter, scoreText((*scores_)[i]), anchor + QPointF(0, kRadarTextOffset));
    }
    painter.restore();
}

void RadarChartPainter::drawLabel(QPainter& painter, const QString& text, QPointF anchor) const {
    radarDrawCentred(painter, text, anchor, font_config::kNormalWeight,
                     QColor::fromRgba(KXTheme::kBaseTextColor), 0);
}

void RadarChartPainter::drawScore(QPainter& painter, const QString& text, QPointF anchor) const {
    radarDrawCentred(painter, text, anchor, font_config::kBoldWeight, scoreColor(text), 2);
}

const QStringList& CustomRadarChart::labels() {
    // The order matters: label i is drawn on the axis of score i.
    static const QStringList names{QStringLiteral("平翘舌"), QStringLiteral("nl/hf"),
                                   QStringLiteral("其他"), QStringLiteral("jqx"),
                                   QStringLiteral("前后鼻音")};
    return names;
}

CustomRadarChart::CustomRadarChart(RadarScores scores, QWidget* parent)
    : QWidget(parent), painter_(std::move(scores), labels()) {
    setFixedSize(setWidthPx(300), setWidthPx(210));
}

void CustomRadarChart::setScores(RadarScores scores) {
    RadarChartPainter next(std::move(scores), labels());
    // Compared before the move below replaces the old painter, which is still needed for the
    // check.
    const bool repaint = next.shouldRepaint(painter_);
    painter_ = std::move(next);
    if (repaint) {
        update();
    }
}

void CustomRadarChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter_.paint(painter, size());
}
