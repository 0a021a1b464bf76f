#include "framework/delay_scheduler.h"

#include <QTimer>

#include "framework/app_context.h"

namespace {

class QtDelayScheduler final : public DelayScheduler {
public:
    void schedule(std::chrono::milliseconds delay, QObject* context,
                  std::function<void()> task) override {
        // Count-downs and gates are timed to the second; a coarse timer drifts by up to 5 %.
        QTimer::singleShot(delay, Qt::PreciseTimer, context, std::move(task));
    }
};

}  // namespace

std::unique_ptr<DelayScheduler> createTimerDelayScheduler() {
    return std::make_unique<QtDelayScheduler>();
}

DelayScheduler& DelayScheduler::system() {
    return AppContext::current("The delay scheduler").delayScheduler();
}
