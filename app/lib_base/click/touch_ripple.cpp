/*
 * Joins gesture detection, ripple state and painting into one widget. Mouse events go to the
 * detector, whose handlers create ripples in the controller, and the stack paints what the
 * controller holds. The tap action travels inside its ripple and comes back through the controller
 * as a due event. Release and key handlers therefore hold due events first, let the ripple start,
 * and run the collected actions as their very last step. Hover follows a separate path, through a
 * single background layer that is made on entry and dropped once it has faded.
 */
#include "lib_base/click/touch_ripple.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "lib_base/click/keyboard_tap.h"
#include "lib_base/click/touch_ripple_controller.h"
#include "lib_base/click/touch_ripple_gesture_detector.h"
#include "lib_base/click/touch_ripple_stack.h"
#include "lib_base/click/touch_ripple_state.h"

// Members initialise in declaration order, so controller_ must stay declared before stack_, which
// is built from it. updateGestures runs last because it needs the detector and the long-tap
// duration.
TouchRipple::TouchRipple(QWidget* child, std::function<void()> onTap,
                         std::function<void(int)> onLongTap,
                         std::chrono::seconds longTappableDuration, QWidget* parent)
    : QWidget(parent),
      controller_(new TouchRippleController(this)),
      detector_(new TouchRippleGestureDetector(this)),
      stack_(new TouchRippleStack(child, controller_)),
      onTap_(std::move(onTap)),
      onLongTap_(std::move(onLongTap)),
      longTappableDuration_(longTappableDuration),
      longTapBehavior_(toNullSafetedBehavior(defaultLongTapBehavior())) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(stack_);
    setCursor(Qt::PointingHandCursor);
    // Without tracking, Qt sends move events only while a button is down, so the detector is not
    // fed plain hovering.
    setMouseTracking(false);
    setFocusPolicy(Qt::TabFocus);
    updateGestures();
}

TouchRipple::~TouchRipple() {
    // The stack goes first, while the controller it paints is still here.
    delete stack_;
}

QWidget* TouchRipple::child() const {
    return stack_->child();
}

void TouchRipple::setRippleColor(const QColor& color) {
    rippleColor_ = color;
    stack_->setColor(color);
}

double TouchRipple::borderRadius() const {
    return stack_->borderRadius();
}

void TouchRipple::setBorderRadius(double radius) {
    stack_->setBorderRadius(radius);
}

void TouchRipple::setDelayScheduler(DelayScheduler& scheduler) {
    detector_->setScheduler(scheduler);
}

int TouchRipple::liveRipples() const {
    return static_cast<int>(controller_->rippleStates().size());
}

TouchRippleState* TouchRipple::createRipple(const TouchRippleBehavior& behavior,
                                            std::function<void()> eventCallBack,
                                            const QPointF& origin, bool rejectable) {
    // Both behaviours overlap: a new ripple leaves the running ones alone.
    TouchRippleState* ripple =
        controller_->createState(behavior, std::move(eventCallBack), origin, rejectable);
    // Attaching comes before starting, so that the controller already listens when the ripple's
    // first frame is announced.
    controller_->attach(ripple);
    ripple->start();
    return ripple;
}

// Hands the detector its callbacks and timings. The tap ripple carries onTap_ as its action,
// whereas the held-press ripple carries none: the long tap is reported through onLongTap, apart
// from any ripple.
void TouchRipple::updateGestures() {
    TouchRippleGestureHandlers handlers;
    handlers.onTapRejectable = [this](const QPointF& p) {
        return createRipple(tapBehavior(), onTap_, p, true);
    };
    handlers.onTap = [this](const QPointF& p) { createRipple(tapBehavior(), onTap_, p, false); };
    handlers.onLongTapRejectable = [this](const QPointF& p) {
        return createRipple(longTapBehavior_, {}, p, true);
    };
    handlers.onLongTap = [this](const QPointF&, int count) {
        if (onLongTap_) {
            onLongTap_(count);
        }
    };
    handlers.onAccepted = [](TouchRippleState* ripple) { ripple->onAccepted(); };
    handlers.onRejected = [](TouchRippleState* ripple) { ripple->fadeOut(); };
    TouchRippleGestureSettings settings;
    settings.longTapStartDelay = kLongTapStartDelay;
    settings.longTappableDuration = longTappableDuration_;
    // With a long-tap handler there is no tap preview: the tap ripple starts once the tap won.
    settings.tapPreviewDelay = std::nullopt;
    detector_->update(handlers, settings);
}

void TouchRipple::focusInEvent(QFocusEvent* event) {
    if (!dropsActivationFocus(*this, *event)) {
        QWidget::focusInEvent(event);
    }
}

void TouchRipple::keyPressEvent(QKeyEvent* event) {
    if (!isKeyboardTapKey(*event)) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    // The hold must begin before the ripple is created, or its action would be queued for the
    // event loop instead of being collected for runDueEvents.
    controller_->holdDueEvents();
    // A key press has no pointer that could leave the control, so the ripple is made as not
    // rejectable.
    createRipple(tapBehavior(), onTap_, QRectF(rect()).center(), false);
    runDueEvents();
}

void TouchRipple::mousePressEvent(QMouseEvent* event) {
    detector_->handleMouseEvent(event);
    event->accept();
}

void TouchRipple::mouseMoveEvent(QMouseEvent* event) {
    detector_->handleMouseEvent(event);
    event->accept();
}

void TouchRipple::mouseReleaseEvent(QMouseEvent* event) {
    // The event is accepted up front because nothing may touch the event or this object after
    // runDueEvents.
    event->accept();
    controller_->holdDueEvents();
    detector_->handleMouseEvent(event);
    runDueEvents();
}

// Ends the hold and moves the actions into a local vector, so the loop reads no member of a
// control that an action may have deleted.
void TouchRipple::runDueEvents() {
    // The tap runs last: it may remove this control.
    const std::vector<std::function<void()>> due = controller_->takeDueEvents();
    for (const std::function<void()>& run : due) {
        run();
    }
}

void TouchRipple::enterEvent(QEnterEvent* event) {
    // A layer still fading out from an earlier visit is reused and faded back in. A new one is
    // made only after the old one was dismissed and its callback cleared hoverState.
    if (!controller_->hoverState()) {
        controller_->setHoverState(controller_->createBackgroundState(
            touchRippleAlphaTimes(rippleColor_, kHoverAlphaFactor), kHoverFade,
            [this] { controller_->setHoverState(nullptr); }));
    }
    controller_->hoverState()->fadeIn();
    QWidget::enterEvent(event);
}

void TouchRipple::leaveEvent(QEvent* event) {
    if (TouchRippleBackgroundState* hover = controller_->hoverState()) {
        hover->fadeOut();
    }
    QWidget::leaveEvent(event);
}

void TouchRipple::hideEvent(QHideEvent* event) {
    // A control hidden in mid-press cannot count on seeing the release, so the gesture ends here.
    detector_->cancel();
    QWidget::hideEvent(event);
}
