/*
 * Keeps a row's slide as a magnitude in value_ and a sign in direction_, and moves both by direct
 * drags or by one shared animation. Runs go through animateTo, which ends the previous run before
 * storing its own promise and follow-up. While closing_ is set, drags and openings are refused, so
 * a close can only be replaced by another close. Drag endings are recorded for the registered pane
 * to answer.
 */
#include "lib_base/slidable/slidable_controller.h"

#include <cmath>

#include <QPromise>
#include <QVariantAnimation>

namespace {

int controllerSign(qreal value) {
    return (value > 0) - (value < 0);
}

// Qt expects a spline to end at (1, 1), as this single segment does.
QEasingCurve slidableEase() {
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.25, 0.1), QPointF(0.25, 1), QPointF(1, 1));
    return curve;
}

QFuture<void> slidableDone() {
    QPromise<void> promise;
    promise.start();
    promise.finish();
    return promise.future();
}

}  // namespace

SlidableController::SlidableController(QObject* parent)
    : QObject(parent), animation_(new QVariantAnimation(this)) {
    animation_->setDuration(kAnimationMs);
    animation_->setEasingCurve(slidableEase());
    connect(animation_, &QVariantAnimation::valueChanged, this,
            [this](const QVariant& value) { setAnimationValue(value.toReal()); });
    connect(animation_, &QAbstractAnimation::stateChanged, this,
            [this](QAbstractAnimation::State state) {
                // Both a natural end and stop() arrive here; the time tells them apart. Stopped at
                // 120 of 200 ms, a run counts as interrupted and its follow-up is dropped.
                if (state == QAbstractAnimation::Stopped) {
                    animationStopped(animation_->currentTime() >= animation_->duration());
                }
            });
}

SlidableController::~SlidableController() {
    // Stopping here finishes a waiting future while the members still exist.
    animation_->stop();
}

void SlidableController::setRatio(qreal ratio) {
    if (pane_) {
        // With a pane of extent 0.4, a request for -0.7 becomes -0.4.
        ratio = controllerSign(ratio) * std::min(std::abs(ratio), pane_->extentRatio());
    }
    if (closing_) {
        return;
    }
    const bool accepted = ratio == 0 ||
                          (ratio > 0 && (startActionPaneEnabled_ || !isLeftToRight_)) ||
                          (ratio < 0 && (isLeftToRight_ || startActionPaneEnabled_));
    if (!accepted || ratio == this->ratio()) {
        return;
    }
    // The order matters: a running animation would overwrite the new value on its next tick, and
    // listeners to the value should already read the new sign through ratio().
    animation_->stop();
    setDirection(controllerSign(ratio));
    setAnimationValue(std::abs(ratio));
}

QFuture<void> SlidableController::openTo(qreal target) {
    if (closing_) {
        return slidableDone();
    }
    if (value_ == 0) {
        // Sets the direction before moving.
        setRatio(0.05 * controllerSign(target));
    }
    return animateTo(std::abs(target));
}

QFuture<void> SlidableController::openCurrentActionPane() {
    // Once the row is partly open, openTo uses just the magnitude, so the unsigned extent keeps
    // the current side.
    return pane_ ? openTo(pane_->extentRatio()) : slidableDone();
}

QFuture<void> SlidableController::openEndActionPane() {
    if (paneType_ != ActionPaneType::end) {
        setDirection(isLeftToRight_ ? -1 : 1);
        setRatio(0);
    }
    return openTo(-endActionPaneExtentRatio_);
}

QFuture<void> SlidableController::close() {
    closing_ = true;
    // A row already at 0 runs the follow-up at once, which clears closing_ before close() returns.
    return animateTo(0, [this] {
        setDirection(0);
        closing_ = false;
    });
}

void SlidableController::dispatchEndGesture(std::optional<qreal> velocity,
                                            GestureDirection direction) {
    EndGesture gesture;
    // A velocity with the sign of direction_ is an opening: with direction_ -1, -800 opens and 800
    // closes.
    if (!velocity || *velocity == 0) {
        gesture = {EndGesture::Kind::still, direction};
    } else if (controllerSign(*velocity) != direction_) {
        gesture = {EndGesture::Kind::closing, direction};
    } else {
        gesture = {EndGesture::Kind::opening, direction};
    }
    endGesture_ = gesture;
    if (!pane_) {
        pendingEndGesture_ = true;
    }
    emit endGestureChanged();
}

void SlidableController::setEndActionPaneExtentRatio(qreal extentRatio) {
    if (extentRatio >= 0 && extentRatio <= 1 && extentRatio != endActionPaneExtentRatio_) {
        endActionPaneExtentRatio_ = extentRatio;
    }
}

void SlidableController::registerActionPane(SlidableActionPane* pane) {
    // Set before the pane answers, because its answer may come back to methods that read pane_.
    // The pane is not owned.
    pane_ = pane;
    if (pendingEndGesture_) {
        pendingEndGesture_ = false;
        pane->answerEndGesture();
    }
}

void SlidableController::unregisterActionPane(const SlidableActionPane* pane) {
    // A late call from a replaced pane leaves its successor registered.
    if (pane_ == pane) {
        pane_ = nullptr;
    }
}

QFuture<void> SlidableController::animateTo(qreal value, std::function<void()> onCompleted) {
    // The run before gives way: its future completes, its follow-up does not run.
    animation_->stop();
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    QFuture<void> future = promise->future();
    running_ = promise;
    onCompleted_ = std::move(onCompleted);
    if (value == value_) {
        animationStopped(true);
        return future;
    }
    animation_->setStartValue(value_);
    animation_->setEndValue(value);
    animation_->start();
    return future;
}

void SlidableController::animationStopped(bool completed) {
    // Both members are emptied before anything is called, since the follow-up may start a new run
    // that fills them again. The follow-up precedes finish(), so whoever waits on close() finds
    // closing_ already cleared.
    std::function<void()> onCompleted = std::exchange(onCompleted_, {});
    std::shared_ptr<QPromise<void>> promise = std::exchange(running_, nullptr);
    if (completed && onCompleted) {
        onCompleted();
    }
    if (promise) {
        promise->finish();
    }
}

void SlidableController::setAnimationValue(qreal value) {
    if (value == value_) {
        return;
    }
    value_ = value;
    emit animationValueChanged();
}

void SlidableController::setDirection(int direction) {
    if (direction == direction_) {
        return;
    }
    direction_ = direction;
    const int m = isLeftToRight_ ? 1 : -1;
    // Relies on the enum order end, none, start. In left-to-right text -1 gives 0, end, and 1
    // gives 2, start; right-to-left swaps the two.
    const auto type = static_cast<ActionPaneType>(direction_ * m + 1);
    if (type != paneType_) {
        paneType_ = type;
        emit actionPaneTypeChanged();
    }
    emit directionChanged();
}
