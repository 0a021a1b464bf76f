#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <utility>

// A provider's notifier of one state value. Every new state is handed to the listeners with
// the previous one; a listener is not called for the state current when it was added.
template <class T>
class StateNotifier {
public:
    using State = T;
    using Listener = std::function<void(const T& previous, const T& next)>;

    explicit StateNotifier(T initial) : state_(std::move(initial)) {}
    virtual ~StateNotifier() = default;
    StateNotifier(const StateNotifier&) = delete;
    StateNotifier& operator=(const StateNotifier&) = delete;

    const T& state() const { return state_; }

    void setState(T next) {
        const T previous = std::exchange(state_, std::move(next));
        // A copy: a listener may add or remove listeners.
        const auto listeners = listeners_;
        for (const auto& [id, listener] : listeners) {
            listener(previous, state_);
        }
    }

    int64_t addListener(Listener listener) {
        listeners_.emplace(++lastListenerId_, std::move(listener));
        return lastListenerId_;
    }
    void removeListener(int64_t id) { listeners_.erase(id); }

protected:
    // The current state, for the bookkeeping fields a notifier writes without telling anyone.
    T& mutableState() { return state_; }

private:
    T state_;
    std::map<int64_t, Listener> listeners_;
    int64_t lastListenerId_ = 0;
};
