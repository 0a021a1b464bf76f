#pragma once

#include <filesystem>
#include <map>
#include <string>

#include "standin_state.h"

class SoeTokenService;

struct IncomingRequest {
    std::string method;
    std::string target;                          // path and query as sent
    std::map<std::string, std::string> headers;  // lower-case names
    std::string body;
};

struct StandinReply {
    int status = 200;
    std::string contentType = "application/json";
    std::string body;
    std::map<std::string, std::string> headers;
    int delayMs = 0;
    bool closeWithoutReply = false;
};

// Answers one request: control endpoints, scripts, the credentials endpoint, the engine
// vendor's token endpoint, object storage and the fixture files, in that order.
class StandinRouter {
public:
    StandinRouter(StandinState& state, std::filesystem::path dataFolder,
                  SoeTokenService& soeTokens);

    StandinReply handle(const IncomingRequest& request);

private:
    StandinReply handleControl(const std::string& path, const IncomingRequest& request);
    StandinReply handleScript(const std::string& body);
    StandinReply credentialReply(std::optional<long long> ttlSeconds);
    StandinReply putObject(const std::string& path, const std::string& query,
                           const IncomingRequest& request);
    StandinReply fixtureReply(const std::string& path) const;

    StandinState& state_;
    std::filesystem::path dataFolder_;
    SoeTokenService& soeTokens_;
};
