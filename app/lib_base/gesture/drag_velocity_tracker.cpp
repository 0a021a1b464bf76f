/*
 * Collects timed pointer positions and derives a speed from the newest run of them, walking
 * backwards until a sample is too old or lies before a rest.
 */
#include "lib_base/gesture/drag_velocity_tracker.h"

#include <cmath>

namespace {

constexpr quint64 kTrackerHorizonMs = 100;
constexpr quint64 kTrackerPointerStoppedMs = 40;

}  // namespace

void DragVelocityTracker::addSample(qreal coordinate, quint64 timestamp) {
    samples_.append({coordinate, timestamp});
}

qreal DragVelocityTracker::velocity(qreal minimum) const {
    if (samples_.isEmpty()) {
        return 0;
    }
    const Sample& newest = samples_.last();
    const Sample* oldest = &newest;
    // Age is measured against the newest sample, rest against the one kept last; both differences
    // are unsigned, so timestamps must not decrease.
    for (qsizetype i = samples_.size() - 2; i >= 0; --i) {
        const Sample& sample = samples_[i];
        const bool tooOld = newest.timestamp - sample.timestamp > kTrackerHorizonMs;
        const bool rested = oldest->timestamp - sample.timestamp > kTrackerPointerStoppedMs;
        if (tooOld || rested) {
            break;
        }
        oldest = &sample;
    }
    const quint64 span = newest.timestamp - oldest->timestamp;
    if (span == 0) {
        return 0;
    }
    // From 10 at 0 ms to 25 at 30 ms gives 15 * 1000 / 30 = 500.
    const qreal speed = (newest.coordinate - oldest->coordinate) * 1000 / static_cast<qreal>(span);
    return std::abs(speed) < minimum ? 0 : speed;
}
