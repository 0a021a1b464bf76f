#pragma once

#include <QTest>
#include <QWidget>

// How long a test waits for the screen to come to rest: generous, so a loaded machine that
// draws slowly still makes it.
inline constexpr int kMotionWaitMs = 15000;

// True while an animation that has an end (a page move, a dialog's or a toast's fade, a scroll)
// runs on `root` or anything under it. Endless ones (spinners, shimmers) never end and are left
// out.
bool motionRunning(const QWidget& root);

// Waits until no such animation runs on `root`, or on any window of the application. What is
// already posted is handled first: it may be what starts the motion.
[[nodiscard]] bool waitForStill(const QWidget& root, int timeoutMs = kMotionWaitMs);
[[nodiscard]] bool waitForStillApp(int timeoutMs = kMotionWaitMs);

// Waits until `widget` is shown (a dialog's content shows once its entry has settled) and
// nothing moves on any window.
[[nodiscard]] bool waitForShownStill(const QWidget& widget, int timeoutMs = kMotionWaitMs);

// The first T under `root` once it shows and nothing moves any more; null when none came.
template <class T>
T* waitForShownChild(const QWidget& root, int timeoutMs = kMotionWaitMs) {
    T* found = nullptr;
    const bool shown = QTest::qWaitFor(
        [&] {
            found = root.findChild<T*>();
            return found && found->isVisible();
        },
        timeoutMs);
    return shown && waitForStillApp(timeoutMs) ? found : nullptr;
}
