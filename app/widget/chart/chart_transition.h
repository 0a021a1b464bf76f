#pragma once

#include <QObject>
#include <QVariantAnimation>

class QWidget;

// The change of a chart from the data it showed to new data: over 150 ms, linear, `progress`
// runs from 0 to 1 and the chart repaints at every step, drawing its old data moved toward the
// new by that share.
class ChartTransition : public QObject {
    Q_OBJECT
public:
    explicit ChartTransition(QWidget* chart);

    void start();
    // 1 when no change runs.
    qreal progress() const;
    QAbstractAnimation& animation() { return animation_; }

    static constexpr int kDurationMs = 150;

private:
    QVariantAnimation animation_;
};

// The value `share` of the way from `from` to `to`.
inline double chartLerp(double from, double to, qreal share) {
    return from + (to - from) * share;
}
