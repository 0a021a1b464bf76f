#pragma once

class QWidget;

// Explains the two score tabs in a popup below `icon`; a tap anywhere closes it.
void _showScoreChartInfo(QWidget* icon);
