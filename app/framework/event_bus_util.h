#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <typeindex>
#include <vector>

#include <QObject>
#include <QPointer>
#include <QString>

// The session's events.
struct EventLoginOut {};
struct EventLoginSuccess {};
struct EventUpInviteUser {};
struct EventUpUserSuccess {};
struct EventSetRegion {
    QString region;
    QString regionPy;
};
// A result page opened for a teacher's task; the task lists reload.
struct EventUpTask {
    int64_t taskId = 0;
    double score = 0;
};

// The personal centre is asked to reload.
struct EventRefreshMineHome {};

// Ends its subscription when it goes.
class EventSubscription {
public:
    EventSubscription() = default;
    EventSubscription(std::function<void()> cancel) : cancel_(std::move(cancel)) {}
    ~EventSubscription() { cancel(); }
    EventSubscription(EventSubscription&& other) noexcept : cancel_(std::move(other.cancel_)) {
        other.cancel_ = nullptr;
    }
    EventSubscription& operator=(EventSubscription&& other) noexcept;
    EventSubscription(const EventSubscription&) = delete;
    EventSubscription& operator=(const EventSubscription&) = delete;

    void cancel();

private:
    std::function<void()> cancel_;
};

// A typed broadcast bus: every subscriber of an event's type gets it in a later turn of the
// event loop, in the order fired; one that subscribes after the fire does not.
class EventBus : public QObject {
public:
    explicit EventBus(QObject* parent = nullptr) : QObject(parent) {}

    template <typename E>
    [[nodiscard]] EventSubscription on(std::function<void(const E&)> handler) {
        return subscribe(typeid(E), [handler = std::move(handler)](const void* event) {
            handler(*static_cast<const E*>(event));
        });
    }

    template <typename E>
    void fire(E event) {
        deliverLater(typeid(E), std::make_shared<const E>(std::move(event)));
    }

private:
    using Handler = std::function<void(const void*)>;
    struct Subscriber {
        uint64_t id;
        std::shared_ptr<Handler> handler;
    };

    EventSubscription subscribe(std::type_index type, Handler handler);
    void deliverLater(std::type_index type, std::shared_ptr<const void> event);

    std::map<std::type_index, std::vector<Subscriber>> subscribers_;
    uint64_t nextId_ = 0;
};

class EventBusUtil {
public:
    // The bus of the process.
    static EventBus& getInstance();
};
