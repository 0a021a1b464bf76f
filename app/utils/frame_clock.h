#pragma once

#include <memory>

#include <QtGlobal>

#include "utils/repeating_timer.h"

// Monotonic time and repeating timers, what an animation runs on: the players' scheduler is one,
// and tests advance theirs by hand.
class FrameClock {
public:
    virtual ~FrameClock() = default;
    // Monotonic milliseconds.
    virtual qint64 nowMs() const = 0;
    virtual std::unique_ptr<RepeatingTimer> createRepeating() = 0;
};
