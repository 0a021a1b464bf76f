#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include <QCoroTask>

class QObject;

// Runs a task once after a delay on the event loop, unless a given `context` is gone by then;
// tests pass one whose time they advance by hand.
class DelayScheduler {
public:
    virtual ~DelayScheduler() = default;
    virtual void schedule(std::chrono::milliseconds delay, QObject* context,
                          std::function<void()> task) = 0;

    // The application context's scheduler (the event loop's timers unless a test gave one).
    static DelayScheduler& system();
};

// A scheduler on the event loop's timers.
std::unique_ptr<DelayScheduler> createTimerDelayScheduler();

// Waits `delay` on `scheduler`. When `context` goes first the wait ends on the scheduler's next
// turn, once the owner is wholly gone: callers check their guard after it.
QCoro::Task<> scheduledDelay(DelayScheduler& scheduler, std::chrono::milliseconds delay,
                             QObject* context);
