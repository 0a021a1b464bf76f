#include "base/base_micro_meter.h"

#include <algorithm>

#include <QPointer>

#include "framework/app_context.h"

BaseMicroMeter::BaseMicroMeter(VolumeQuery volume, std::function<void(double)> onLevel,
                               QWidget* parent, MediaScheduler& scheduler)
    : QWidget(parent),
      volume_(std::move(volume)),
      onLevel_(std::move(onLevel)),
      pollTimer_(scheduler.createRepeating()) {
    start();
}

BaseMicroMeter::~BaseMicroMeter() {
    pollTimer_->stop();
}

double BaseMicroMeter::levelOf(double volume) {
    return std::min(std::max(volume, 5.0) * 1.1 / 100, 0.98);
}

void BaseMicroMeter::start() {
    pollTimer_->start(std::chrono::milliseconds(pollIntervalMs),
                      [this] { appContext().tasks().start(poll()); });
    update();
}

QCoro::Task<> BaseMicroMeter::poll() {
    QPointer<BaseMicroMeter> self(this);
    double volume = 0.0;
    if (volume_) {
        volume = co_await volume_();
        if (!self) {
            co_return;
        }
    }
    // Answers may come out of order; each one simply replaces the level.
    level_ = levelOf(volume);
    update();
    if (onLevel_) {
        onLevel_(level_);
    }
}
