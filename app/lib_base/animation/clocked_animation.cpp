#include "lib_base/animation/clocked_animation.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>

#include "utils/frame_clock.h"
#include "utils/repeating_timer.h"

namespace {

constexpr std::chrono::milliseconds kClockedAnimationFrame{16};

}  // namespace

ClockedAnimation::ClockedAnimation(int durationMs, std::function<double(double)> curve,
                                   FrameClock& clock)
    : durationMs_(std::max(1, durationMs)),
      curve_(std::move(curve)),
      clock_(clock),
      frames_(clock_.createRepeating()) {}

ClockedAnimation::~ClockedAnimation() {
    frames_->stop();
}

void ClockedAnimation::setDurationMs(int durationMs) {
    durationMs_ = std::max(1, durationMs);
}

double ClockedAnimation::linear(double fraction) {
    return std::clamp(fraction, 0.0, 1.0);
}

double ClockedAnimation::pulse(double fraction) {
    const double f = std::clamp(fraction, 0.0, 1.0);
    return f < 0.5 ? 1.0 - 0.8 * (f / 0.5) : 0.2 + 0.8 * ((f - 0.5) / 0.5);
}

void ClockedAnimation::forward() {
    start(false);
}

void ClockedAnimation::repeat() {
    start(true);
}

void ClockedAnimation::start(bool repeating) {
    repeating_ = repeating;
    running_ = true;
    fraction_ = 0;
    startedMs_ = clock_.nowMs();
    frames_->start(kClockedAnimationFrame, [this] { tick(); });
    if (onValue_) {
        onValue_(value());
    }
}

void ClockedAnimation::stop() {
    if (!running_) {
        return;
    }
    fraction_ = fractionNow();
    running_ = false;
    frames_->stop();
}

void ClockedAnimation::reset() {
    stop();
    fraction_ = 0;
    if (onValue_) {
        onValue_(value());
    }
}

double ClockedAnimation::fractionNow() const {
    if (!running_) {
        return fraction_;
    }
    const double elapsed = static_cast<double>(clock_.nowMs() - startedMs_) / durationMs_;
    if (repeating_) {
        return elapsed - std::floor(elapsed);
    }
    return std::min(elapsed, 1.0);
}

double ClockedAnimation::value() const {
    return curve_ ? curve_(fractionNow()) : fractionNow();
}

void ClockedAnimation::tick() {
    if (!running_) {
        return;
    }
    if (!repeating_ && fractionNow() >= 1.0) {
        fraction_ = 1.0;
        running_ = false;
        frames_->stop();
    }
    if (onValue_) {
        onValue_(value());
    }
}
