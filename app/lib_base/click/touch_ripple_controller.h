#pragma once

#include <QColor>
#include <QObject>
#include <QPointF>
#include <chrono>
#include <functional>
#include <vector>

#include "lib_base/click/touch_ripple_behavior.h"

class TouchRipplePaintable;
class TouchRippleState;
class TouchRippleBackgroundState;

// Keeps a control's live ripples, in creation order, and its hover layer, and says when they
// need painting (`changed`, on every frame of any of them). The ripples and the layer belong to
// the controller; a ripple goes once it has faded out.
class TouchRippleController : public QObject {
    Q_OBJECT
public:
    explicit TouchRippleController(QObject* parent = nullptr);
    ~TouchRippleController() override;

    // A new ripple; `behavior` must be complete.
    TouchRippleState* createState(const TouchRippleBehavior& behavior,
                                  std::function<void()> eventCallBack, QPointF origin,
                                  bool rejectable);
    // Paints the ripple from now on and keeps it until it is dispatched.
    void attach(TouchRippleState* ripple);
    // Forgets and disposes of the ripple.
    void dispatch(TouchRippleState* ripple);

    TouchRippleBackgroundState* createBackgroundState(QColor color,
                                                      std::chrono::milliseconds duration,
                                                      std::function<void()> onDismissed);
    TouchRippleBackgroundState* hoverState() const { return hoverState_; }
    // Takes the layer (or none) and disposes of the one before.
    void setHoverState(TouchRippleBackgroundState* layer);

    const std::vector<TouchRippleState*>& rippleStates() const { return rippleStates_; }
    // The hover layer, when there is one, then the ripples in order.
    std::vector<const TouchRipplePaintable*> paints() const;

    // The one stack that paints these layers; binding a second one throws std::logic_error.
    void bindVsync(QObject* stack);
    void releaseVsync(QObject* stack);
    // Disposes of the hover layer and every live ripple.
    void disposeAll();

    // While held, the actions of ripples coming due are kept for the holder to run once it has
    // handled the event that started them (they may remove the control); otherwise they run on
    // the next turn of the event loop.
    void holdDueEvents() { holding_ = true; }
    std::vector<std::function<void()>> takeDueEvents();

signals:
    void changed();

private:
    TouchRippleBackgroundState* hoverState_ = nullptr;
    std::vector<TouchRippleState*> rippleStates_;
    QObject* vsync_ = nullptr;
    bool holding_ = false;
    std::vector<std::function<void()>> dueEvents_;
};
