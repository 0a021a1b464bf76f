/*
 * Holds the timing records that ripples run with and the rule for combining them. The tap record
 * is the complete base, and the other records are made by pasting a partial record over it. A
 * field left unset therefore falls back to the tap timing.
 */
#include "lib_base/click/touch_ripple_behavior.h"

#include <QPointF>

namespace {

// Builds a one-segment spline from the implied start (0, 0) to (1, 1). The two points given are
// the control points, in the order of CSS cubic-bezier.
QEasingCurve touchRippleCubic(qreal x1, qreal y1, qreal x2, qreal y2) {
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(x1, y1), QPointF(x2, y2), QPointF(1, 1));
    return curve;
}

template <class T>
void touchRipplePaste(std::optional<T>& into, const std::optional<T>& from) {
    // An unset source field leaves the target as it was, so pasting can replace a value but never
    // clear one.
    if (from) {
        into = from;
    }
}

}  // namespace

// The argument is ignored because the enum has a single member; a second member would need a real
// case distinction, here and in the overloads below.
QString toString(TouchRippleOverlapBehavior) {
    return QStringLiteral("TouchRippleOverlapBehavior.overlappable");
}
QString toString(TouchRippleRejectBehavior) {
    return QStringLiteral("TouchRippleRejectBehavior.leave");
}
QString toString(TouchRippleCancelledBehavior) {
    return QStringLiteral("TouchRippleCancelledBehavior.none");
}
QString toString(TouchRippleLongTapFocusStartEvent) {
    return QStringLiteral("TouchRippleLongTapFocusStartEvent.onRejectable");
}
QString toString(TouchRippleRenderOrderType) {
    return QStringLiteral("TouchRippleRenderOrderType.foreground");
}

namespace TouchRippleCurves {
QEasingCurve ease() {
    return touchRippleCubic(0.25, 0.1, 0.25, 1.0);
}
QEasingCurve easeIn() {
    return touchRippleCubic(0.42, 0.0, 1.0, 1.0);
}
QEasingCurve easeOut() {
    return touchRippleCubic(0.0, 0.0, 0.58, 1.0);
}
QEasingCurve easeInOut() {
    return touchRippleCubic(0.42, 0.0, 0.58, 1.0);
}
QEasingCurve linear() {
    return QEasingCurve(QEasingCurve::Linear);
}
}  // namespace TouchRippleCurves

TouchRippleBehavior TouchRippleBehavior::pasteWith(const TouchRippleBehavior& other) const {
    TouchRippleBehavior result = *this;
    touchRipplePaste(result.overlapBehavior, other.overlapBehavior);
    touchRipplePaste(result.spreadFrom, other.spreadFrom);
    touchRipplePaste(result.spreadTime, other.spreadTime);
    touchRipplePaste(result.spreadEasing, other.spreadEasing);
    touchRipplePaste(result.fadeInTime, other.fadeInTime);
    touchRipplePaste(result.fadeInEasing, other.fadeInEasing);
    touchRipplePaste(result.fadeOutTime, other.fadeOutTime);
    touchRipplePaste(result.fadeOutEasing, other.fadeOutEasing);
    return result;
}

bool TouchRippleBehavior::isComplete() const {
    // This tests presence, not value: the long-tap record's spreadFrom of 0.0 counts as set.
    return overlapBehavior && spreadFrom && spreadTime && spreadEasing && fadeInTime &&
           fadeInEasing && fadeOutTime && fadeOutEasing;
}

const TouchRippleBehavior& touchRippleTapBehavior() {
    using std::chrono::milliseconds;
    // The initialisers are positional and follow the field order of the struct, so reordering
    // fields there means reordering them here. The record is built once, on first use, and shared
    // by reference.
    static const TouchRippleBehavior tap{
        TouchRippleOverlapBehavior::overlappable,
        0.3,
        milliseconds(250),
        TouchRippleCurves::ease(),
        milliseconds(100),
        TouchRippleCurves::easeOut(),
        milliseconds(200),
        TouchRippleCurves::easeIn(),
    };
    return tap;
}

// Only the spread and fade-in fields change. The overlap rule and the fade-out, 200 ms with
// ease-in, come from the tap record.
TouchRippleBehavior defaultLongTapBehavior() {
    TouchRippleBehavior changes;
    changes.spreadFrom = 0.0;
    changes.spreadTime = std::chrono::seconds(1);
    changes.spreadEasing = TouchRippleCurves::linear();
    changes.fadeInTime = std::chrono::seconds(1);
    changes.fadeInEasing = TouchRippleCurves::linear();
    return touchRippleTapBehavior().copyWith(changes);
}

TouchRippleBehavior toNullSafetedBehavior(const std::optional<TouchRippleBehavior>& behavior) {
    // The result is complete even for a partly filled argument, since the base has every field
    // set.
    return behavior ? touchRippleTapBehavior().pasteWith(*behavior) : touchRippleTapBehavior();
}
