#include "manager/midnight_reload.h"

#include <QDateTime>
#include <QTimer>

#include "framework/app_context.h"
#include "utils/clock.h"

namespace {

std::shared_ptr<void> startMidnightTimer(std::chrono::milliseconds delay,
                                         std::function<void()> fire) {
    // Released late: the chain re-arms from inside the timer's own timeout.
    std::shared_ptr<QTimer> timer(new QTimer, [](QTimer* done) {
        done->stop();
        done->deleteLater();
    });
    timer->setSingleShot(true);
    timer->setTimerType(Qt::PreciseTimer);  // hours ahead, 5 % would be minutes
    QObject::connect(timer.get(), &QTimer::timeout, timer.get(), std::move(fire));
    timer->start(delay);
    return timer;
}

}  // namespace

MidnightReload::MidnightReload(const Clock& clock, OneShot schedule)
    : clock_(clock), oneShot_(schedule ? std::move(schedule) : OneShot(&startMidnightTimer)) {}

MidnightReload& MidnightReload::instance() {
    return AppContext::current("The midnight reload").midnightReload();
}

void MidnightReload::schedule(std::function<void()> reload) {
    reload_ = std::move(reload);
    arm();
}

void MidnightReload::cancel() {
    pending_.reset();
    reload_ = nullptr;
}

void MidnightReload::arm() {
    pending_ = oneShot_(untilNextMidnight(clock_.now()), [this] {
        const auto reload = reload_;
        arm();
        if (reload) {
            reload();
        }
    });
}

std::chrono::milliseconds MidnightReload::untilNextMidnight(
    std::chrono::system_clock::time_point now) {
    const auto nowMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(nowMs);
    const QDateTime midnight(local.date().addDays(1), QTime(0, 0));
    return std::chrono::milliseconds(midnight.toMSecsSinceEpoch() - nowMs);
}
