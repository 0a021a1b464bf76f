/*
 * Tells taps, repeated taps and long taps apart by letting recognisers compete in one arena per
 * press. A recogniser joins at the pointer-down, accepts or rejects in answer to pointer events
 * and its own timers, and hears the verdict through acceptGesture or rejectGesture. When it drops
 * its last press it asks the host for a reset, which comes later, so its fields stay readable
 * during the verdict callbacks. Timers are not removed from the scheduler; a counter makes
 * outdated ones do nothing.
 */
#include "lib_base/click/touch_ripple_recognizers.h"

#include <QRectF>
#include <QWidget>
#include <algorithm>

#include "framework/delay_scheduler.h"

TouchRippleGestureRecognizer::TouchRippleGestureRecognizer(TouchRippleGestureHost& host)
    : host_(host) {}

// Scheduled timers look at this flag first, so they do not touch the counter of a recogniser that
// is gone.
TouchRippleGestureRecognizer::~TouchRippleGestureRecognizer() {
    *alive_ = false;
}

bool TouchRippleGestureRecognizer::addPointer(const Arena& arena) {
    tracked_.push_back(arena);
    return true;
}

bool TouchRippleGestureRecognizer::isTracking(const TouchRippleGestureArena* arena) const {
    return std::any_of(tracked_.begin(), tracked_.end(),
                       [arena](const Arena& tracked) { return tracked.get() == arena; });
}

void TouchRippleGestureRecognizer::acceptGesture(TouchRippleGestureArena&) {}

void TouchRippleGestureRecognizer::rejectGesture(TouchRippleGestureArena& arena) {
    stopTracking(&arena);
}

void TouchRippleGestureRecognizer::accept() {
    // Works on a copy, because the arena's answer can call stopTracking, which erases from
    // tracked_ during the loop.
    const std::vector<Arena> arenas = tracked_;
    for (const Arena& arena : arenas) {
        arena->accept(this);
    }
}

void TouchRippleGestureRecognizer::reject() {
    const std::vector<Arena> arenas = tracked_;
    for (const Arena& arena : arenas) {
        arena->reject(this);
        stopTracking(arena.get());
    }
}

void TouchRippleGestureRecognizer::stopTracking(TouchRippleGestureArena* arena) {
    const auto found =
        std::find_if(tracked_.begin(), tracked_.end(),
                     [arena](const Arena& tracked) { return tracked.get() == arena; });
    if (found == tracked_.end()) {
        return;
    }
    tracked_.erase(found);
    // Only dropping the last press asks for a reset: a double tap that tracks two presses keeps
    // its count when one of them goes.
    if (tracked_.empty()) {
        host_.scheduleReset(this);
    }
}

void TouchRippleGestureRecognizer::stopTrackingAll() {
    while (!tracked_.empty()) {
        stopTracking(tracked_.front().get());
    }
}

void TouchRippleGestureRecognizer::restartTimer(int& generation, milliseconds delay,
                                                std::function<void()> task) {
    // From 0, a restart makes both the counter and due 1; a cancel then makes the counter 2, so
    // the task finds 2 against 1 and returns. The counter is captured by reference and must
    // therefore be a member of this recogniser.
    const int due = ++generation;
    std::weak_ptr<bool> alive = alive_;
    TouchRippleGestureHost* host = &host_;
    host_.scheduler().schedule(delay, host_.timerContext(),
                               [alive, &generation, due, host, task = std::move(task)] {
                                   const auto living = alive.lock();
                                   if (!living || !*living || generation != due) {
                                       return;
                                   }
                                   host->runTimerTask(task);
                               });
}

BaseTouchRippleGestureRecognizer::BaseTouchRippleGestureRecognizer(
    TouchRippleGestureHost& host, TouchRippleRejectBehavior rejectBehavior)
    : TouchRippleGestureRecognizer(host), rejectBehavior_(rejectBehavior) {}

void BaseTouchRippleGestureRecognizer::handleEvent(const Arena&,
                                                   const TouchRipplePointerEvent& event) {
    if (event.kind == TouchRipplePointerKind::down) {
        startPosition_ = event.position;
    }
    if (event.kind != TouchRipplePointerKind::cancel) {
        currentPosition_ = event.position;
    }
    switch (event.kind) {
        case TouchRipplePointerKind::down:
            onPointerDown();
            break;
        case TouchRipplePointerKind::move:
            if (rejectBehavior_ == TouchRippleRejectBehavior::leave &&
                rejectByOffset(*currentPosition_)) {
                reject();
            }
            break;
        case TouchRipplePointerKind::up:
            onPointerUp();
            break;
        case TouchRipplePointerKind::cancel:
            reject();
            break;
    }
}

bool BaseTouchRippleGestureRecognizer::rejectByOffset(const QPointF& position) const {
    const QWidget* area = host_.area();
    // Points on the edge count as inside: for a control 100 wide, x = 100 stays and x = 100.5
    // leaves.
    return !QRectF(QPointF(0, 0), QSizeF(area->size())).contains(position);
}

void BaseTouchRippleGestureRecognizer::reset() {
    startPosition_.reset();
    currentPosition_.reset();
}

QPointF BaseTouchRippleGestureRecognizer::position() const {
    return currentPosition_.value_or(startPosition_.value_or(QPointF(0, 0)));
}

bool TouchRippleTapGestureRecognizer::addPointer(const Arena& arena) {
    // Only the first pointer of a press is tracked.
    return !isTrackingAny() && TouchRippleGestureRecognizer::addPointer(arena);
}

void TouchRippleTapGestureRecognizer::onPointerDown() {
    if (tapPreviewDelay) {
        restartTimer(previewTimer_, *tapPreviewDelay, [this] { showPreview(); });
    }
}

void TouchRippleTapGestureRecognizer::showPreview() {
    if (rejectable.onRejectable) {
        ripple_ = rejectable.onRejectable(position());
    }
}

void TouchRippleTapGestureRecognizer::onPointerUp() {
    // Otherwise a preview could still appear after the release, while a double tap holds the arena
    // undecided.
    cancelTimer(previewTimer_);
}

void TouchRippleTapGestureRecognizer::acceptGesture(TouchRippleGestureArena& arena) {
    // A ripple already on show is confirmed instead of calling onTap. With a preview delay of 150
    // ms, a release at 100 ms leads to onTap and one at 200 ms to onAccepted, provided
    // onRejectable returned a ripple. The QPointer turns null if the ripple is destroyed
    // meanwhile, and then onTap is called.
    if (ripple_) {
        if (rejectable.onAccepted) {
            rejectable.onAccepted(ripple_);
        }
    } else if (onTap) {
        onTap(position());
    }
    stopTracking(&arena);
}

void TouchRippleTapGestureRecognizer::rejectGesture(TouchRippleGestureArena& arena) {
    if (ripple_ && rejectable.onRejected) {
        rejectable.onRejected(ripple_);
    }
    stopTracking(&arena);
}

void TouchRippleTapGestureRecognizer::reset() {
    cancelTimer(previewTimer_);
    ripple_ = nullptr;
    BaseTouchRippleGestureRecognizer::reset();
}

bool TouchRippleDoubleTapGestureRecognizer::addPointer(const Arena& arena) {
    return TouchRippleGestureRecognizer::addPointer(arena);
}

void TouchRippleDoubleTapGestureRecognizer::onPointerDown() {
    // addPointer has just appended this press, so the last entry is the current one.
    const Arena arena = tracked_.back();
    arena->hold();
    held_.push_back(arena);
    ++count_;
    if (count_ == 2 && focus.onFocusStart) {
        focus.onFocusStart(this);
    }
    const int n = count_ - 1;
    if (n < 1) {
        // No second press came in time. Leaving comes first, so that a sweep run by the release
        // cannot pick this recogniser, and a tap that was waiting can win. If the pointer is still
        // down, the press goes on among the other members.
        restartTimer(windowTimer_, doubleTapWindow, [this] {
            reject();
            releaseAll();
        });
        return;
    }
    const bool continues = onDoubleTap && onDoubleTap(position(), n);
    // Claims the first press as well as this one, so a tap waiting on the first is rejected. The
    // inherited acceptGesture keeps tracking, which preserves the count until the series ends.
    accept();
    if (continues) {
        // The first press's window would otherwise end the series early. A third press within the
        // continue window reports 2 and restarts that window.
        cancelTimer(windowTimer_);
        restartTimer(continueTimer_, doubleTapContinueWindow, [this] { onContinueEnd(); });
    } else {
        onContinueEnd();
    }
}

void TouchRippleDoubleTapGestureRecognizer::onContinueEnd() {
    if (focus.onFocusEnd) {
        focus.onFocusEnd();
    }
    releaseAll();
}

void TouchRippleDoubleTapGestureRecognizer::releaseAll() {
    // Taken out of held_ first, because a release can run a sweep and call back into recognisers.
    // The local list keeps each arena alive after its tracking stops.
    const std::vector<Arena> held = std::move(held_);
    held_.clear();
    for (const Arena& arena : held) {
        stopTracking(arena.get());
        arena->release();
    }
    stopTrackingAll();
}

void TouchRippleDoubleTapGestureRecognizer::reset() {
    count_ = 0;
    cancelTimer(windowTimer_);
    cancelTimer(continueTimer_);
    held_.clear();
    BaseTouchRippleGestureRecognizer::reset();
}

TouchRippleLongTapGestureRecognizer::TouchRippleLongTapGestureRecognizer(
    TouchRippleGestureHost& host, TouchRippleRejectBehavior rejectBehavior,
    TouchRippleLongTapFocusStartEvent focusStartEvent)
    : BaseTouchRippleGestureRecognizer(host, rejectBehavior), focusStartEvent_(focusStartEvent) {}

bool TouchRippleLongTapGestureRecognizer::addPointer(const Arena& arena) {
    return !isTrackingAny() && TouchRippleGestureRecognizer::addPointer(arena);
}

void TouchRippleLongTapGestureRecognizer::onPointerDown() {
    restartTimer(startTimer_, longTapStartDelay, [this] { startLongTappable(); });
}

void TouchRippleLongTapGestureRecognizer::startLongTappable() {
    if (rejectable.onRejectable) {
        ripple_ = rejectable.onRejectable(position());
    }
    if (focusStartEvent_ == TouchRippleLongTapFocusStartEvent::onRejectable && focus.onFocusStart) {
        focus.onFocusStart(this);
    }
    // Counted from the end of the start delay: with the defaults the long tap fires 150 + 1000 =
    // 1150 ms after the pointer-down.
    restartTimer(longTapTimer_, longTappableDuration, [this] { continueLongTap(); });
}

void TouchRippleLongTapGestureRecognizer::continueLongTap() {
    if (ripple_ && rejectable.onRejected) {
        rejectable.onRejected(ripple_);
    }
    if (onLongTap) {
        ++count_;
        onLongTap(position(), count_);
    }
    accept();
}

void TouchRippleLongTapGestureRecognizer::onPointerUp() {
    // Zero means no long tap has been reported: with the defaults, a release at 600 ms leaves the
    // press to the other members and ends the focus.
    if (count_ == 0) {
        reject();
        onContinueEnd();
    } else {
        accept();
    }
}

void TouchRippleLongTapGestureRecognizer::onContinueEnd() {
    if (focus.onFocusEnd) {
        focus.onFocusEnd();
    }
}

void TouchRippleLongTapGestureRecognizer::acceptGesture(TouchRippleGestureArena& arena) {
    stopTracking(&arena);
    if (ripple_) {
        if (rejectable.onAccepted) {
            rejectable.onAccepted(ripple_);
        }
        onContinueEnd();
    }
    if (ripple_ && rejectable.onRejected) {
        rejectable.onRejected(ripple_);
    }
}

void TouchRippleLongTapGestureRecognizer::rejectGesture(TouchRippleGestureArena& arena) {
    stopTracking(&arena);
    // A press lost within the start delay has no ripple yet, so no callback runs. The reset that
    // follows stops the timers still pending.
    if (ripple_) {
        if (rejectable.onRejected) {
            rejectable.onRejected(ripple_);
        }
        onContinueEnd();
    }
}

void TouchRippleLongTapGestureRecognizer::reset() {
    count_ = 0;
    cancelTimer(startTimer_);
    cancelTimer(longTapTimer_);
    ripple_ = nullptr;
    BaseTouchRippleGestureRecognizer::reset();
}

// Hears the release last, after the others have reacted to it. With only onTap set, the tap and
// this recogniser are the two members: both remain when the arena closes, and once this one leaves
// at the release, the tap is the last left and wins.
void EmptyGestureRecognizer::handleEvent(const Arena& arena, const TouchRipplePointerEvent& event) {
    if (event.kind == TouchRipplePointerKind::up || event.kind == TouchRipplePointerKind::cancel) {
        const Arena keep = arena;
        keep->reject(this);
        stopTracking(keep.get());
    }
}
