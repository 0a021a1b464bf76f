/*
 * Drives a progress value between 0 and 1 with a QVariantAnimation and reports frames and status
 * changes. The inner animation stays linear; easing is applied only when curvedValue is read, so a
 * run can turn round midway from the raw value without a jump in it. Both directions go through
 * runTo, which stops the current run before it starts another.
 */
#include "lib_base/click/touch_ripple_animation.h"

#include <cmath>

TouchRippleAnimation::TouchRippleAnimation(milliseconds duration, milliseconds reverseDuration,
                                           QEasingCurve curve,
                                           std::optional<QEasingCurve> reverseCurve,
                                           QObject* parent)
    : QObject(parent),
      duration_(duration),
      reverseDuration_(reverseDuration),
      curve_(std::move(curve)),
      reverseCurve_(std::move(reverseCurve)),
      run_(this) {
    connect(&run_, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
        // Setting start or end values on a stopped QVariantAnimation can emit valueChanged as
        // well; such values must not overwrite value_.
        if (run_.state() != QAbstractAnimation::Running) {
            return;
        }
        value_ = value.toDouble();
        emit valueChanged();
    });
    connect(&run_, &QVariantAnimation::finished, this, [this] {
        value_ = run_.endValue().toDouble();
        emit valueChanged();
        setStatus(runEndsAs_);
    });
}

double TouchRippleAnimation::curvedValue() const {
    const QEasingCurve& curve =
        status_ == TouchRippleAnimationStatus::reverse && reverseCurve_ ? *reverseCurve_ : curve_;
    return curve.valueForProgress(value_);
}

void TouchRippleAnimation::forward() {
    runTo(1.0, duration_, TouchRippleAnimationStatus::forward,
          TouchRippleAnimationStatus::completed);
}

void TouchRippleAnimation::reverse() {
    runTo(0.0, reverseDuration_, TouchRippleAnimationStatus::reverse,
          TouchRippleAnimationStatus::dismissed);
}

void TouchRippleAnimation::runTo(double target, milliseconds fullDuration,
                                 TouchRippleAnimationStatus running,
                                 TouchRippleAnimationStatus done) {
    // Stopping midway emits no finished signal, so an interrupted run never reports its end
    // status.
    run_.stop();
    const double distance = std::abs(target - value_);
    // For example, reversing from 0.25 with a full duration of 200 ms takes 50 ms.
    const int ms = static_cast<int>(std::lround(fullDuration.count() * distance));
    if (ms <= 0) {
        value_ = target;
        emit valueChanged();
        // A run that is already at its target still emits a frame, but does not repeat a status it
        // has.
        if (status_ != done) {
            setStatus(done);
        }
        return;
    }
    runEndsAs_ = done;
    // The status changes before the first frame because curvedValue chooses its curve by it.
    setStatus(running);
    run_.setStartValue(value_);
    run_.setEndValue(target);
    run_.setDuration(ms);
    emit valueChanged();  // the run's first frame
    run_.start();
}

void TouchRippleAnimation::setStatus(TouchRippleAnimationStatus status) {
    status_ = status;
    emit statusChanged(status);
}
