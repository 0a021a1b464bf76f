#pragma once

#include <chrono>
#include <functional>
#include <memory>

// A periodic timer on the event loop; tests pass one they tick by hand.
class RepeatingTimer {
public:
    virtual ~RepeatingTimer() = default;
    // (Re)starts the timer: `tick` runs every `interval` until stop().
    virtual void start(std::chrono::milliseconds interval, std::function<void()> tick) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;

    // A QTimer-backed timer.
    static std::unique_ptr<RepeatingTimer> create();
};

using RepeatingTimerFactory = std::function<std::unique_ptr<RepeatingTimer>()>;
