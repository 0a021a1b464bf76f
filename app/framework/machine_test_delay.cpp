#include "framework/machine_test_delay.h"

#include <memory>

#include <QCoroFuture>
#include <QFuture>
#include <QObject>
#include <QPromise>

#include "framework/app_context.h"
#include "framework/delay_scheduler.h"

QCoro::Task<void> machineTestDelay(std::chrono::milliseconds delay, QObject* context) {
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    QFuture<void> done = promise->future();
    appContext().delayScheduler().schedule(delay, context, [promise] { promise->finish(); });
    // The scheduler drops the wait of a dead context; a waiter left suspended would leak its
    // frames, so it resumes and finds its owner gone.
    QMetaObject::Connection ownerGone;
    if (context) {
        ownerGone =
            QObject::connect(context, &QObject::destroyed, [promise] { promise->finish(); });
    }
    co_await done;
    QObject::disconnect(ownerGone);
}
