#include "lib_base/click/click_debounce.h"

#include <QWidget>

#include "utils/clock.h"

ClickDebounce::ClickDebounce(QWidget* holder) : QObject(holder), clock_(&Clock::system()) {}

ClickDebounce& ClickDebounce::of(QWidget* widget) {
    QWidget* topmost = widget;
    for (QWidget* w = widget; w; w = w->parentWidget()) {
        if (auto* held = w->findChild<ClickDebounce*>(QString(), Qt::FindDirectChildrenOnly)) {
            return *held;
        }
        topmost = w;
    }
    return *new ClickDebounce(topmost);
}

bool ClickDebounce::ableToClick(int intervalMs) {
    using namespace std::chrono;
    const auto now = clock_->now();
    if (!lastTimeClick_) {
        // The first click after start is always accepted.
        lastTimeClick_ = now - seconds(1);
    }
    const auto elapsedMs = duration_cast<microseconds>(now - *lastTimeClick_).count() / 1000;
    // A clock set back before the stamp accepts at once rather than refusing until it catches up.
    if (elapsedMs >= 0 && elapsedMs <= intervalMs) {
        return false;
    }
    lastTimeClick_ = clock_->now();
    return true;
}

void ClickDebounce::setClock(const Clock* clock) {
    clock_ = clock ? clock : &Clock::system();
}
