/*
 * Draws a list of scores as a smoothed, filled curve over a labelled grid, with a tooltip for the
 * touched point. The constructor turns the entries round once, so an entry's index serves as its x
 * value; `spots` gives chart values and `spotPosition` maps them to widget pixels for both
 * painting and hit testing. While a transition runs, the line is drawn from `shownSpots`, whereas
 * touch and tooltip work with the final `spots`. Mouse events change just the touched index, and
 * painting reads it.
 */
#include "page/windows/mine/widget/custom_line_chart.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <QDateTime>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "page/exam/machine_exam/machine_result/machine_result_score_chart.h"
#include "theme/kx_theme.h"
#include "widget/chart/chart_transition.h"

using SizeExtension::setWidth;
using SizeExtension::setWidthPx;

namespace {

constexpr QRgb kLineChartAccent = 0xFF2BC5D6;
constexpr QRgb kLineChartGridColor = 0xFFF0F3F5;
constexpr int kLineChartStep = 20;
// Width of the strip left of the plot that holds the axis titles; `plotRect` starts the plot where
// it ends.
constexpr qreal kLineChartTitleRoom = 30;  // unscaled, like the touch reach
constexpr qreal kLineChartTouchReach = 10;
constexpr qreal kLineChartSingleX = 5;
constexpr qreal kLineChartSingleMaxX = 10;
constexpr qreal kLineChartSmoothness = 0.35;

QColor lineChartAccent(qreal opacity) {
    QColor color = QColor::fromRgba(kLineChartAccent);
    color.setAlphaF(opacity);
    return color;
}

// "2024-05-01 14:30", "2024-05-01T14:30:00" or a date alone, in local time; empty when unreadable.
QString lineChartDate(const QString& timeStamp) {
    // The ISO parser gets a T in place of the first blank, so "2024-05-01 14:30" is read as
    // "2024-05-01T14:30". A date alone parses as midnight and comes out as "2024-05-01 00:00".
    QString iso = timeStamp.trimmed();
    const qsizetype blank = iso.indexOf(QLatin1Char(' '));
    if (blank >= 0) {
        iso[blank] = QLatin1Char('T');
    }
    const QDateTime parsed = QDateTime::fromString(iso, Qt::ISODate);
    return parsed.isValid() ? parsed.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm"))
                            : QString();
}

}  // namespace

CustomLineChart::CustomLineChart(QList<QVariantMap> entries, QWidget* parent)
    : QWidget(parent), transition_(new ChartTransition(this)) {
    // Reversing the by-value copy leaves the caller's list alone and puts the oldest entry at
    // index 0, which becomes the leftmost x.
    std::reverse(entries.begin(), entries.end());
    for (const QVariantMap& entry : entries) {
        chartData_.append(
            {{QStringLiteral("date"),
              lineChartDate(entry.value(QStringLiteral("timeStamp")).toString())},
             {QStringLiteral("score"), entry.value(QStringLiteral("score")).toDouble()}});
    }
    setFixedHeight(setWidthPx(148));
    // Without tracking, move events would arrive only while a button is held, and hovering would
    // show no tooltip.
    setMouseTracking(true);
}

QList<QVariantMap> CustomLineChart::chartData() const {
    return chartData_;
}

// For several entries x is the index: scores 70, 85 and 90 give (0, 70), (1, 85) and (2, 90).
std::vector<QPointF> CustomLineChart::spots() const {
    std::vector<QPointF> result;
    if (isSinglePoint()) {
        result.emplace_back(kLineChartSingleX,
                            chartData_.front().value(QStringLiteral("score")).toDouble());
        return result;
    }
    for (int i = 0; i < chartData_.size(); ++i) {
        result.emplace_back(i, chartData_[i].value(QStringLiteral("score")).toDouble());
    }
    return result;
}

void CustomLineChart::transitionFrom(const CustomLineChart& previous) {
    // Takes the spots as the previous chart draws them at this moment, not its final ones, so
    // replacing a chart in mid-transition doesn't make the line jump.
    from_ = previous.shownSpots();
    transition_->start();
}

std::vector<QPointF> CustomLineChart::shownSpots() const {
    std::vector<QPointF> shown = spots();
    const qreal share = transition_->progress();
    // Points are paired by index, and the loop stops at the shorter list: going from 3 points to
    // 5, the last two stand at their final place from the start. Once the share reaches 1 the
    // final spots are returned untouched.
    for (std::size_t i = 0; share < 1 && i < std::min(shown.size(), from_.size()); ++i) {
        shown[i] = QPointF(chartLerp(from_[i].x(), shown[i].x(), share),
                           chartLerp(from_[i].y(), shown[i].y(), share));
    }
    return shown;
}

qreal CustomLineChart::lineWidth() const {
    return chartData_.isEmpty() ? 0 : setWidth(2);
}

qreal CustomLineChart::minX() const {
    return 0;
}

qreal CustomLineChart::maxX() const {
    if (isSinglePoint()) {
        return kLineChartSingleMaxX;
    }
    // Five entries span 0 to 4. For an empty chart the size less one would be -1, so the range is
    // held at 0.
    return std::max<qreal>(0, chartData_.size() - 1);
}

QRectF CustomLineChart::plotRect() const {
    // Room for half a title above 100 and below 0, so neither is cut off.
    const qreal room = setWidth(8);
    return QRectF(kLineChartTitleRoom, room, std::max<qreal>(0, width() - kLineChartTitleRoom),
                  std::max<qreal>(0, height() - 2 * room));
}

QPointF CustomLineChart::spotPosition(QPointF spot) const {
    const QRectF plot = plotRect();
    // An empty chart has a span of 0 and still maps its grid lines through here, so the middle of
    // the plot is used instead of dividing by zero. With five entries, spot 1 lies a quarter of
    // the way across.
    const qreal span = maxX() - minX();
    const qreal x = span > 0 ? plot.left() + plot.width() * (spot.x() - minX()) / span
                             : plot.left() + plot.width() / 2;
    // Widget y grows downwards, so the value is measured up from the bottom edge. As `kMaxY` is
    // slightly over 100, the line for 100 falls just inside the top edge.
    return {x, plot.bottom() - plot.height() * spot.y() / kMaxY};
}

QString CustomLineChart::yTitle(double value) {
    // 40 gives "40", while 50 and 120 give an empty title.
    if (std::fmod(value, kLineChartStep) != 0 || value > 100) {
        return {};
    }
    return QString::number(static_cast<int>(value));
}

QString CustomLineChart::tooltipText(qreal x) const {
    // A lone entry sits at x 5, which is no index into the data, so it is mapped to entry 0.
    // Otherwise x is cut to a whole index.
    const int index = isSinglePoint() ? 0 : static_cast<int>(x);
    if (index < 0 || index >= chartData_.size()) {
        return {};
    }
    const QVariantMap& entry = chartData_[index];
    const QString date = entry.value(QStringLiteral("date")).toString();
    // "2024-05-01 14:30" splits at the blank into day and time. An unreadable date leaves both
    // empty, yet the text keeps its three lines.
    const qsizetype blank = date.indexOf(QLatin1Char(' '));
    const QString day = blank >= 0 ? date.left(blank) : date;
    const QString time = blank >= 0 ? date.mid(blank + 1) : QString();
    return QString::number(entry.value(QStringLiteral("score")).toDouble(), 'f', 2) +
           QStringLiteral("分\n") + day + QLatin1Char('\n') + time;
}

std::optional<int> CustomLineChart::spotAt(QPointF position) const {
    std::optional<int> nearest;
    qreal best = kLineChartTouchReach;
    const std::vector<QPointF> all = spots();
    for (int i = 0; i < static_cast<int>(all.size()); ++i) {
        // Only the horizontal distance counts, so pointing anywhere above or below a point finds
        // it. A distance of exactly 10 still matches, and `<=` hands a tie to the later spot: with
        // spots at 100 and 110, a pointer at 105 picks the second.
        const qreal distance = std::abs(spotPosition(all[i]).x() - position.x());
        if (distance <= best) {
            best = distance;
            nearest = i;
        }
    }
    return nearest;
}

void CustomLineChart::touch(std::optional<int> spot) {
    // Moves arrive in quick succession, so a repaint is asked for only when the touched spot
    // really changes.
    if (spot != touched_) {
        touched_ = spot;
        update();
    }
}

void CustomLineChart::mousePressEvent(QMouseEvent* event) {
    touch(spotAt(event->position()));
}

void CustomLineChart::mouseMoveEvent(QMouseEvent* event) {
    touch(spotAt(event->position()));
}

void CustomLineChart::mouseReleaseEvent(QMouseEvent*) {
    touch(std::nullopt);
}

void CustomLineChart::leaveEvent(QEvent*) {
    touch(std::nullopt);
}

void CustomLineChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF plot = plotRect();
    // Painted from back to front: the grid, the curve over it, then the marker and tooltip on top.
    paintGrid(painter, plot);
    paintLine(painter, plot);
    if (touched_) {
        paintTouched(painter, *touched_);
    }
}

void CustomLineChart::paintGrid(QPainter& painter, const QRectF& plot) const {
    painter.save();
    painter.setPen(QPen(QColor::fromRgba(kLineChartGridColor), setWidth(1)));
    // Starts at 20 because the line for 0 is the thicker baseline drawn after the loop.
    for (int value = kLineChartStep; value <= 100; value += kLineChartStep) {
        const qreal y = spotPosition(QPointF(0, value)).y();
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
    }
    painter.setPen(QPen(QColor::fromRgba(kLineChartGridColor), setWidth(2)));
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());
    QColor textColor = QColor::fromRgba(KXTheme::kBaseTextColor);
    textColor.setAlphaF(0.5);
    painter.setPen(textColor);
    const qreal titleSize = font_config::textStyle(font_config::kNormalWeight, 9)
                                .value(QString(font_config::kFontSizeKey))
                                .toReal();
    painter.setFont(font_config::font(QString(), titleSize, font_config::kNormalWeight));
    // Measured after the font is set, since the height centres each title on its grid line.
    const qreal lineHeight = painter.fontMetrics().height();
    for (int value = 0; value <= 100; value += kLineChartStep) {
        const qreal y = spotPosition(QPointF(0, value)).y();
        painter.drawText(QRectF(0, y - lineHeight / 2, kLineChartTitleRoom, lineHeight),
                         Qt::AlignCenter, yTitle(value));
    }
    painter.restore();
}

void CustomLineChart::paintLine(QPainter& painter, const QRectF& plot) const {
    // The code below takes the first and last point, which an empty list doesn't have.
    if (chartData_.isEmpty()) {
        return;
    }
    std::vector<QPointF> points;
    for (const QPointF& spot : shownSpots()) {
        points.push_back(spotPosition(spot));
    }
    painter.save();
    if (isSinglePoint()) {
        painter.setPen(QPen(lineChartAccent(0.4), setWidth(2)));
        painter.drawLine(QPointF(plot.left(), points.front().y()),
                         QPointF(plot.right(), points.front().y()));
    }
    const QPainterPath path = chartLinePath(points, true, kLineChartSmoothness, plot);
    // The fill needs a closed shape, so a copy is led down to the baseline and back under the
    // first point. The original path stays open, which keeps the stroke off the sides and the
    // bottom.
    QPainterPath area = path;
    area.lineTo(points.back().x(), plot.bottom());
    area.lineTo(points.front().x(), plot.bottom());
    area.closeSubpath();
    // The gradient spans the whole plot rather than the area, so a given height has the same tint
    // whatever the scores: about half opaque at the top, clear at the baseline.
    QLinearGradient fill(0, plot.top(), 0, plot.bottom());
    fill.setColorAt(0, QColor::fromRgba(0x7F2BC5D6));
    fill.setColorAt(1, QColor::fromRgba(0x002BC5D6));
    painter.fillPath(area, fill);
    QPen pen(QColor::fromRgba(kLineChartAccent), lineWidth());
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
    painter.restore();
}

void CustomLineChart::paintTouched(QPainter& painter, int spot) const {
    const std::vector<QPointF> all = spots();
    // Drops an index that has no spot before it is used to read the list.
    if (spot < 0 || spot >= static_cast<int>(all.size())) {
        return;
    }
    const QPointF point = spotPosition(all[spot]);
    painter.save();
    painter.setPen(QPen(QColor::fromRgba(kLineChartAccent), setWidth(2)));
    painter.setBrush(Qt::white);
    painter.drawEllipse(point, setWidth(3), setWidth(3));
    painter.setFont(font_config::font(QString(), setWidth(9), font_config::kNormalWeight));
    const QString text = tooltipText(all[spot].x());
    const QRectF textBox = painter.boundingRect(QRectF(), Qt::AlignCenter, text);
    QRectF box = textBox.adjusted(-setWidth(6), -setWidth(4), setWidth(6), setWidth(4));
    // Places the box 8 scaled units above the point. If its top would then be negative, it goes
    // the same distance below: at scale 1, a box 40 high over a point at y 20 would start at -28,
    // so it starts at 28 instead.
    box.moveCenter(QPointF(point.x(), point.y() - setWidth(8) - box.height() / 2));
    // Keep the tooltip inside the chart.
    box.moveLeft(std::clamp(box.left(), 0.0, std::max(0.0, width() - box.width())));
    if (box.top() < 0) {
        box.moveTop(point.y() + setWidth(8));
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x60, 0x7D, 0x8B));
    painter.drawRoundedRect(box, setWidth(4), setWidth(4));
    painter.setPen(Qt::white);
    painter.drawText(box, Qt::AlignCenter, text);
    painter.restore();
}
