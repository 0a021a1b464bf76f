#pragma once

#include <memory>

#include "framework/controller_registry.h"

// A points view registers its own controller by type for as long as it lives. A view opened
// again before the previous one is gone replaces that one's registration, so that it never
// takes over a controller that has already closed.
template <class T>
std::shared_ptr<T> registerPointsController(std::shared_ptr<T> controller) {
    auto& registry = ControllerRegistry::instance();
    registry.remove<T>();
    registry.putPermanent(std::move(controller));
    return registry.find<T>();
}

// Drops the registration when it is still the view's own.
template <class T>
void releasePointsController(const std::shared_ptr<T>& controller) {
    auto& registry = ControllerRegistry::instance();
    if (registry.find<T>() == controller) {
        registry.remove<T>();
    }
}
