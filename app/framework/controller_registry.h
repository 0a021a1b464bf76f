#pragma once

#include <map>
#include <memory>
#include <optional>
#include <typeindex>
#include <utility>

#include <QString>

// The controllers and shared services of the process, looked up by type and tag. The first
// registration of a type and tag is kept; a later one is dropped and the kept instance is given
// back. An entry is permanent, or bound to the route that registered it and released when that
// route is removed from its navigator.
class ControllerRegistry {
public:
    static ControllerRegistry& instance();

    template <class T>
    std::shared_ptr<T> putPermanent(std::shared_ptr<T> controller, const QString& tag = {}) {
        return std::static_pointer_cast<T>(
            insert(typeid(T), tag, std::move(controller), std::nullopt));
    }

    // `route` is the key the navigator gives the route (its name unless it says otherwise).
    template <class T>
    std::shared_ptr<T> putForRoute(std::shared_ptr<T> controller, const QString& route,
                                   const QString& tag = {}) {
        return std::static_pointer_cast<T>(insert(typeid(T), tag, std::move(controller), route));
    }

    // The registered instance; null when there is none.
    template <class T>
    std::shared_ptr<T> find(const QString& tag = {}) const {
        return std::static_pointer_cast<T>(lookup(typeid(T), tag));
    }

    template <class T>
    bool isRegistered(const QString& tag = {}) const {
        return lookup(typeid(T), tag) != nullptr;
    }

    // Drops the entry of a view that registered it and goes; its owner closes it.
    template <class T>
    void remove(const QString& tag = {}) {
        erase(typeid(T), tag);
    }

    // For a view that owns its controller: a view opened again before the previous one is gone
    // replaces that one's entry, so it never takes over a controller that has already closed.
    template <class T>
    std::shared_ptr<T> putOwned(std::shared_ptr<T> controller) {
        remove<T>();
        return putPermanent(std::move(controller));
    }

    // Drops the entry when it is still `controller`'s.
    template <class T>
    void removeOwned(const std::shared_ptr<T>& controller) {
        if (find<T>() == controller) {
            remove<T>();
        }
    }

    // Releases every entry bound to the route; permanent entries stay.
    void routeRemoved(const QString& route);

private:
    struct Entry {
        std::shared_ptr<void> controller;
        std::optional<QString> route;
    };
    using Key = std::pair<std::type_index, QString>;

    std::shared_ptr<void> insert(std::type_index type, const QString& tag,
                                 std::shared_ptr<void> controller, std::optional<QString> route);
    std::shared_ptr<void> lookup(std::type_index type, const QString& tag) const;
    void erase(std::type_index type, const QString& tag);

    std::map<Key, Entry> entries_;
};
