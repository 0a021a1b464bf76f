#pragma once

#include <vector>

#include <QColor>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "page/exam/compare_course/compare_course_video_provider.h"

class QChart;
class ScoreChartCanvas;

// The chart of the course screen's score section: bars per letter (tab 0) or the line of the
// latest test scores (any other tab), on one axis from 0 to 100. Drawn by the chart module; when
// that cannot be loaded the section stays blank.
class CompareCourseScoreChart : public QWidget {
    Q_OBJECT
public:
    explicit CompareCourseScoreChart(QWidget* parent = nullptr);
    ~CompareCourseScoreChart() override;

    // The recent scores newest first, and the letter bars; replaced at each rebuild of the page.
    void setData(std::vector<double> recentScores, std::vector<CompareCourseLetterScore> bars);
    // The shown tab; it survives setData.
    using QWidget::update;
    void update(int tabIndex);
    int shownTab() const { return shownTab_; }

    // The chart shown now; none without the chart module.
    QChart* chart() const;
    // The value labels above the bars, left to right; none while the line is shown.
    QStringList valueLabels() const;
    // The text of the tooltip shown at a point of the line; empty while none is shown.
    QString tooltipText() const;

    // A bar's colour: teal from 80, orange from 60, red below (teal for a score that is no
    // number).
    static QColor barColorOf(double score);

private:
    void rebuild();

    // A child widget; null when the chart module cannot be loaded.
    ScoreChartCanvas* canvas_ = nullptr;
    std::vector<double> recentScores_;
    std::vector<CompareCourseLetterScore> bars_;
    int shownTab_ = 0;
};
