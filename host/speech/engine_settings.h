#pragma once

#include <string>

namespace host {

// The engine's credentials and the vendor service it is pointed at. Deployment settings read
// from the environment; the credentials are handed to the wrapper and never logged.
struct EngineSettings {
    std::string appId;       // SONARA_SOE_APP_ID
    std::string appSecret;   // SONARA_SOE_APP_SECRET
    std::string serviceUrl;  // SONARA_SOE_SERVICE_URL: an https URL

    // The built-in values, each replaced by its environment variable when that is set.
    static EngineSettings fromEnvironment();
};

// The settings of this process, read at the first call.
const EngineSettings& engineSettings();

}  // namespace host
