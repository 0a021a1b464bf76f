#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <QColor>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QStringList>
#include <QWidget>

#include "widget/chart/custom_fl_dot_circle_painter.h"

class TapTarget;

// One line of the result chart: x the category index, y the score. Lengths are logical pixels.
struct LineChartBarData {
    std::vector<QPointF> spots;
    QColor color;
    qreal barWidth = 2;
    bool isCurved = true;
    qreal curveSmoothness = 0.1;
    bool show = true;
    // The area between the line and the bottom axis, filled when set.
    std::optional<QColor> belowBarColor;
    // The dot of each point, given the point; no dots when unset.
    std::function<CustomFlDotCirclePainter(const QPointF& spot)> dotPainter;
};

// The line through `points` (widget positions), curved with the given smoothness when asked;
// a curve keeps within the heights of `plot`, never above the top score or below 0.
QPainterPath chartLinePath(const std::vector<QPointF>& points, bool isCurved, qreal curveSmoothness,
                           const QRectF& plot);

// A result line as both result pages draw it: 2 wide, slightly curved, a dot on every point in
// its colour with a 1.5 ring, labelled by `label` of the point's score when one is given.
LineChartBarData machineResultChartLine(const std::vector<QPointF>& spots, const QColor& color,
                                        qreal dotRadius,
                                        std::function<QString(qreal score)> label = {});

// The category scores of a finished exam as lines over fixed axes: the categories along the
// bottom (initials, finals, tones, speed and, when shown, completeness), 0 to 100 up the left,
// with a grid and a border. Only the completeness label reacts to a tap.
class MachineResultScoreChart : public QWidget {
    Q_OBJECT
public:
    struct Options {
        std::vector<LineChartBarData> lineBarsData;
        std::function<void()> onCompletenessTap;
        bool showCompleteness = false;
        bool showCompletenessIcon = false;
    };

    explicit MachineResultScoreChart(Options options, QWidget* parent = nullptr);

    // The axis labels in use: four, or five with completeness.
    const QStringList& titles() const { return titles_; }
    // The lines as drawn: without completeness every line keeps only its first four points.
    const std::vector<LineChartBarData>& processedChartData() const { return processed_; }
    // The area inside the border.
    QRectF plotRect() const;
    // Where a point lands in the widget.
    QPointF spotPosition(QPointF spot) const;
    // The score labels of the left axis, bottom to top.
    static QStringList scoreTitles();
    // The completeness label's tap target; none without completeness.
    TapTarget* completenessTarget() const { return completenessTarget_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void paintGrid(QPainter& painter, const QRectF& plot) const;
    void paintTitles(QPainter& painter, const QRectF& plot) const;
    void paintLine(QPainter& painter, const LineChartBarData& line) const;
    void placeCompletenessTarget();

    Options options_;
    QStringList titles_;
    std::vector<LineChartBarData> processed_;
    TapTarget* completenessTarget_ = nullptr;
};
