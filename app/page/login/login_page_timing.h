#pragma once

#include "framework/delay_scheduler.h"
#include "utils/clock.h"
#include "utils/repeating_timer.h"

// The time sources of the phone login pages: the wall clock (tap windows, registration time
// stamps), the one-shot delays and the count-down's ticks. Tests pass ones they move by hand.
struct LoginPageTiming {
    const Clock* clock = nullptr;      // Clock::system() when none
    DelayScheduler* delays = nullptr;  // DelayScheduler::system() when none
    RepeatingTimerFactory timers;      // RepeatingTimer::create when none

    const Clock& wallClock() const { return clock ? *clock : Clock::system(); }
    DelayScheduler& scheduler() const { return delays ? *delays : DelayScheduler::system(); }
    std::unique_ptr<RepeatingTimer> makeTimer() const {
        return timers ? timers() : RepeatingTimer::create();
    }
};
