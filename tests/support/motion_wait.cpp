/*
 * Judges stillness by polling the animations found in a widget's object tree, with QTest::qWaitFor
 * running the event loop between looks so that they can advance.
 */
#include "motion_wait.h"

#include <algorithm>

#include <QAbstractAnimation>
#include <QApplication>
#include <QTest>
#include <QWidget>

namespace {

bool runsToAnEnd(const QAbstractAnimation* animation) {
    // Qt gives -1 as the total duration of an endless animation, while 3 loops of 200 ms give 600.
    return animation->state() == QAbstractAnimation::Running && animation->totalDuration() >= 0;
}

}  // namespace

bool motionRunning(const QWidget& root) {
    const auto animations = root.findChildren<QAbstractAnimation*>();
    return std::any_of(animations.begin(), animations.end(), runsToAnEnd);
}

bool waitForStill(const QWidget& root, int timeoutMs) {
    QCoreApplication::processEvents();
    return QTest::qWaitFor([&root] { return !motionRunning(root); }, timeoutMs);
}

bool waitForShownStill(const QWidget& widget, int timeoutMs) {
    // Each of the two waits gets the full timeout, so the call can last about twice timeoutMs.
    return QTest::qWaitFor([&widget] { return widget.isVisible(); }, timeoutMs) &&
           waitForStillApp(timeoutMs);
}

bool waitForStillApp(int timeoutMs) {
    QCoreApplication::processEvents();
    return QTest::qWaitFor(
        [] {
            const auto windows = QApplication::topLevelWidgets();
            return std::none_of(windows.begin(), windows.end(),
                                [](const QWidget* window) { return motionRunning(*window); });
        },
        timeoutMs);
}
