#include "framework/delay_scheduler.h"

#include <QCoroFuture>
#include <QFuture>
#include <QObject>
#include <QPromise>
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

QCoro::Task<> scheduledDelay(DelayScheduler& scheduler, std::chrono::milliseconds delay,
                             QObject* context) {
    auto elapsed = std::make_shared<QPromise<void>>();
    elapsed->start();
    const QFuture<void> done = elapsed->future();
    scheduler.schedule(delay, context, [elapsed] { elapsed->finish(); });
    // A waiter left suspended would leak its frames. It is resumed on the next turn rather than
    // inside the destructor, where a widget's guards still read as alive.
    QMetaObject::Connection ownerGone;
    if (context) {
        ownerGone = QObject::connect(context, &QObject::destroyed, [&scheduler, elapsed] {
            scheduler.schedule(std::chrono::milliseconds(0), nullptr,
                               [elapsed] { elapsed->finish(); });
        });
    }
    co_await done;
    QObject::disconnect(ownerGone);
}
