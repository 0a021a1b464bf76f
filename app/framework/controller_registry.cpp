/*
 * Keeps controllers in a map under type and tag, with their own type erased to void. The header's
 * templates build the key from the same type they cast back to, which is what makes those casts
 * valid.
 */
#include "framework/controller_registry.h"

#include <vector>

#include "framework/app_context.h"

ControllerRegistry& ControllerRegistry::instance() {
    return AppContext::current("The controller registry").controllers();
}

std::shared_ptr<void> ControllerRegistry::insert(std::type_index type, const QString& tag,
                                                 std::shared_ptr<void> controller,
                                                 std::optional<QString> route) {
    const Key key{type, tag};
    if (auto it = entries_.find(key); it != entries_.end()) {
        // The controller passed in is dropped here, so callers must go on with the returned
        // pointer rather than their own.
        return it->second.controller;
    }
    if (!controller) {
        return nullptr;
    }
    entries_.emplace(key, Entry{controller, std::move(route)});
    return controller;
}

std::shared_ptr<void> ControllerRegistry::lookup(std::type_index type, const QString& tag) const {
    const auto it = entries_.find(Key{type, tag});
    return it == entries_.end() ? nullptr : it->second.controller;
}

void ControllerRegistry::erase(std::type_index type, const QString& tag) {
    const auto it = entries_.find(Key{type, tag});
    if (it == entries_.end()) {
        return;
    }
    // Released after the map is consistent again, as in routeRemoved.
    const std::shared_ptr<void> released = std::move(it->second.controller);
    entries_.erase(it);
}

void ControllerRegistry::routeRemoved(const QString& route) {
    // Released only after the map is consistent again: a controller's destructor may use the
    // registry.
    std::vector<std::shared_ptr<void>> released;
    for (auto it = entries_.begin(); it != entries_.end();) {
        // A permanent entry holds no route, and an empty optional never equals a string, so even
        // an empty route name leaves it in place.
        if (it->second.route == route) {
            released.push_back(std::move(it->second.controller));
            // erase gives the next valid iterator; advancing the erased one would be undefined.
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}
