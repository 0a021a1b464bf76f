#pragma once

#include <functional>
#include <memory>

#include <QtGlobal>

class FrameClock;
class RepeatingTimer;

// An animation's value on a clock, so that tests step it with their virtual time: a run goes
// forward once over the duration or repeats without end, and `curve` maps the fraction of the run
// (0 to 1) to the value. While it runs it reports the value every frame.
class ClockedAnimation {
public:
    ClockedAnimation(int durationMs, std::function<double(double fraction)> curve,
                     FrameClock& clock);
    ~ClockedAnimation();
    ClockedAnimation(const ClockedAnimation&) = delete;
    ClockedAnimation& operator=(const ClockedAnimation&) = delete;

    // From the start, once; it stops at the end.
    void forward();
    // From the start, again and again.
    void repeat();
    // Where it is.
    void stop();
    // Stopped at the start.
    void reset();

    bool isAnimating() const { return running_; }
    double value() const;
    int durationMs() const { return durationMs_; }
    // The length of a run; start it again to run over the new length.
    void setDurationMs(int durationMs);
    // Hears every new value.
    void setOnValue(std::function<void(double value)> onValue) { onValue_ = std::move(onValue); }

    // The curves of the pages' rings: 0 to 1 evenly, and 1 to 0.2 and back in two halves.
    static double linear(double fraction);
    static double pulse(double fraction);

private:
    void start(bool repeating);
    double fractionNow() const;
    void tick();

    int durationMs_;
    std::function<double(double)> curve_;
    FrameClock& clock_;
    std::unique_ptr<RepeatingTimer> frames_;
    std::function<void(double)> onValue_;
    bool running_ = false;
    bool repeating_ = false;
    qint64 startedMs_ = 0;
    // Where a stopped animation rests.
    double fraction_ = 0;
};
