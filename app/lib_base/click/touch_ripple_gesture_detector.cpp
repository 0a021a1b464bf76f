/*
 * Follows one left-button press at a time over a widget and lets a set of recognisers compete for
 * it. A pointer-down creates an arena and offers it to the recognisers; later events go to those
 * still tracking that arena, which is closed after the down and swept after the up or cancel.
 * Recognisers that stop tracking ask for a reset, which waits in a list until the current event or
 * timer task has run. A press has no effect before update has created the recognisers.
 */
#include "lib_base/click/touch_ripple_gesture_detector.h"

#include <QMouseEvent>
#include <QWidget>
#include <algorithm>

#include "framework/delay_scheduler.h"

TouchRippleGestureDetector::TouchRippleGestureDetector(QWidget* area, DelayScheduler* scheduler)
    : QObject(area), area_(area), scheduler_(scheduler ? scheduler : &DelayScheduler::system()) {}

TouchRippleGestureDetector::~TouchRippleGestureDetector() {
    press_.reset();
    pendingResets_.clear();
}

void TouchRippleGestureDetector::update(const TouchRippleGestureHandlers& handlers,
                                        const TouchRippleGestureSettings& settings) {
    const bool tap = bool(handlers.onTap);
    const bool doubleTap = bool(handlers.onDoubleTap);
    const bool longTap = bool(handlers.onLongTapRejectable);
    // The list is empty only before the first call, because a build ends by adding the empty
    // recogniser. After that, only a handler appearing or disappearing forces a rebuild: swapping
    // one onTap for another keeps the objects and the press in progress.
    if (recognizers_.empty() || tap != hasTap_ || doubleTap != hasDoubleTap_ ||
        longTap != hasLongTap_) {
        press_.reset();
        // These are bare pointers into recognizers_, so they have to go before the objects do.
        pendingResets_.clear();
        recognizers_.clear();
        hasTap_ = tap;
        hasDoubleTap_ = doubleTap;
        hasLongTap_ = longTap;
        if (tap) {
            recognizers_.push_back(
                std::make_unique<TouchRippleTapGestureRecognizer>(*this, settings.rejectBehavior));
        }
        if (doubleTap) {
            recognizers_.push_back(std::make_unique<TouchRippleDoubleTapGestureRecognizer>(
                *this, settings.rejectBehavior));
        }
        if (longTap) {
            recognizers_.push_back(std::make_unique<TouchRippleLongTapGestureRecognizer>(
                *this, settings.rejectBehavior, settings.longTapFocusStartEvent));
        }
        recognizers_.push_back(std::make_unique<EmptyGestureRecognizer>(*this));
    }
    // Recognisers that were kept get the new callbacks and durations too. A timer already started
    // keeps the delay it was scheduled with.
    for (const auto& recognizer : recognizers_) {
        if (auto* r = dynamic_cast<TouchRippleTapGestureRecognizer*>(recognizer.get())) {
            r->onTap = handlers.onTap;
            r->rejectable = {handlers.onAccepted, handlers.onRejected, handlers.onTapRejectable};
            r->tapPreviewDelay = settings.tapPreviewDelay;
        } else if (auto* d =
                       dynamic_cast<TouchRippleDoubleTapGestureRecognizer*>(recognizer.get())) {
            d->doubleTapWindow = settings.doubleTapWindow;
            d->doubleTapContinueWindow = settings.doubleTapContinueWindow;
            d->onDoubleTap = handlers.onDoubleTap;
            d->focus = {handlers.onFocusStart, handlers.onFocusEnd};
        } else if (auto* l = dynamic_cast<TouchRippleLongTapGestureRecognizer*>(recognizer.get())) {
            l->rejectable = {handlers.onAccepted, handlers.onRejected,
                             handlers.onLongTapRejectable};
            l->onLongTap = handlers.onLongTap;
            l->longTapStartDelay = settings.longTapStartDelay;
            l->longTappableDuration = settings.longTappableDuration;
            l->focus = {handlers.onFocusStart, handlers.onFocusEnd};
        }
    }
}

bool TouchRippleGestureDetector::handleMouseEvent(QMouseEvent* event) {
    // Mapping from the global position gives coordinates of area_ even if the event was delivered
    // to another widget.
    const QPointF position = area_->mapFromGlobal(event->globalPosition());
    switch (event->type()) {
        case QEvent::MouseButtonPress:
            if (event->button() != Qt::LeftButton || press_) {
                return false;
            }
            handlePointer({TouchRipplePointerKind::down, position});
            return true;
        case QEvent::MouseMove:
            if (!press_) {
                return false;
            }
            handlePointer({TouchRipplePointerKind::move, position});
            return true;
        case QEvent::MouseButtonRelease:
            if (event->button() != Qt::LeftButton || !press_) {
                return false;
            }
            handlePointer({TouchRipplePointerKind::up, position});
            return true;
        default:
            return false;
    }
}

void TouchRippleGestureDetector::handlePointer(const TouchRipplePointerEvent& event) {
    // This local reference keeps the arena alive to the end of the call, although callbacks may
    // drop other references and press_ is reset below.
    std::shared_ptr<TouchRippleGestureArena> arena;
    if (event.kind == TouchRipplePointerKind::down) {
        arena = std::make_shared<TouchRippleGestureArena>();
        press_ = arena;
        for (const auto& recognizer : recognizers_) {
            if (recognizer->addPointer(arena)) {
                arena->add(recognizer.get());
            }
        }
    } else {
        arena = press_;
        if (!arena) {
            return;
        }
    }
    for (const auto& recognizer : recognizers_) {
        // Checked just before each delivery, because an earlier recogniser's reaction to the same
        // event can settle the arena and make later ones stop tracking.
        if (recognizer->isTracking(arena.get())) {
            recognizer->handleEvent(arena, event);
        }
    }
    switch (event.kind) {
        case TouchRipplePointerKind::down:
            arena->close();
            break;
        case TouchRipplePointerKind::up:
        case TouchRipplePointerKind::cancel:
            // The recognisers have heard the release by now. If the double tap holds the arena,
            // the decision waits, and the arena outlives press_ through the recognisers' own
            // references.
            arena->sweep();
            press_.reset();
            break;
        case TouchRipplePointerKind::move:
            break;
    }
    flushResets();
}

void TouchRippleGestureDetector::cancel() {
    if (press_) {
        // The empty point is not used as a position: on a cancel the recognisers keep their last
        // one.
        handlePointer({TouchRipplePointerKind::cancel, QPointF()});
    }
}

void TouchRippleGestureDetector::scheduleReset(TouchRippleGestureRecognizer* recognizer) {
    if (std::find(pendingResets_.begin(), pendingResets_.end(), recognizer) ==
        pendingResets_.end()) {
        pendingResets_.push_back(recognizer);
    }
}

void TouchRippleGestureDetector::runTimerTask(const std::function<void()>& task) {
    // A task can end tracking with no pointer event to follow, as when the double-tap window runs
    // out, so the resets are flushed here as well.
    task();
    flushResets();
}

void TouchRippleGestureDetector::flushResets() {
    while (!pendingResets_.empty()) {
        TouchRippleGestureRecognizer* recognizer = pendingResets_.front();
        pendingResets_.erase(pendingResets_.begin());
        // A recogniser that tracks a press again by now is skipped, since a reset would wipe the
        // state of that press.
        if (!recognizer->isTrackingAny()) {
            recognizer->reset();
        }
    }
}
