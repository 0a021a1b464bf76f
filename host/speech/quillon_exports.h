#pragma once

#include <optional>

#include "quillon.h"

namespace host {

// The exports of `quillon` the host calls, bound by name; null where an export is missing.
struct QuillonExports {
    decltype(&::setServerAPI) setServerAPI = nullptr;
    decltype(&::setStoragePath) setStoragePath = nullptr;
    decltype(&::start) start = nullptr;
    decltype(&::stop) stop = nullptr;
    decltype(&::feed) feed = nullptr;
    decltype(&::setModelPath) setModelPath = nullptr;
};

// Brings the engine libraries into the process before an evaluation starts.
class EngineLibraryLoader {
public:
    virtual ~EngineLibraryLoader() = default;

    // Loads the codec, the engine and the wrapper, then binds the wrapper's exports. nullopt when
    // the wrapper itself could not be loaded, so that earlier bindings stay in use.
    virtual std::optional<QuillonExports> LoadEngineLibraries() = 0;
};

}  // namespace host
