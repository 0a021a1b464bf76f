#include "framework/delay_scheduler.h"

#include <QTimer>

namespace {

class QtDelayScheduler final : public DelayScheduler {
public:
    void schedule(std::chrono::milliseconds delay, QObject* context,
                  std::function<void()> task) override {
        QTimer::singleShot(delay, context, std::move(task));
    }
};

}  // namespace

DelayScheduler& DelayScheduler::system() {
    static QtDelayScheduler scheduler;
    return scheduler;
}
