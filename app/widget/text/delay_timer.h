#pragma once

#include <chrono>
#include <functional>

class DelayScheduler;
class QObject;

// A one-shot or periodic timer on a delay scheduler, cancelled by its owner or with `context`.
class DelayTimer {
public:
    DelayTimer(DelayScheduler& scheduler, QObject* context, std::chrono::milliseconds period,
               bool repeating, std::function<void()> onFire);
    DelayTimer(const DelayTimer&) = delete;
    DelayTimer& operator=(const DelayTimer&) = delete;

    // Starts anew; a running timer is cancelled first.
    void start();
    void cancel();
    bool isActive() const { return active_; }

private:
    void arm();

    DelayScheduler& scheduler_;
    QObject* context_;
    std::chrono::milliseconds period_;
    bool repeating_;
    std::function<void()> onFire_;
    bool active_ = false;
    int generation_ = 0;
};
