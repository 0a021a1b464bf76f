#pragma once

#include <QCoreApplication>
#include <QTest>
#include <QWidget>
#include <chrono>

#include "lib_base/click/custom_click.h"
#include "support/utils_fixed_clock.h"

// Taps guarded controls far enough apart that the shared debounce lets every tap through.
class ControlsTapper {
public:
    ControlsTapper() : clock_(FixedClock::at(QDateTime(QDate(2101, 1, 1), QTime(8, 0)))) {
        ClickDebounce::setClock(&clock_);
    }
    ~ControlsTapper() { ClickDebounce::setClock(nullptr); }
    ControlsTapper(const ControlsTapper&) = delete;
    ControlsTapper& operator=(const ControlsTapper&) = delete;

    void tap(QWidget* control) {
        passDebounce();
        QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
        QCoreApplication::processEvents();
    }

    // Lets the next press through, for presses that come another way (a key).
    void passDebounce() { clock_.set(clock_.now() + std::chrono::seconds(1)); }

private:
    FixedClock clock_;
};
