#pragma once

#include <chrono>

#include <QDateTime>

#include "utils/clock.h"

// A clock that stands still until a test moves it.
class FixedClock : public Clock {
public:
    explicit FixedClock(std::chrono::system_clock::time_point time = {}) : time_(time) {}

    // The local date-time plus extra microseconds.
    static std::chrono::system_clock::time_point at(const QDateTime& local, int micros = 0) {
        return std::chrono::system_clock::time_point(
            std::chrono::milliseconds(local.toMSecsSinceEpoch()) +
            std::chrono::microseconds(micros));
    }

    std::chrono::system_clock::time_point now() const override { return time_; }
    void set(std::chrono::system_clock::time_point time) { time_ = time; }

private:
    std::chrono::system_clock::time_point time_;
};
