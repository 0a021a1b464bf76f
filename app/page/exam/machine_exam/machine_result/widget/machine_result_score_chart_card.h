#pragma once

#include <functional>
#include <vector>

#include <QColor>
#include <QWidget>

#include "page/exam/machine_exam/machine_result/machine_result_score_chart.h"

struct MachineResultModel;

// The score chart card of the mobile result page and the advanced practice entry at the end
// of its test analysis.
namespace machine_result_score_card {

// The legend mark: a short line in `color` with a white dot ringed in it.
QWidget* chartIndicator(const QColor& color);
// This exam's line: drawn only with points, the area below filled, each dot labelled with the
// point's value to the nearest integer.
LineChartBarData lineChartBarData2_1(const MachineResultModel& model);
// The previous exam's line, drawn always, without area or labels.
LineChartBarData lineChartBarData2_2(const MachineResultModel& model);
// Both lines, previous first.
std::vector<LineChartBarData> lineBarsData1(const MachineResultModel& model);
// The legend over the chart, 300 high in wide-screen mode and 244 otherwise; the completeness
// category and its icon show when the remote parameters switch it on.
QWidget* scoreChart(const MachineResultModel& model);
// The completeness tip as a dialog: the remote text, or the built-in one.
void showCompletenessTip();
// "进阶练习" over the course picture; a tap opens the fixed video course.
QWidget* _buildAdvancedPractice();

}  // namespace machine_result_score_card
