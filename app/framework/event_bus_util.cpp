/*
 * Delivers typed events through queued calls on the bus. The subscriber list owns each handler and
 * a pending delivery holds only weak references, so cancelling a subscription also withholds
 * events already fired but not yet delivered.
 */
#include "framework/event_bus_util.h"

#include <algorithm>

#include "framework/app_context.h"

EventSubscription& EventSubscription::operator=(EventSubscription&& other) noexcept {
    if (this != &other) {
        // The subscription held so far ends first; overwriting it would leave its handler
        // registered with nothing to remove it.
        cancel();
        cancel_ = std::move(other.cancel_);
        // A moved-from std::function may still hold its target, so it is cleared to keep the
        // source from cancelling too.
        other.cancel_ = nullptr;
    }
    return *this;
}

void EventSubscription::cancel() {
    if (cancel_) {
        auto cancel = std::move(cancel_);
        // Cleared before the call, so a repeated or re-entrant cancel does nothing.
        cancel_ = nullptr;
        cancel();
    }
}

EventSubscription EventBus::subscribe(std::type_index type, Handler handler) {
    const uint64_t id = ++nextId_;
    subscribers_[type].push_back({id, std::make_shared<Handler>(std::move(handler))});
    // The QPointer turns null with the bus, so a subscription may outlive it.
    return EventSubscription([bus = QPointer<EventBus>(this), type, id] {
        if (!bus) {
            return;
        }
        auto& list = bus->subscribers_[type];
        std::erase_if(list, [id](const Subscriber& subscriber) { return subscriber.id == id; });
    });
}

void EventBus::deliverLater(std::type_index type, std::shared_ptr<const void> event) {
    // The subscribers at the time of the fire; one that leaves meanwhile gets nothing.
    std::vector<std::weak_ptr<Handler>> receivers;
    for (const Subscriber& subscriber : subscribers_[type]) {
        receivers.push_back(subscriber.handler);
    }
    QMetaObject::invokeMethod(
        this,
        [receivers = std::move(receivers), event = std::move(event)] {
            for (const auto& receiver : receivers) {
                // The lock keeps a handler alive through its own call, even if it cancels itself.
                if (const auto handler = receiver.lock()) {
                    (*handler)(event.get());
                }
            }
        },
        Qt::QueuedConnection);
}

EventBus& EventBusUtil::getInstance() {
    return AppContext::current("The event bus").eventBus();
}
