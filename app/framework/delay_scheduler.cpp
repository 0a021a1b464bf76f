#include "framework/delay_scheduler.h"

#include <QTimer>

#include "framework/app_context.h"

namespace {

class QtDelayScheduler final : public DelayScheduler {
public:
    void schedule(std::chrono::milliseconds delay, QObject* context,
                  std::function<void()> task) override {
        QTimer::singleShot(delay, context, std::move(task));
    }
};

}  // namespace

std::unique_ptr<DelayScheduler> createTimerDelayScheduler() {
    return std::make_unique<QtDelayScheduler>();
}

DelayScheduler& DelayScheduler::system() {
    return AppContext::current("The delay scheduler").delayScheduler();
}
