/*
 * Puts a time limit on an awaited task by racing it against a timer. withStepTimeout starts the
 * step through runStep in the context's task set and schedules an expiry; both report to one
 * shared Race, and the first to settle it wakes the waiting coroutine. The Race has no lock, so
 * the step's end and the expiry must run on the same thread.
 */
#pragma once

#include <chrono>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <type_traits>

#include <QCoroTask>
#include <QString>

#include "framework/app_context.h"
#include "framework/delay_scheduler.h"
#include "framework/task_set.h"

// A step that ran out of its time; the message reads "<label> timeout after <n>s" (or "<n>ms"
// for a limit that is no whole number of seconds).
class StepTimeout : public std::runtime_error {
public:
    StepTimeout(const QString& label, int seconds)
        : StepTimeout(label, std::chrono::milliseconds(std::chrono::seconds(seconds))) {}
    // 2000 ms reads "2s", while 1500 ms leaves a remainder of 500 and reads "1500ms".
    StepTimeout(const QString& label, std::chrono::milliseconds limit)
        : std::runtime_error(
              QStringLiteral("%1 timeout after %2")
                  .arg(label, limit.count() % 1000 == 0
                                  ? QString::number(limit.count() / 1000) + u's'
                                  : QString::number(limit.count()) + QStringLiteral("ms"))
                  .toStdString()) {}
};

namespace step_timeout_detail {

template <class T>
struct Race {
    using Value = std::conditional_t<std::is_void_v<T>, bool, T>;
    std::optional<Value> value;
    std::exception_ptr error;
    bool settled = false;
    bool timedOut = false;
    std::coroutine_handle<> waiter;

    void settle() {
        settled = true;
        // The handle is cleared before resuming, so the waiter is resumed at most once. Without a
        // waiter the settled flag alone is enough, since nobody has suspended yet.
        if (const std::coroutine_handle<> resume = std::exchange(waiter, {})) {
            resume.resume();
        }
    }
};

template <class T>
struct RaceAwaiter {
    std::shared_ptr<Race<T>> race;
    bool await_ready() const noexcept { return race->settled; }
    void await_suspend(std::coroutine_handle<> waiting) { race->waiter = waiting; }
    void await_resume() const noexcept {}
};

template <class T>
QCoro::Task<> runStep(std::shared_ptr<Race<T>> race, QCoro::Task<T> step) {
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(step);
            race->value = true;
        } else {
            race->value = co_await std::move(step);
        }
    } catch (...) {
        race->error = std::current_exception();
    }
    // After an expiry the waiter has already gone on, so a late end only fills the Race and wakes
    // nobody.
    if (!race->settled) {
        race->settle();
    }
}

}  // namespace step_timeout_detail

// Waits for `step` at most `limit` on `scheduler`, then throws StepTimeout. A step that runs
// out is left to the context's tasks: its late outcome is dropped.
template <class T>
QCoro::Task<T> withStepTimeout(DelayScheduler& scheduler, QString label,
                               std::chrono::milliseconds limit, QCoro::Task<T> step) {
    using namespace step_timeout_detail;
    auto race = std::make_shared<Race<T>>();
    QCoro::Task<> running = runStep<T>(race, std::move(step));
    appContext().tasks().start(std::move(running));
    // A step that finishes without suspending has settled the Race by now and needs no timer.
    if (!race->settled) {
        // The timer holds the Race weakly: if the step ended early, the callback still fires later
        // and finds it gone or settled.
        std::function<void()> expire = [weak = std::weak_ptr<Race<T>>(race)] {
            const std::shared_ptr<Race<T>> pending = weak.lock();
            if (pending && !pending->settled) {
                pending->timedOut = true;
                pending->settle();
            }
        };
        scheduler.schedule(limit, nullptr, std::move(expire));
        RaceAwaiter<T> settled{race};
        co_await settled;
    }
    // Checked first, so an expiry wins over a late value or error.
    if (race->timedOut) {
        throw StepTimeout(label, limit);
    }
    if (race->error) {
        std::rethrow_exception(race->error);
    }
    if constexpr (!std::is_void_v<T>) {
        co_return std::move(*race->value);
    }
}

template <class T>
QCoro::Task<T> withStepTimeout(DelayScheduler& scheduler, QString label, int seconds,
                               QCoro::Task<T> step) {
    return withStepTimeout(scheduler, std::move(label),
                           std::chrono::milliseconds(std::chrono::seconds(seconds)),
                           std::move(step));
}
