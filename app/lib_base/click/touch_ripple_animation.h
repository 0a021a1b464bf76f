#pragma once

#include <QEasingCurve>
#include <QObject>
#include <QVariantAnimation>
#include <chrono>
#include <optional>

enum class TouchRippleAnimationStatus { dismissed, forward, reverse, completed };

// A frame-driven value from 0 to 1: driven forward it runs to 1 over its duration, in reverse
// back to 0 over its reverse duration; started from a value in between, a run takes its duration
// times the distance still to go. The eased value applies the curve, or while running in reverse
// the reverse curve when there is one. Every change of value is a frame; the first frame of a
// run is its start.
class TouchRippleAnimation : public QObject {
    Q_OBJECT
public:
    using milliseconds = std::chrono::milliseconds;

    TouchRippleAnimation(milliseconds duration, milliseconds reverseDuration, QEasingCurve curve,
                         std::optional<QEasingCurve> reverseCurve, QObject* parent = nullptr);

    double value() const { return value_; }
    double curvedValue() const;
    TouchRippleAnimationStatus status() const { return status_; }

    void forward();
    void reverse();

signals:
    void valueChanged();
    void statusChanged(TouchRippleAnimationStatus status);

private:
    void runTo(double target, milliseconds fullDuration, TouchRippleAnimationStatus running,
               TouchRippleAnimationStatus done);
    void setStatus(TouchRippleAnimationStatus status);

    milliseconds duration_;
    milliseconds reverseDuration_;
    QEasingCurve curve_;
    std::optional<QEasingCurve> reverseCurve_;
    QVariantAnimation run_;
    double value_ = 0;
    TouchRippleAnimationStatus status_ = TouchRippleAnimationStatus::dismissed;
    TouchRippleAnimationStatus runEndsAs_ = TouchRippleAnimationStatus::dismissed;
};
