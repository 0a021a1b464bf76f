#pragma once

#include <chrono>

// The wall clock behind every time-dependent utility; tests pass a fixed one.
class Clock {
public:
    virtual ~Clock() = default;
    virtual std::chrono::system_clock::time_point now() const = 0;

    // The machine's clock.
    static const Clock& system();
};
