/*
 * Times a chart's repaints with a restartable animation; the chart is its parent and so deletes
 * it.
 */
#include "widget/chart/chart_transition.h"

#include <QWidget>

ChartTransition::ChartTransition(QWidget* chart) : QObject(chart) {
    animation_.setDuration(kDurationMs);
    animation_.setEasingCurve(QEasingCurve::Linear);
    animation_.setStartValue(0.0);
    animation_.setEndValue(1.0);
    connect(&animation_, &QVariantAnimation::valueChanged, chart, [chart] { chart->update(); });
}

void ChartTransition::start() {
    // Starting an animation that is already running does nothing in Qt, so it is stopped first to
    // begin again from 0.
    animation_.stop();
    animation_.start();
}

qreal ChartTransition::progress() const {
    // Outside a run the chart must show its new data in full, hence 1.
    return animation_.state() == QAbstractAnimation::Running ? animation_.currentValue().toReal()
                                                             : 1.0;
}
