/*
 * Owns the ripples and the hover layer of one control and merges their repaint requests into a
 * single changed signal. A ripple is created, attached so that it is painted, and dispatched when
 * it reports its dismissal. Actions of ripples travel separately: they are collected while a
 * holder asks for it and posted to the event loop otherwise. Removed objects are deleted later,
 * because removal can be triggered from their own callbacks.
 */
#include "lib_base/click/touch_ripple_controller.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "lib_base/click/touch_ripple_state.h"

TouchRippleController::TouchRippleController(QObject* parent) : QObject(parent) {}

TouchRippleController::~TouchRippleController() = default;

TouchRippleState* TouchRippleController::createState(const TouchRippleBehavior& behavior,
                                                     std::function<void()> eventCallBack,
                                                     QPointF origin, bool rejectable) {
    auto* ripple = new TouchRippleState(
        behavior, std::move(eventCallBack), origin, rejectable,
        [this](TouchRippleState* ripple) { dispatch(ripple); }, this);
    connect(ripple, &TouchRippleState::eventDue, this,
            [this](const std::function<void()>& eventCallBack) {
                if (holding_) {
                    dueEvents_.push_back(eventCallBack);
                } else {
                    // Posting with this object as context means that the call is dropped if the
                    // controller is destroyed first.
                    QMetaObject::invokeMethod(this, eventCallBack, Qt::QueuedConnection);
                }
            });
    return ripple;
}

std::vector<std::function<void()>> TouchRippleController::takeDueEvents() {
    // Taking the events also ends the hold, so each holdDueEvents needs a matching call. The
    // exchange leaves an empty list for the next hold.
    holding_ = false;
    return std::exchange(dueEvents_, {});
}

void TouchRippleController::attach(TouchRippleState* ripple) {
    connect(ripple, &TouchRippleState::changed, this, &TouchRippleController::changed);
    rippleStates_.push_back(ripple);
    emit changed();
}

void TouchRippleController::dispatch(TouchRippleState* ripple) {
    // The ripple lives on until its deferred deletion, so its signal is cut now to stop further
    // repaints on its behalf.
    disconnect(ripple, &TouchRippleState::changed, this, &TouchRippleController::changed);
    std::erase(rippleStates_, ripple);
    // Dismissal is reported from inside the ripple's own animation.
    ripple->deleteLater();
    emit changed();
}

TouchRippleBackgroundState* TouchRippleController::createBackgroundState(
    QColor color, std::chrono::milliseconds duration, std::function<void()> onDismissed) {
    return new TouchRippleBackgroundState(color, duration, std::move(onDismissed), this);
}

void TouchRippleController::setHoverState(TouchRippleBackgroundState* layer) {
    // Without this check, setting the current layer again would schedule the layer for deletion
    // while it stays in use.
    if (hoverState_ == layer) {
        return;
    }
    if (hoverState_) {
        disconnect(hoverState_, nullptr, this, nullptr);
        // The call may come from the layer's own dismissal callback, as it does in TouchRipple, so
        // the layer cannot be deleted on the spot.
        hoverState_->deleteLater();
    }
    hoverState_ = layer;
    if (layer) {
        connect(layer, &TouchRippleBackgroundState::changed, this, &TouchRippleController::changed);
    }
    emit changed();
}

std::vector<const TouchRipplePaintable*> TouchRippleController::paints() const {
    std::vector<const TouchRipplePaintable*> layers;
    if (hoverState_) {
        layers.push_back(hoverState_);
    }
    layers.insert(layers.end(), rippleStates_.begin(), rippleStates_.end());
    return layers;
}

void TouchRippleController::bindVsync(QObject* stack) {
    // Binding the same stack again is allowed.
    if (vsync_ && vsync_ != stack) {
        throw std::logic_error("TouchRippleController is already bound to another stack");
    }
    vsync_ = stack;
}

void TouchRippleController::releaseVsync(QObject* stack) {
    // A stack that is not the bound one cannot release the binding of another.
    if (vsync_ == stack) {
        vsync_ = nullptr;
    }
}

void TouchRippleController::disposeAll() {
    setHoverState(nullptr);
    // The loop runs over a copy because dispatch erases from rippleStates_.
    const std::vector<TouchRippleState*> live = rippleStates_;
    for (TouchRippleState* ripple : live) {
        dispatch(ripple);
    }
}
