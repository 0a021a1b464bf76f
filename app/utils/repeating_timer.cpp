/*
 * Implements the repeating timer on a QTimer, so ticks are delivered by the event loop of its
 * thread.
 */
#include "utils/repeating_timer.h"

#include <QTimer>

namespace {

class QtRepeatingTimer : public RepeatingTimer {
public:
    // Ticks count seconds down; a coarse timer would drift by up to 5 %.
    QtRepeatingTimer() { timer_.setTimerType(Qt::PreciseTimer); }

    void start(std::chrono::milliseconds interval, std::function<void()> tick) override {
        // Removes the callback of an earlier start(); otherwise a restart would leave both
        // callbacks connected and each timeout would run them both.
        timer_.disconnect();
        QObject::connect(&timer_, &QTimer::timeout, &timer_, std::move(tick));
        timer_.start(interval);
    }
    void stop() override { timer_.stop(); }
    bool isActive() const override { return timer_.isActive(); }

private:
    QTimer timer_;
};

}  // namespace

std::unique_ptr<RepeatingTimer> RepeatingTimer::create() {
    return std::make_unique<QtRepeatingTimer>();
}
