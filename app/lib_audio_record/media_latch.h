#pragma once

#include <coroutine>
#include <memory>
#include <optional>
#include <vector>

// A one-shot outcome that coroutines wait for. The first settle() wins and resumes the waiters at
// once, in the order they came; copies share the outcome, so callbacks can hold one safely.
class MediaLatch {
    struct State {
        std::optional<int> outcome;
        std::vector<std::coroutine_handle<>> waiters;
    };

public:
    MediaLatch() : state_(std::make_shared<State>()) {}

    void settle(int outcome) const;
    bool isSettled() const { return state_->outcome.has_value(); }

    struct Awaiter {
        std::shared_ptr<State> state;
        bool await_ready() const noexcept { return state->outcome.has_value(); }
        void await_suspend(std::coroutine_handle<> waiter) { state->waiters.push_back(waiter); }
        int await_resume() const noexcept { return *state->outcome; }
    };
    Awaiter operator co_await() const { return Awaiter{state_}; }

private:
    std::shared_ptr<State> state_;
};
