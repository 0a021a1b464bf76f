#pragma once

#include <QObject>
#include <QPointF>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "lib_base/click/touch_ripple_behavior.h"
#include "lib_base/click/touch_ripple_recognizers.h"

class DelayScheduler;
class QMouseEvent;
class QWidget;

// The handlers a control gives its recognisers; each is optional. A tap recogniser is installed
// for `onTap`, a double-tap one for `onDoubleTap`, a long-tap one for `onLongTapRejectable`.
struct TouchRippleGestureHandlers {
    std::function<void(const QPointF&)> onTap;
    std::function<TouchRippleState*(const QPointF&)> onTapRejectable;
    std::function<bool(const QPointF&, int)> onDoubleTap;
    std::function<TouchRippleState*(const QPointF&)> onLongTapRejectable;
    std::function<void(const QPointF&, int)> onLongTap;
    std::function<void(TouchRippleState*)> onAccepted;
    std::function<void(TouchRippleState*)> onRejected;
    std::function<void(TouchRippleGestureRecognizer*)> onFocusStart;
    std::function<void()> onFocusEnd;
};

struct TouchRippleGestureSettings {
    using milliseconds = std::chrono::milliseconds;

    TouchRippleRejectBehavior rejectBehavior = TouchRippleRejectBehavior::leave;
    TouchRippleLongTapFocusStartEvent longTapFocusStartEvent =
        TouchRippleLongTapFocusStartEvent::onRejectable;
    std::optional<milliseconds> tapPreviewDelay;
    milliseconds doubleTapWindow{250};
    milliseconds doubleTapContinueWindow{750};
    milliseconds longTappableDuration{1000};
    milliseconds longTapStartDelay{150};
};

// Turns the left-button mouse events of one control into its recognisers' outcomes. The
// recognisers join each press in the order tap, double tap, long tap, then the empty one, and
// hear its events in that order. Only one press is followed at a time; other buttons are
// ignored. Timers run on the given scheduler.
class TouchRippleGestureDetector : public QObject, public TouchRippleGestureHost {
    Q_OBJECT
public:
    explicit TouchRippleGestureDetector(QWidget* area, DelayScheduler* scheduler = nullptr);
    ~TouchRippleGestureDetector() override;

    // Installs the recognisers the handlers ask for (rebuilt only when that set changes) and
    // hands them the current handlers and settings.
    void update(const TouchRippleGestureHandlers& handlers,
                const TouchRippleGestureSettings& settings);

    QWidget* area() const override { return area_; }
    DelayScheduler& scheduler() const override { return *scheduler_; }
    void setScheduler(DelayScheduler& scheduler) { scheduler_ = &scheduler; }

    // True when the event was one of the followed press's.
    bool handleMouseEvent(QMouseEvent* event);
    void handlePointer(const TouchRipplePointerEvent& event);
    // The press is over without an outcome (the control was hidden or disabled).
    void cancel();

    void scheduleReset(TouchRippleGestureRecognizer* recognizer) override;
    void runTimerTask(const std::function<void()>& task) override;
    QObject* timerContext() override { return this; }

    const std::vector<std::unique_ptr<TouchRippleGestureRecognizer>>& recognizers() const {
        return recognizers_;
    }

private:
    void flushResets();

    QWidget* area_;
    DelayScheduler* scheduler_;
    std::vector<std::unique_ptr<TouchRippleGestureRecognizer>> recognizers_;
    bool hasTap_ = false;
    bool hasDoubleTap_ = false;
    bool hasLongTap_ = false;
    std::shared_ptr<TouchRippleGestureArena> press_;
    std::vector<TouchRippleGestureRecognizer*> pendingResets_;
};
