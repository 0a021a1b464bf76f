#pragma once

#include <functional>
#include <vector>

#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>

class QChart;
class QWidget;

// What the score chart draws with, from the app's theme and sizes.
struct ScoreChartLook {
    QFont axisFont;
    QFont valueFont;
    QFont tooltipFont;
    QColor axisColor;
    QColor letterColor;
    QColor valueColor;
    QColor gridColor;
    QColor accent;
    // The level of a single score.
    QColor levelColor;
    // Pixels: the band left of the plot for the score axis, above it for the value labels, and
    // the width of a bar.
    qreal leftBand = 0;
    qreal topBand = 0;
    qreal barWidth = 0;
    // The tooltip's text for a score.
    std::function<QString(double)> scoreText;
};

struct ScoreChartBar {
    QString letter;
    double score = 0;
    QString label;
    QColor color;
};

// The chart module's canvas: bars per letter or a line of scores, on one axis from 0 to 100.
class ScoreChartCanvas {
public:
    virtual ~ScoreChartCanvas() = default;

    // The canvas's widget, owned by the parent it was made with.
    virtual QWidget* widget() = 0;
    // A new bar chart.
    virtual void drawBars(std::vector<ScoreChartBar> bars) = 0;
    // Animates the bars shown to the new scores of the same letters' count; draws anew otherwise.
    virtual void moveBars(std::vector<ScoreChartBar> bars) = 0;
    // A new line chart of the scores, oldest first.
    virtual void drawLine(std::vector<double> scores) = 0;

    virtual QChart* chart() const = 0;
    // The value labels above the bars, left to right; none while the line is shown.
    virtual QStringList valueLabels() const = 0;
    // The text of the tooltip shown at a point of the line; empty while none is shown.
    virtual QString tooltipText() const = 0;
};

// A canvas drawn in `look`, a child of `parent`.
using ScoreChartEntry = ScoreChartCanvas* (*)(const ScoreChartLook& look, QWidget* parent);
