#pragma once

#include <QColor>
#include <QPointF>
#include <QWidget>
#include <chrono>
#include <functional>

#include "lib_base/click/touch_ripple_behavior.h"

class DelayScheduler;
class TouchRippleController;
class TouchRippleGestureDetector;
class TouchRippleStack;
class TouchRippleState;

// The touch feedback and gesture surface of a guarded control: hand cursor, a hover layer at
// 40 % of the ripple colour's alpha fading over 75 ms, a soft blurred circle spreading from the
// release point, and a slower one while a press is held towards a long tap. A tap is delivered
// from its ripple, on the ripple's first frame, as the last step of handling the release; a press
// held until the long tap fires delivers no tap; a press whose pointer leaves the control delivers
// nothing. Tab reaches the control, a click does not move the focus, and Enter or Space taps it
// from its centre while it holds the focus.
class TouchRipple : public QWidget {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kLongTapStartDelay{150};
    static constexpr std::chrono::milliseconds kHoverFade{75};
    static constexpr double kHoverAlphaFactor = 0.4;

    // `onLongTap` hears how often the long tap fired in the press.
    TouchRipple(QWidget* child, std::function<void()> onTap, std::function<void(int)> onLongTap,
                std::chrono::seconds longTappableDuration, QWidget* parent = nullptr);
    ~TouchRipple() override;

    QWidget* child() const;
    QColor rippleColor() const { return rippleColor_; }
    void setRippleColor(const QColor& color);
    double borderRadius() const;
    void setBorderRadius(double radius);
    // The timers of the gestures (the application context's unless a test sets its own).
    void setDelayScheduler(DelayScheduler& scheduler);

    TouchRippleController* controller() const { return controller_; }
    TouchRippleGestureDetector* gestureDetector() const { return detector_; }
    const TouchRippleBehavior& tapBehavior() const { return touchRippleTapBehavior(); }
    const TouchRippleBehavior& longTapBehavior() const { return longTapBehavior_; }
    // Ripples still spreading or fading.
    int liveRipples() const;

protected:
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    TouchRippleState* createRipple(const TouchRippleBehavior& behavior,
                                   std::function<void()> eventCallBack, const QPointF& origin,
                                   bool rejectable);
    void updateGestures();
    // Runs the actions that came due while they were held.
    void runDueEvents();

    TouchRippleController* controller_;
    TouchRippleGestureDetector* detector_;
    TouchRippleStack* stack_;
    std::function<void()> onTap_;
    std::function<void(int)> onLongTap_;
    std::chrono::milliseconds longTappableDuration_;
    TouchRippleBehavior longTapBehavior_;
    QColor rippleColor_{0, 0, 0, 0};
};
