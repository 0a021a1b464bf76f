/*
 * Puts time in the test's hands: it advances the clock and fires the timer itself. The two are not
 * linked, so advancing the clock ticks nothing.
 */
#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include "utils/clock.h"
#include "utils/repeating_timer.h"

// A clock the test moves by hand.
class ManualClock : public Clock {
public:
    std::chrono::system_clock::time_point now() const override { return now_; }
    void advance(std::chrono::milliseconds step) { now_ += step; }

private:
    // A fixed start keeps results independent of the real date.
    std::chrono::system_clock::time_point now_ =
        std::chrono::system_clock::time_point(std::chrono::hours(24 * 365 * 50));
};

// A periodic timer the test ticks by hand; the last one made is reachable through `latest`.
class ManualTimer : public RepeatingTimer {
public:
    explicit ManualTimer(ManualTimer** latest) : latest_(latest) { *latest_ = this; }
    ~ManualTimer() override {
        // A newer timer may have registered already; its pointer must survive this one's end.
        if (*latest_ == this) {
            *latest_ = nullptr;
        }
    }
    void start(std::chrono::milliseconds interval, std::function<void()> tick) override {
        interval_ = interval;
        tick_ = std::move(tick);
    }
    void stop() override { tick_ = nullptr; }
    bool isActive() const override { return bool(tick_); }
    void fire() {
        if (tick_) {
            // The callback may call stop() or start(), which would replace tick_ while it runs, so
            // a copy is called.
            auto tick = tick_;
            tick();
        }
    }
    std::chrono::milliseconds interval() const { return interval_; }

    // `latest` must outlive the factory and its timers, which write through it.
    static RepeatingTimerFactory factory(ManualTimer** latest) {
        return [latest] { return std::make_unique<ManualTimer>(latest); };
    }

private:
    ManualTimer** latest_;
    std::chrono::milliseconds interval_{0};
    std::function<void()> tick_;
};
