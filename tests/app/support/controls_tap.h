#pragma once

#include <QCoreApplication>
#include <QPointer>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <vector>

#include "lib_base/click/click_debounce.h"
#include "support/utils_fixed_clock.h"

// Taps guarded controls far enough apart that the debounce they share lets every tap through.
class ControlsTapper {
public:
    ControlsTapper() : clock_(FixedClock::at(QDateTime(QDate(2101, 1, 1), QTime(8, 0)))) {}
    ~ControlsTapper() {
        for (const QPointer<ClickDebounce>& debounce : debounces_) {
            if (debounce) {
                debounce->setClock(nullptr);
            }
        }
    }
    ControlsTapper(const ControlsTapper&) = delete;
    ControlsTapper& operator=(const ControlsTapper&) = delete;

    void tap(QWidget* control) {
        passDebounce(control);
        QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
        QCoreApplication::processEvents();
    }

    // Lets the next press on `control`'s debounce through, for presses that come another way (a
    // key).
    void passDebounce(QWidget* control) {
        ClickDebounce& debounce = ClickDebounce::of(control);
        if (std::find(debounces_.begin(), debounces_.end(), &debounce) == debounces_.end()) {
            debounce.setClock(&clock_);
            debounces_.emplace_back(&debounce);
        }
        clock_.set(clock_.now() + std::chrono::seconds(1));
    }

private:
    FixedClock clock_;
    std::vector<QPointer<ClickDebounce>> debounces_;
};
