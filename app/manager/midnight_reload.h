#pragma once

#include <chrono>
#include <functional>
#include <memory>

class Clock;
class QTimer;

// One chain of reloads at each local midnight after a login: arming it again replaces the
// chain, and a logout cancels it.
class MidnightReload {
public:
    // Runs a one-shot callback after a delay; cancelled by destroying what it returns.
    using OneShot = std::function<std::shared_ptr<void>(std::chrono::milliseconds delay,
                                                        std::function<void()> fire)>;

    MidnightReload(const Clock& clock, OneShot schedule = {});

    static MidnightReload& instance();

    // Arms the next midnight; `reload` runs then, and the chain re-arms for the one after.
    void schedule(std::function<void()> reload);
    void cancel();
    bool isArmed() const { return pending_ != nullptr; }

    // The time from `now` to the start of the following local calendar day.
    static std::chrono::milliseconds untilNextMidnight(std::chrono::system_clock::time_point now);

private:
    void arm();

    const Clock& clock_;
    OneShot oneShot_;
    std::function<void()> reload_;
    std::shared_ptr<void> pending_;
};
