#pragma once

#include <QtMath>

#include <QColor>
#include <QVariantAnimation>
#include <QWidget>

#include "widget/text/delay_timer.h"

class DelayScheduler;

// A half-circle gauge: a grey track and a gradient arc over `progress` of it.
class CustomArcProgress : public QWidget {
    Q_OBJECT
public:
    struct Options {
        double progress = 0;
        qreal radius = 70;
        qreal strokeWidth = 18;
        qreal startAngle = -M_PI;
        qreal sweepAngle = M_PI;
        QColor trackColor = QColor::fromRgba(0xFFF0F3F5);
    };

    explicit CustomArcProgress(Options options, QWidget* parent = nullptr);

    // Paints the gauge on a square canvas of `side`.
    static void paintArc(QPainter& painter, qreal side, const Options& options);

    void setProgress(double progress);
    double progress() const { return options_.progress; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Options options_;
};

// The gauge growing from empty to its progress (clamped to 0..1) over 800 ms, ease-out cubic,
// 100 ms after it is shown; a new progress runs it again from empty.
class AnimatedCustomArcProgress : public CustomArcProgress {
    Q_OBJECT
public:
    explicit AnimatedCustomArcProgress(Options options, DelayScheduler* scheduler = nullptr,
                                       QWidget* parent = nullptr);

    void setTarget(double progress);
    double target() const { return target_; }
    const QVariantAnimation& animation() const { return animation_; }

private:
    void run();

    double target_ = 0;
    QVariantAnimation animation_;
    DelayTimer startDelay_;
};
