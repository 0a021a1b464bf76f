#include "page/windows/practice/page/compare_course/compare_course_score_chart.h"

CompareCourseScoreChart::CompareCourseScoreChart(QWidget* parent) : QWidget(parent) {}

CompareCourseScoreChart::~CompareCourseScoreChart() = default;

void CompareCourseScoreChart::setData(std::vector<double>, std::vector<CompareCourseLetterScore>) {}

void CompareCourseScoreChart::update(int tabIndex) {
    shownTab_ = tabIndex;
}
