#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

#include "utils/repeating_timer.h"

class Clock;

// Ends a supervised learner's session after a number of minutes without interaction. Checked
// every 5 s; recording and video playback pause the count (pauses nest).
class IdleTimeoutManager {
public:
    static constexpr std::chrono::seconds checkPeriod{5};

    explicit IdleTimeoutManager(const Clock& clock,
                                RepeatingTimerFactory makeTimer = &RepeatingTimer::create);

    // The manager of the process, on the system clock and real timers.
    static IdleTimeoutManager& instance();

    // 0 does nothing; a call while running only changes the minutes and restarts the count.
    void start(int64_t minutes);
    void pause();
    void resume();
    void recordInteraction();
    void _stop();

    void setOnTimeout(std::function<void()> onTimeout) { onTimeout_ = std::move(onTimeout); }

    bool isRunning() const { return isRunning_; }
    int64_t timeoutMinutes() const { return timeoutMinutes_; }
    int pauseDepth() const { return pauseDepth_; }

private:
    void check();
    void expire();

    const Clock& clock_;
    RepeatingTimerFactory makeTimer_;
    std::unique_ptr<RepeatingTimer> timer_;
    std::chrono::system_clock::time_point lastInteraction_;
    bool isRunning_ = false;
    int64_t timeoutMinutes_ = 60;
    int pauseDepth_ = 0;
    std::function<void()> onTimeout_;
};
