#include "framework/global_providers.h"

#include "framework/app_context.h"

void GlobalProviders::setContainer(std::shared_ptr<ProviderContainer> container) {
    if (container_) {
        throw std::logic_error("The global provider container is already set");
    }
    container_ = std::move(container);
}

ProviderContainer& GlobalProviders::container() const {
    if (!container_) {
        throw std::logic_error("The global provider container is not set yet");
    }
    return *container_;
}

GlobalProviders& globalProvider() {
    return AppContext::current("The providers").providers();
}
