/*
 * Draws exam scores per category as lines over fixed axes, with a tappable label under the last
 * category when completeness is shown. The constructor fixes the titles and the trimmed lines
 * once; painting and the placing of the label then read only those and the current widget size.
 * Grid, titles, lines, dots and tap target all get their positions from spotPosition, which in
 * turn rests on plotRect, so a change to the margins moves them together.
 */
#include "page/exam/machine_exam/machine_result/machine_result_score_chart.h"

#include <algorithm>
#include <utility>

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/tap_target.h"
#include "theme/kx_theme.h"
#include "widget/text/custom_text.h"

using SizeExtension::setWidth;

LineChartBarData machineResultChartLine(const std::vector<QPointF>& spots, const QColor& color,
                                        qreal dotRadius,
                                        std::function<QString(qreal score)> label) {
    LineChartBarData line;
    line.spots = spots;
    line.color = color;
    line.barWidth = setWidth(2);
    line.isCurved = true;
    line.curveSmoothness = 0.1;
    // The lambda captures copies, so the line may outlive this call. An empty std::function throws
    // when called, hence the check before asking for the label text.
    line.dotPainter = [color, dotRadius, label](const QPointF& spot) {
        const bool labelled = static_cast<bool>(label);
        return CustomFlDotCirclePainter(color, labelled ? label(spot.y()) : QString(), color,
                                        dotRadius, setWidth(1.5), labelled);
    };
    return line;
}

QPainterPath chartLinePath(const std::vector<QPointF>& points, bool isCurved, qreal curveSmoothness,
                           const QRectF& plot) {
    if (points.empty()) {
        return {};
    }
    // A curve lies within its control points: held inside the plot's heights, so is the curve.
    const auto inside = [&plot](QPointF point) {
        point.setY(std::clamp(point.y(), plot.top(), plot.bottom()));
        return point;
    };
    QPainterPath path(points.front());
    QPointF control(0, 0);
    for (size_t i = 1; i < points.size(); ++i) {
        const QPointF& previous = points[i - 1];
        const QPointF& current = points[i];
        // The last point has no successor and stands in as its own next.
        const QPointF& next = points[std::min(i + 1, points.size() - 1)];
        if (!isCurved) {
            path.lineTo(current);
            continue;
        }
        // The control offset still holds the value of the previous round, so the curve leaves a
        // point in the direction it arrived and the joint is smooth. It is zero in the first
        // round, where the curve starts without a tangent of its own.
        const QPointF first = previous + control;
        // With points (0,40), (100,0), (200,20) and smoothness 0.1, the offset at the middle point
        // is (200,-20) / 2 * 0.1 = (10,-1). The next segment's first control point would be
        // (110,-1), above a plot whose top is 0, and is held at (110,0).
        control = (next - previous) / 2 * curveSmoothness;
        path.cubicTo(inside(first), inside(current - control), current);
    }
    return path;
}

namespace {

constexpr QRgb kScoreChartGridColor = 0xFFF0F3F5;
constexpr int kScoreChartMaxScore = 100;
constexpr int kScoreChartScoreStep = 20;
constexpr qreal kScoreChartBottomGap = 8;  // unscaled
// Room above the top border for the labels of the dots at 100, and right of the border for
// the last category's labels.
constexpr qreal kScoreChartTopRoom = 26;
constexpr qreal kScoreChartRightRoom = 22;

// The position in this list is the x value of a spot. Completeness has to stay last: the
// constructor drops it by taking the first four titles and builds the tappable label from the last
// one.
const QStringList& scoreChartAllTitles() {
    static const QStringList titles{QStringLiteral("声母"), QStringLiteral("韵母"),
                                    QStringLiteral("声调"), QStringLiteral("语速"),
                                    QStringLiteral("完整度")};
    return titles;
}

qreal scoreChartLeftStrip() {
    return setWidth(40);
}

qreal scoreChartBottomStrip() {
    return setWidth(32);
}

QFont scoreChartTitleFont() {
    QFont font{QString(font_config::kDefaultFontFamily)};
    font.setPixelSize(qRound(setWidth(12)));
    return font;
}

QColor scoreChartTextColor(qreal opacity) {
    QColor color = QColor::fromRgba(KXTheme::kBaseTextColor);
    color.setAlphaF(opacity);
    return color;
}

}  // namespace

MachineResultScoreChart::MachineResultScoreChart(Options options, QWidget* parent)
    : QWidget(parent), options_(std::move(options)) {
    const int count = options_.showCompleteness ? 5 : 4;
    titles_ = scoreChartAllTitles().mid(0, count);
    processed_ = options_.lineBarsData;
    if (!options_.showCompleteness) {
        // Without completeness the x axis ends at index 3, so a fifth spot at x = 4 would land a
        // third of the plot's width beyond the right border. Shorter lines are left as they are.
        for (LineChartBarData& line : processed_) {
            if (line.spots.size() > static_cast<size_t>(count)) {
                line.spots.resize(count);
            }
        }
    }
    if (options_.showCompleteness) {
        auto* label = new QWidget;
        auto* row = new QHBoxLayout(label);
        row->setContentsMargins(0, 0, 0, 0);
        row->setSpacing(2);
        CustomText::Options look;
        look.color = scoreChartTextColor(0.75);
        row->addWidget(new CustomText(titles_.back(),
                                      {{QString(font_config::kFontSizeKey), setWidth(12)}}, look));
        if (options_.showCompletenessIcon) {
            row->addWidget(
                new ImageItem(QStringLiteral("assets/image/machine_exam/result/test_ic_target.png"),
                              setWidth(14), setWidth(14)));
        }
        completenessTarget_ = new TapTarget(label, options_.onCompletenessTap, this);
    }
    // Leaves about 40 pixels of plot height between the room at the top and the title strip.
    setMinimumHeight(qRound(kScoreChartTopRoom + scoreChartBottomStrip() + 40));
}

QStringList MachineResultScoreChart::scoreTitles() {
    QStringList labels;
    for (int value = 0; value <= kScoreChartMaxScore; value += kScoreChartScoreStep) {
        labels << QString::number(value);
    }
    return labels;
}

// A widget smaller than its margins gives an empty plot rather than one with negative size.
QRectF MachineResultScoreChart::plotRect() const {
    const qreal left = scoreChartLeftStrip();
    return QRectF(left, kScoreChartTopRoom,
                  std::max<qreal>(0, width() - left - kScoreChartRightRoom),
                  std::max<qreal>(0, height() - kScoreChartTopRoom - scoreChartBottomStrip()));
}

QPointF MachineResultScoreChart::spotPosition(QPointF spot) const {
    const QRectF plot = plotRect();
    // Four or five titles make this 3 or 4, never zero. With five, a spot (2, 80) lies halfway
    // across and, as y grows downwards, a fifth of the height below the top.
    const qreal maxX = titles_.size() - 1;
    return QPointF(plot.left() + plot.width() * spot.x() / maxX,
                   plot.bottom() - plot.height() * spot.y() / kScoreChartMaxScore);
}

void MachineResultScoreChart::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeCompletenessTarget();
}

// The target is a child outside any layout, so it must be placed again after each resize. It is
// centred under the last category's position on the zero line.
void MachineResultScoreChart::placeCompletenessTarget() {
    if (!completenessTarget_) {
        return;
    }
    const QSize size = completenessTarget_->sizeHint();
    const QPointF anchor = spotPosition(QPointF(titles_.size() - 1, 0));
    completenessTarget_->setGeometry(qRound(anchor.x() - size.width() / 2.0),
                                     qRound(anchor.y() + kScoreChartBottomGap), size.width(),
                                     size.height());
}

void MachineResultScoreChart::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRectF plot = plotRect();
    paintGrid(painter, plot);
    paintTitles(painter, plot);
    for (const LineChartBarData& line : processed_) {
        paintLine(painter, line);
    }
}

void MachineResultScoreChart::paintGrid(QPainter& painter, const QRectF& plot) const {
    painter.save();
    painter.setPen(QPen(QColor::fromRgba(kScoreChartGridColor), setWidth(1)));
    // Only the inner lines, 20 to 80, are drawn here; the border supplies those at 0 and 100, and
    // likewise the first and last category.
    for (int value = kScoreChartScoreStep; value < kScoreChartMaxScore;
         value += kScoreChartScoreStep) {
        const qreal y = spotPosition(QPointF(0, value)).y();
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
    }
    for (int index = 1; index < titles_.size() - 1; ++index) {
        const qreal x = spotPosition(QPointF(index, 0)).x();
        painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
    }
    painter.setPen(QPen(QColor::fromRgba(kScoreChartGridColor), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(plot);
    painter.restore();
}

void MachineResultScoreChart::paintTitles(QPainter& painter, const QRectF& plot) const {
    painter.save();
    painter.setFont(scoreChartTitleFont());
    // Read after setFont, since the metrics follow the painter's current font.
    const qreal lineHeight = painter.fontMetrics().height();
    painter.setPen(scoreChartTextColor(0.5));
    const QStringList scores = scoreTitles();
    for (int i = 0; i < scores.size(); ++i) {
        const qreal y = spotPosition(QPointF(0, i * kScoreChartScoreStep)).y();
        const QRectF box(0, y - lineHeight / 2, plot.left() - setWidth(16), lineHeight);
        painter.drawText(box, Qt::AlignRight | Qt::AlignVCenter, scores.at(i));
    }
    painter.setPen(scoreChartTextColor(0.75));
    // The completeness title is already shown by the child widget and would otherwise appear
    // twice.
    const int drawn = completenessTarget_ ? titles_.size() - 1 : titles_.size();
    for (int i = 0; i < drawn; ++i) {
        const qreal x = spotPosition(QPointF(i, 0)).x();
        const QRectF box(x - setWidth(30), plot.bottom() + kScoreChartBottomGap, setWidth(60),
                         lineHeight);
        painter.drawText(box, Qt::AlignHCenter | Qt::AlignTop, titles_.at(i));
    }
    painter.restore();
}

void MachineResultScoreChart::paintLine(QPainter& painter, const LineChartBarData& line) const {
    // The fill below takes the first and last point, which an empty line does not have.
    if (!line.show || line.spots.empty()) {
        return;
    }
    std::vector<QPointF> points;
    points.reserve(line.spots.size());
    for (const QPointF& spot : line.spots) {
        points.push_back(spotPosition(spot));
    }
    const QPainterPath path =
        chartLinePath(points, line.isCurved, line.curveSmoothness, plotRect());
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Filled before the stroke so that the line stays visible on top. The path ends at the last
    // point, so the outline drops to the axis there, runs back under the first point and closes.
    if (line.belowBarColor) {
        const qreal bottom = plotRect().bottom();
        QPainterPath area = path;
        area.lineTo(points.back().x(), bottom);
        area.lineTo(points.front().x(), bottom);
        area.closeSubpath();
        painter.fillPath(area, *line.belowBarColor);
    }
    QPen pen(line.color, line.barWidth);
    pen.setCapStyle(Qt::RoundCap);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(path);
    painter.restore();
    // Dots come after the line to cover it, and after restore, so they start without the pen and
    // antialiasing set above. The dot is chosen by the raw spot, whose y is the score, but drawn
    // at the widget position of the same index.
    if (line.dotPainter) {
        for (size_t i = 0; i < points.size(); ++i) {
            line.dotPainter(line.spots[i]).draw(painter, points[i]);
        }
    }
}
