/*
 * Runs a callback after a delay, once or repeatedly. Cancelling does not withdraw the scheduled
 * task: each task remembers the generation it was armed with and does nothing once cancel() or a
 * new start() has moved that number on.
 */
#include "widget/text/delay_timer.h"

#include "framework/delay_scheduler.h"

DelayTimer::DelayTimer(DelayScheduler& scheduler, QObject* context,
                       std::chrono::milliseconds period, bool repeating,
                       std::function<void()> onFire)
    : scheduler_(scheduler),
      context_(context),
      period_(period),
      repeating_(repeating),
      onFire_(std::move(onFire)) {}

void DelayTimer::start() {
    cancel();
    active_ = true;
    arm();
}

void DelayTimer::cancel() {
    active_ = false;
    ++generation_;
}

void DelayTimer::arm() {
    const int generation = generation_;
    // The context owns this timer, so a task that runs finds it alive.
    scheduler_.schedule(period_, context_, [this, generation] {
        if (generation != generation_ || !active_) {
            return;
        }
        // State is settled before the callback runs, so the callback may itself call cancel() or
        // start().
        if (repeating_) {
            arm();
        } else {
            active_ = false;
        }
        onFire_();
    });
}
