#include "manager/idle_timeout_manager.h"

#include "framework/app_context.h"
#include "utils/clock.h"

IdleTimeoutManager::IdleTimeoutManager(const Clock& clock, RepeatingTimerFactory makeTimer)
    : clock_(clock), makeTimer_(std::move(makeTimer)), lastInteraction_(clock.now()) {}

IdleTimeoutManager& IdleTimeoutManager::instance() {
    return AppContext::current("The idle timeout").idleTimeout();
}

void IdleTimeoutManager::start(int64_t minutes) {
    if (minutes == 0) {
        return;
    }
    timeoutMinutes_ = minutes;
    lastInteraction_ = clock_.now();
    if (isRunning_) {
        return;
    }
    isRunning_ = true;
    if (timer_) {
        timer_->stop();
    }
    timer_ = makeTimer_();
    timer_->start(checkPeriod, [this] { check(); });
}

void IdleTimeoutManager::pause() {
    if (isRunning_) {
        ++pauseDepth_;
    }
}

void IdleTimeoutManager::resume() {
    if (!isRunning_ || pauseDepth_ == 0) {
        return;
    }
    if (--pauseDepth_ == 0) {
        lastInteraction_ = clock_.now();
    }
}

void IdleTimeoutManager::recordInteraction() {
    if (isRunning_) {
        lastInteraction_ = clock_.now();
    }
}

void IdleTimeoutManager::_stop() {
    isRunning_ = false;
    pauseDepth_ = 0;
    if (timer_) {
        timer_->stop();
        timer_.reset();
    }
}

void IdleTimeoutManager::check() {
    if (!isRunning_ || pauseDepth_ >= 1) {
        return;
    }
    const auto idleMinutes =
        std::chrono::duration_cast<std::chrono::minutes>(clock_.now() - lastInteraction_).count();
    if (idleMinutes >= timeoutMinutes_) {
        expire();
    }
}

void IdleTimeoutManager::expire() {
    _stop();
    if (onTimeout_) {
        onTimeout_();
    }
}
