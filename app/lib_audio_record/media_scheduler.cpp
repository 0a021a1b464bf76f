#include "lib_audio_record/media_scheduler.h"

#include "lib_audio_record/media_engines.h"

#include <utility>

#include <QElapsedTimer>

namespace {

class SystemMediaScheduler : public MediaScheduler {
public:
    SystemMediaScheduler() { clock_.start(); }
    qint64 nowMs() const override { return clock_.elapsed(); }
    void schedule(std::chrono::milliseconds delay, QObject* context,
                  std::function<void()> task) override {
        DelayScheduler::system().schedule(delay, context, std::move(task));
    }
    std::unique_ptr<RepeatingTimer> createRepeating() override { return RepeatingTimer::create(); }

private:
    QElapsedTimer clock_;
};

}  // namespace

MediaScheduler& MediaScheduler::system() {
    static SystemMediaScheduler scheduler;
    return scheduler;
}

MediaEnvironment MediaEnvironment::system() {
    return {createMediaEngine, &MediaScheduler::system()};
}

QCoro::Task<> mediaDelay(MediaScheduler& scheduler, qint64 delayMs, QObject* context) {
    const MediaLatch elapsed;
    scheduler.singleShot(delayMs, context, [elapsed] { elapsed.settle(1); });
    co_await elapsed;
}
