#pragma once

#include <vector>

#include <QWidget>

#include "page/exam/compare_course/compare_course_video_provider.h"

// The chart of the course screen's score section: bars per letter (tab 0) or the line of the
// latest test scores (any other tab), on one axis from 0 to 100.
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

private:
    int shownTab_ = 0;
};
