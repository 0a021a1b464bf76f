#pragma once

#include <QPointF>
#include <QPointer>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "lib_base/click/touch_ripple_behavior.h"
#include "lib_base/click/touch_ripple_gesture_arena.h"

class DelayScheduler;
class QWidget;
class TouchRippleGestureRecognizer;
class TouchRippleState;

enum class TouchRipplePointerKind { down, move, up, cancel };

// One pointer event in the control's local coordinates.
struct TouchRipplePointerEvent {
    TouchRipplePointerKind kind;
    QPointF position;
};

// What the recognisers of one control need of the detector that holds them.
class TouchRippleGestureHost {
public:
    virtual ~TouchRippleGestureHost() = default;
    virtual QWidget* area() const = 0;
    virtual DelayScheduler& scheduler() const = 0;
    // Resets the recogniser right after the event or timer being handled.
    virtual void scheduleReset(TouchRippleGestureRecognizer* recognizer) = 0;
    // Runs a timer's task, then the resets it caused.
    virtual void runTimerTask(const std::function<void()>& task) = 0;
    // The timers' context: a task is dropped once it is gone.
    virtual QObject* timerContext() = 0;
};

// A member of a control's recogniser family. It joins a press at its pointer-down and hears the
// press's events while it tracks it; once it tracks no press any more, the detector resets it
// right after the event (or timer) being handled.
class TouchRippleGestureRecognizer : public TouchRippleGestureArenaMember {
public:
    using Arena = std::shared_ptr<TouchRippleGestureArena>;
    using milliseconds = std::chrono::milliseconds;

    explicit TouchRippleGestureRecognizer(TouchRippleGestureHost& host);
    ~TouchRippleGestureRecognizer() override;

    // Joins the press; false when this recogniser takes no further pointer now.
    virtual bool addPointer(const Arena& arena);
    virtual void handleEvent(const Arena& arena, const TouchRipplePointerEvent& event) = 0;
    virtual void reset() {}
    bool isTracking(const TouchRippleGestureArena* arena) const;
    bool isTrackingAny() const { return !tracked_.empty(); }

    void acceptGesture(TouchRippleGestureArena& arena) override;
    void rejectGesture(TouchRippleGestureArena& arena) override;

protected:
    // Declares this recogniser the winner, or makes it leave, in every press it tracks.
    void accept();
    void reject();
    void stopTracking(TouchRippleGestureArena* arena);
    void stopTrackingAll();
    // (Re)starts the timer behind `generation`: `task` runs after `delay` unless the timer is
    // restarted or cancelled first, or the recogniser is gone.
    void restartTimer(int& generation, milliseconds delay, std::function<void()> task);
    static void cancelTimer(int& generation) { ++generation; }

    TouchRippleGestureHost& host_;
    std::vector<Arena> tracked_;

private:
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// What the touch-ripple recognisers share: positions, the leave rule and the common steps.
class BaseTouchRippleGestureRecognizer : public TouchRippleGestureRecognizer {
public:
    BaseTouchRippleGestureRecognizer(TouchRippleGestureHost& host,
                                     TouchRippleRejectBehavior rejectBehavior);

    void handleEvent(const Arena& arena, const TouchRipplePointerEvent& event) override;
    // Whether `position` lies outside the control.
    bool rejectByOffset(const QPointF& position) const;
    void reset() override;

    // The current position, else the start position, else (0, 0).
    QPointF position() const;

protected:
    virtual void onPointerDown() {}
    virtual void onPointerUp() {}

    TouchRippleRejectBehavior rejectBehavior_;
    std::optional<QPointF> startPosition_;
    std::optional<QPointF> currentPosition_;
};

// A provisional ripple: asked for while a press is undecided, accepted when it wins, rejected
// when it loses.
struct TouchRippleRejectableHandlers {
    std::function<void(TouchRippleState*)> onAccepted;
    std::function<void(TouchRippleState*)> onRejected;
    std::function<TouchRippleState*(const QPointF&)> onRejectable;
};

struct TouchRippleFocusHandlers {
    std::function<void(TouchRippleGestureRecognizer*)> onFocusStart;
    std::function<void()> onFocusEnd;
};

// The tap: the press wins at its release. With a preview delay, a provisional ripple shows that
// long after the pointer-down.
class TouchRippleTapGestureRecognizer : public BaseTouchRippleGestureRecognizer {
public:
    using BaseTouchRippleGestureRecognizer::BaseTouchRippleGestureRecognizer;

    std::function<void(const QPointF&)> onTap;
    TouchRippleRejectableHandlers rejectable;
    std::optional<milliseconds> tapPreviewDelay;

    bool addPointer(const Arena& arena) override;
    void acceptGesture(TouchRippleGestureArena& arena) override;
    void rejectGesture(TouchRippleGestureArena& arena) override;
    void reset() override;

protected:
    void onPointerDown() override;
    void onPointerUp() override;

private:
    void showPreview();

    int previewTimer_ = 0;
    QPointer<TouchRippleState> ripple_;
};

// Two or more presses in a row: holds each press's arena so that its release cannot decide it;
// a second press within the window wins, further presses within the continue window count on.
class TouchRippleDoubleTapGestureRecognizer : public BaseTouchRippleGestureRecognizer {
public:
    using BaseTouchRippleGestureRecognizer::BaseTouchRippleGestureRecognizer;

    // The position and the count (1 for the second press); true continues the count.
    std::function<bool(const QPointF&, int)> onDoubleTap;
    TouchRippleFocusHandlers focus;
    milliseconds doubleTapWindow{250};
    milliseconds doubleTapContinueWindow{750};

    bool addPointer(const Arena& arena) override;
    void reset() override;

protected:
    void onPointerDown() override;

private:
    void onContinueEnd();
    void releaseAll();

    int windowTimer_ = 0;
    int continueTimer_ = 0;
    int count_ = 0;
    std::vector<Arena> held_;
};

// The long tap: 150 ms after the pointer-down a provisional ripple grows; the long-tap duration
// after that the long tap fires once and wins the press.
class TouchRippleLongTapGestureRecognizer : public BaseTouchRippleGestureRecognizer {
public:
    TouchRippleLongTapGestureRecognizer(TouchRippleGestureHost& host,
                                        TouchRippleRejectBehavior rejectBehavior,
                                        TouchRippleLongTapFocusStartEvent focusStartEvent);

    TouchRippleRejectableHandlers rejectable;
    TouchRippleFocusHandlers focus;
    // The position and how often the long tap fired in this press.
    std::function<void(const QPointF&, int)> onLongTap;
    milliseconds longTappableDuration{1000};
    milliseconds longTapStartDelay{150};

    int longTapCount() const { return count_; }

    bool addPointer(const Arena& arena) override;
    void acceptGesture(TouchRippleGestureArena& arena) override;
    void rejectGesture(TouchRippleGestureArena& arena) override;
    void reset() override;

protected:
    void onPointerDown() override;
    void onPointerUp() override;

private:
    void startLongTappable();
    void continueLongTap();
    void onContinueEnd();

    TouchRippleLongTapFocusStartEvent focusStartEvent_;
    int startTimer_ = 0;
    int longTapTimer_ = 0;
    int count_ = 0;
    QPointer<TouchRippleState> ripple_;
};

// Joins every press and leaves at its release, so that no press is decided by elimination while
// it lasts.
class EmptyGestureRecognizer : public TouchRippleGestureRecognizer {
public:
    using TouchRippleGestureRecognizer::TouchRippleGestureRecognizer;

    void handleEvent(const Arena& arena, const TouchRipplePointerEvent& event) override;
};
