#pragma once

#include <QEasingCurve>
#include <QString>
#include <chrono>
#include <optional>

// How a new ripple treats the ones already running: they go on undisturbed.
enum class TouchRippleOverlapBehavior { overlappable };
// A press is rejected when the pointer leaves the control.
enum class TouchRippleRejectBehavior { leave };
enum class TouchRippleCancelledBehavior { none };
// The long-tap focus phase starts when the held-press ripple is made.
enum class TouchRippleLongTapFocusStartEvent { onRejectable };
// Ripples are painted over the child.
enum class TouchRippleRenderOrderType { foreground };

// "TypeName.member".
QString toString(TouchRippleOverlapBehavior value);
QString toString(TouchRippleRejectBehavior value);
QString toString(TouchRippleCancelledBehavior value);
QString toString(TouchRippleLongTapFocusStartEvent value);
QString toString(TouchRippleRenderOrderType value);

// The standard cubic Bézier easing curves.
namespace TouchRippleCurves {
QEasingCurve ease();
QEasingCurve easeIn();
QEasingCurve easeOut();
QEasingCurve easeInOut();
QEasingCurve linear();
}  // namespace TouchRippleCurves

// The timing of one ripple. Every field may be unset in a partial record; the records a ripple
// runs with have all of them.
struct TouchRippleBehavior {
    using milliseconds = std::chrono::milliseconds;

    std::optional<TouchRippleOverlapBehavior> overlapBehavior;
    // Where the spread starts, and the spread at which the ripple's action becomes due.
    std::optional<double> spreadFrom;
    std::optional<milliseconds> spreadTime;
    std::optional<QEasingCurve> spreadEasing;
    std::optional<milliseconds> fadeInTime;
    std::optional<QEasingCurve> fadeInEasing;
    std::optional<milliseconds> fadeOutTime;
    std::optional<QEasingCurve> fadeOutEasing;

    // A copy in which every field that `other` sets wins.
    TouchRippleBehavior pasteWith(const TouchRippleBehavior& other) const;
    // A copy with the fields that `changes` sets replaced (the same rule, read from the caller).
    TouchRippleBehavior copyWith(const TouchRippleBehavior& changes) const {
        return pasteWith(changes);
    }
    bool isComplete() const;
};

// The tap ripple: from 30 % over 250 ms (ease), in over 100 ms (ease-out), out over 200 ms
// (ease-in).
const TouchRippleBehavior& touchRippleTapBehavior();
// The held-press ripple: the tap ripple from 0 over 1 s linear, in over 1 s linear.
TouchRippleBehavior defaultLongTapBehavior();
// The tap ripple overlaid with `behavior`; the tap ripple itself when there is none.
TouchRippleBehavior toNullSafetedBehavior(const std::optional<TouchRippleBehavior>& behavior);
