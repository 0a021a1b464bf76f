/*
 * Runs the players' time on the event loop: a monotonic clock, repeating timers, and one-shot
 * delays passed on to the DelayScheduler it was given, which must outlive it. On top of this,
 * mediaDelay() turns a one-shot into an awaitable wait through a latch that either the timer or
 * the context's destruction settles.
 */
#include "lib_audio_record/media_scheduler.h"

#include "lib_audio_record/media_engines.h"

#include <utility>

#include <QElapsedTimer>

#include "framework/app_context.h"

namespace {

class SystemMediaScheduler : public MediaScheduler {
public:
    explicit SystemMediaScheduler(DelayScheduler& delays) : delays_(delays) { clock_.start(); }
    // Counts from this object's construction, so readings matter as differences.
    qint64 nowMs() const override { return clock_.elapsed(); }
    void schedule(std::chrono::milliseconds delay, QObject* context,
                  std::function<void()> task) override {
        delays_.schedule(delay, context, std::move(task));
    }
    std::unique_ptr<RepeatingTimer> createRepeating() override { return RepeatingTimer::create(); }

private:
    DelayScheduler& delays_;
    QElapsedTimer clock_;
};

}  // namespace

std::unique_ptr<MediaScheduler> createSystemMediaScheduler(DelayScheduler& delays) {
    return std::make_unique<SystemMediaScheduler>(delays);
}

MediaScheduler& MediaScheduler::system() {
    return AppContext::current("The media scheduler").mediaScheduler();
}

MediaEnvironment MediaEnvironment::system() {
    return {createMediaEngine, &MediaScheduler::system(), &appContext().tasks()};
}

QCoro::Task<> mediaDelay(MediaScheduler& scheduler, qint64 delayMs, QObject* context) {
    const MediaLatch elapsed;
    scheduler.singleShot(delayMs, context, [elapsed] { elapsed.settle(1); });
    // A waiter left suspended would leak its frames. It is resumed on the next turn rather than
    // inside the destructor, where a widget's guards still read as alive.
    QMetaObject::Connection ownerGone;
    if (context) {
        ownerGone = QObject::connect(context, &QObject::destroyed, [&scheduler, elapsed] {
            // The context is null here because the owner is going, and a task tied to it would be
            // dropped.
            scheduler.singleShot(0, nullptr, [elapsed] { elapsed.settle(0); });
        });
    }
    co_await elapsed;
    // Without this, a finished wait would leave its handler on a context that lives on.
    QObject::disconnect(ownerGone);
}
