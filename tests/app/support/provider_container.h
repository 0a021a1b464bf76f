#pragma once

#include <memory>
#include <stdexcept>

#include "framework/global_providers.h"

// Installs the context's provider container when it has none yet.
inline void installProviderContainer() {
    try {
        globalProvider().container();
    } catch (const std::logic_error&) {
        globalProvider().setContainer(std::make_shared<ProviderContainer>());
    }
}
