/*
 * Puts time under a test's control: the clock, the repeating timer and the one-shots stand still
 * until the test moves or fires them. The timer factory and the one-shot scheduler capture a
 * pointer to the test's own variable or object, which must outlive their use.
 */
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "manager/midnight_reload.h"
#include "utils/clock.h"
#include "utils/repeating_timer.h"

// A clock the test moves by hand.
class ManualClock : public Clock {
public:
    std::chrono::system_clock::time_point now() const override { return now_; }
    void advance(std::chrono::milliseconds step) { now_ += step; }

private:
    // Starts 24 * 365 * 50 = 438,000 hours, or 18,250 days, after the epoch, the same instant in
    // every run.
    std::chrono::system_clock::time_point now_ =
        std::chrono::system_clock::time_point(std::chrono::hours(24 * 365 * 50));
};

// A periodic timer the test ticks by hand; the last one made is reachable through `latest`.
class ManualTimer : public RepeatingTimer {
public:
    explicit ManualTimer(ManualTimer** latest) : latest_(latest) { *latest_ = this; }
    ~ManualTimer() override {
        // A newer timer may have taken the slot, and its pointer must survive this one's
        // destruction.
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
            // Calls a copy, since the tick may call stop() or start() and so replace tick_ while
            // it runs.
            auto tick = tick_;
            tick();
        }
    }
    std::chrono::milliseconds interval() const { return interval_; }

    static RepeatingTimerFactory factory(ManualTimer** latest) {
        return [latest] { return std::make_unique<ManualTimer>(latest); };
    }

private:
    ManualTimer** latest_;
    std::chrono::milliseconds interval_{0};
    std::function<void()> tick_;
};

// The one-shots armed, each alive while its handle is held by the reload.
struct ArmedMidnightShots {
    struct Shot {
        std::chrono::milliseconds delay;
        std::function<void()> fire;
        std::weak_ptr<void> handle;
    };
    std::vector<Shot> shots;

    MidnightReload::OneShot scheduler() {
        return [this](std::chrono::milliseconds delay, std::function<void()> fire) {
            auto handle = std::make_shared<int>(0);
            // Only a weak reference is kept, so dropping the returned handle makes live() stop
            // counting the shot, though its entry stays in shots.
            shots.push_back({delay, std::move(fire), handle});
            return std::shared_ptr<void>(handle);
        };
    }
    int live() const {
        int count = 0;
        for (const Shot& shot : shots) {
            count += shot.handle.expired() ? 0 : 1;
        }
        return count;
    }
};
