/*
 * Fits a window to the screen that holds its centre and lifts it briefly above the other windows.
 * The retry loop in maximizeWindowOnCurrentScreen runs fitWindow, which picks a display, leaves
 * full screen and maximized state, then sets position and size with short pauses between the
 * steps. All waits go through the given scheduler with the window as context, and fitWindow checks
 * after each of its waits that the window still exists. EngineWindowService passes the same steps
 * on to the engine.
 */
#include "plugins/desktop_window_manager.h"

#include <exception>
#include <memory>

#include <QCoroFuture>
#include <QFuture>
#include <QPointer>
#include <QPromise>

#include "framework/delay_scheduler.h"
#include "utils/clog.h"
#include "window/window_manager.h"

namespace {

using std::chrono::milliseconds;

// If all three attempts fail, the pauses around them add up to 500 + 2 * 300 = 1100 ms.
constexpr milliseconds kDesktopWindowFirstWait{500};
constexpr milliseconds kDesktopWindowRetryWait{300};
// Waited twice in a successful attempt, which therefore pauses 50 + 50 + 200 = 300 ms in all.
constexpr milliseconds kDesktopWindowSettleWait{50};
constexpr milliseconds kDesktopWindowOnTopWait{200};
constexpr int kDesktopWindowAttempts = 3;

// Completes after `delay`, or at once when `context` is gone before then (the scheduler then
// drops the task and the promise with it).
QCoro::Task<void> desktopWindowWait(DelayScheduler& scheduler, milliseconds delay,
                                    QObject* context) {
    auto promise = std::make_shared<QPromise<void>>();
    QFuture<void> done = promise->future();
    promise->start();
    scheduler.schedule(delay, context, [promise] { promise->finish(); });
    // Leaves the scheduled task as the promise's only owner. Were this reference kept in the
    // suspended coroutine, a dropped task would not destroy the promise, and the wait below would
    // never end; destroying an unfinished QPromise cancels and finishes its future.
    promise.reset();
    co_await done;
}

// Rethrowing is the way to look inside an exception_ptr. The pointer must not be null, which the
// retry loop checks before calling.
QString desktopWindowErrorText(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

}  // namespace

// Keeps a reference only, so the window manager has to outlive this service.
EngineWindowService::EngineWindowService(runtime::WindowManager& window) : window_(window) {}

QObject* EngineWindowService::window() const {
    return window_.window();
}

std::vector<runtime::Display> EngineWindowService::allDisplays() const {
    return screens_.allDisplays();
}

std::optional<runtime::Display> EngineWindowService::primaryDisplay() const {
    return screens_.primaryDisplay();
}

QRectF EngineWindowService::bounds() const {
    return window_.bounds();
}

bool EngineWindowService::isFullScreen() const {
    return window_.isFullScreen();
}

void EngineWindowService::leaveFullScreen() {
    window_.setFullScreen(false);
}

bool EngineWindowService::isMaximized() const {
    return window_.isMaximized();
}

void EngineWindowService::unmaximize() {
    window_.unmaximize();
}

void EngineWindowService::setPosition(QPointF position) {
    window_.setPosition(position);
}

void EngineWindowService::setSize(QSizeF size) {
    window_.setSize(size);
}

void EngineWindowService::setAlwaysOnTop(bool alwaysOnTop) {
    window_.setAlwaysOnTop(alwaysOnTop);
}

void EngineWindowService::show() {
    window_.show();
}

void EngineWindowService::focus() {
    window_.focus();
}

QCoro::Task<void> DesktopWindowManager::maximizeWindowOnCurrentScreen(
    DesktopWindowService& window) {
    // Returns the inner task as it is. The sink is passed by value and so lives in that
    // coroutine's frame, while `window` is a reference and must stay valid until the task ends.
    return maximizeWindowOnCurrentScreen(window, DelayScheduler::system(), [](const QString& line) {
        clog(line, QStringLiteral("DesktopWindowManager"));
    });
}

QCoro::Task<void> DesktopWindowManager::maximizeWindowOnCurrentScreen(DesktopWindowService& window,
                                                                      DelayScheduler& scheduler,
                                                                      LogSink log) {
    // Becomes null by itself when the window object is destroyed, so later waits get a null
    // context and not a dangling one.
    QPointer<QObject> target = window.window();
    co_await desktopWindowWait(scheduler, kDesktopWindowFirstWait, target);
    for (int attempt = 0; attempt < kDesktopWindowAttempts; ++attempt) {
        bool success = false;
        // co_await is not allowed inside a catch handler, so the exception is carried out of it
        // and the retry wait happens further down.
        std::exception_ptr error;
        try {
            success = co_await fitWindow(window, scheduler, log);
            // Attempts are logged from zero: 0, 1 and 2.
            log(QStringLiteral("maximize attempt %1: %2")
                    .arg(attempt)
                    .arg(success ? QStringLiteral("success") : QStringLiteral("failed")));
        } catch (...) {
            error = std::current_exception();
        }
        if (error) {
            log(QStringLiteral("maximize error: %1, attempt: %2")
                    .arg(desktopWindowErrorText(error))
                    .arg(attempt));
        }
        // The last attempt ends without another pause. The task completes in the same way after a
        // success and after three failures; only the log tells them apart.
        if (success || attempt == kDesktopWindowAttempts - 1) {
            co_return;
        }
        co_await desktopWindowWait(scheduler, kDesktopWindowRetryWait, target);
    }
}

// `log` refers to the sink in the retry loop's frame, which stays alive because the loop awaits
// this task.
QCoro::Task<bool> DesktopWindowManager::fitWindow(DesktopWindowService& window,
                                                  DelayScheduler& scheduler, const LogSink& log) {
    QPointer<QObject> target = window.window();
    if (!target) {
        co_return false;
    }
    // Empty either because no display is listed or because the lookup threw; both lead to the
    // primary display.
    std::optional<runtime::Display> display = currentDisplay(window, log);
    if (!display) {
        display = window.primaryDisplay();
    }
    // Without any display the window goes to (0, 0) and keeps its size, since the default QSizeF
    // is invalid and the setSize below is skipped.
    const QPointF position = display ? display->visiblePosition : QPointF(0, 0);
    const QSizeF size = display ? display->size : QSizeF();
    // These states come off before the geometry is set, because a full-screen or maximized window
    // has its geometry dictated by that state. The wait that follows gives the change time to take
    // effect.
    if (window.isFullScreen()) {
        window.leaveFullScreen();
    }
    if (window.isMaximized()) {
        window.unmaximize();
    }
    co_await desktopWindowWait(scheduler, kDesktopWindowSettleWait, target);
    // The window may have been destroyed while the coroutine was suspended, so nothing may touch
    // it before this check.
    if (!target) {
        co_return false;
    }
    window.setPosition(position);
    if (display) {
        window.setSize(size);
    }
    co_await desktopWindowWait(scheduler, kDesktopWindowSettleWait, target);
    if (!target) {
        co_return false;
    }
    // Being on top for 200 ms brings the window in front of the others; the call after the wait
    // lets them cover it again.
    window.setAlwaysOnTop(true);
    window.show();
    window.focus();
    co_await desktopWindowWait(scheduler, kDesktopWindowOnTopWait, target);
    if (!target) {
        co_return false;
    }
    window.setAlwaysOnTop(false);
    co_return true;
}

std::optional<runtime::Display> DesktopWindowManager::currentDisplay(
    const DesktopWindowService& window, const LogSink& log) {
    // Catches standard exceptions only; anything else reaches the catch-all of the retry loop and
    // counts as a failed attempt.
    try {
        return displayHolding(window.allDisplays(), window.bounds());
    } catch (const std::exception& e) {
        log(QStringLiteral("Get display error: %1").arg(QString::fromUtf8(e.what())));
        return std::nullopt;
    }
}

std::optional<runtime::Display> DesktopWindowManager::displayHolding(
    const std::vector<runtime::Display>& displays, QRectF bounds) {
    if (displays.empty()) {
        return std::nullopt;
    }
    // Bounds starting at x = 1800 with width 400 have their centre at 2000, so of two screens
    // spanning 0 to 1920 and 1920 to 3840 the second is chosen. A centre at exactly 1920 lies on
    // both edges, and the one listed first wins.
    const QPointF centre = bounds.center();
    for (const runtime::Display& display : displays) {
        const QPointF origin = display.visiblePosition;
        const QSizeF extent = display.visibleSize;
        if (!extent.isEmpty() && centre.x() >= origin.x() &&
            centre.x() <= origin.x() + extent.width() && centre.y() >= origin.y() &&
            centre.y() <= origin.y() + extent.height()) {
            return display;
        }
    }
    // The centre lies in no visible area, for example in a gap between screens.
    return displays.front();
}
