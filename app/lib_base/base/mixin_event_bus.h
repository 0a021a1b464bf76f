#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "framework/event_bus_util.h"

// Event-bus subscriptions that end with their owner (or at disposeEventBus, whichever is first).
class MixinEventBus {
public:
    template <typename E>
    void addEventBusListen(std::function<void(const E&)> handler) {
        subscriptions_.push_back(EventBusUtil::getInstance().on<E>(std::move(handler)));
    }

    void disposeEventBus() {
        for (EventSubscription& subscription : subscriptions_) {
            subscription.cancel();
        }
        subscriptions_.clear();
    }

private:
    std::vector<EventSubscription> subscriptions_;
};
