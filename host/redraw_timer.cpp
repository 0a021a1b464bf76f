#include "redraw_timer.h"

namespace host {

QtRedrawTimer::QtRedrawTimer(std::function<void()> onTick) {
    QObject::connect(&timer_, &QTimer::timeout, std::move(onTick));
}

void QtRedrawTimer::start(int intervalMs) {
    timer_.start(intervalMs);
}

void QtRedrawTimer::stop() {
    timer_.stop();
}

std::unique_ptr<RedrawTimer> makeQtRedrawTimer(std::function<void()> onTick) {
    return std::make_unique<QtRedrawTimer>(std::move(onTick));
}

}  // namespace host
