#pragma once

#include <exception>
#include <optional>
#include <utility>

#include <QCoroTask>
#include <QString>

// How a task ended: its value, or the exception it threw. Waiting on the wrapper never throws,
// so a test can wait for tasks that fail.
template <class T>
struct TaskOutcome {
    std::optional<T> value;
    std::exception_ptr error;

    // The error's text, empty when the task succeeded.
    QString errorText() const {
        try {
            if (error) {
                std::rethrow_exception(error);
            }
        } catch (const std::exception& thrown) {
            return QString::fromUtf8(thrown.what());
        }
        return QString();
    }
    // The error as E, or none when it is of another kind or there is none.
    template <class E>
    std::optional<E> errorAs() const {
        try {
            if (error) {
                std::rethrow_exception(error);
            }
        } catch (const E& thrown) {
            return thrown;
        } catch (...) {
        }
        return std::nullopt;
    }
};

struct TaskDone {};

template <class T>
QCoro::Task<TaskOutcome<T>> settledTask(QCoro::Task<T> task) {
    TaskOutcome<T> outcome;
    try {
        outcome.value = co_await std::move(task);
    } catch (...) {
        outcome.error = std::current_exception();
    }
    co_return outcome;
}

inline QCoro::Task<TaskOutcome<TaskDone>> settledTask(QCoro::Task<void> task) {
    TaskOutcome<TaskDone> outcome;
    try {
        co_await std::move(task);
        outcome.value = TaskDone{};
    } catch (...) {
        outcome.error = std::current_exception();
    }
    co_return outcome;
}

// Runs the task to its end on the event loop.
template <class T>
auto settle(QCoro::Task<T> task) {
    return QCoro::waitFor(settledTask(std::move(task)));
}
