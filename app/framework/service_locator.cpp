#include "framework/service_locator.h"

#include <string>

#include "framework/app_context.h"

ServiceLocator& ServiceLocator::instance() {
    return AppContext::current("The service locator").serviceLocator();
}

ServiceLocator& getIt() {
    return ServiceLocator::instance();
}

bool ServiceLocator::add(std::type_index type, std::function<std::shared_ptr<void>()> factory) {
    return slots_.try_emplace(type, Slot{std::move(factory), nullptr}).second;
}

const std::shared_ptr<void>& ServiceLocator::resolve(std::type_index type) {
    const auto it = slots_.find(type);
    if (it == slots_.end()) {
        throw ServiceLocatorError(std::string("Not registered in the service locator: ") +
                                  type.name());
    }
    Slot& slot = it->second;
    if (!slot.instance) {
        slot.instance = slot.factory();
    }
    return slot.instance;
}
