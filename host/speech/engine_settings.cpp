#include "speech/engine_settings.h"

#include <cstdlib>

namespace host {

namespace {

std::string engineSetting(const char* name, const char* fallback) {
    const char* value = std::getenv(name);
    return value && *value ? value : fallback;
}

}  // namespace

EngineSettings EngineSettings::fromEnvironment() {
    return {engineSetting("SONARA_SOE_APP_ID", "3c1f5a07-92de-4b6a-a0c3-6e5d27b8f410"),
            engineSetting("SONARA_SOE_APP_SECRET", "7a04f1e92c6d3b80"),
            engineSetting("SONARA_SOE_SERVICE_URL", "https://soe-api.example.com")};
}

const EngineSettings& engineSettings() {
    static const EngineSettings settings = EngineSettings::fromEnvironment();
    return settings;
}

}  // namespace host
