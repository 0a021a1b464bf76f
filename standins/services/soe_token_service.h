#pragma once

#include <chrono>
#include <map>
#include <mutex>
#include <string>

#include "standin_router.h"

// The vendor's token endpoint, POST /auth/v2/createToken/<appId>: checks the request's
// HMAC-SHA1 signature with the one key pair it knows and hands out bearer tokens that the
// online evaluation accepts until they expire.
class SoeTokenService {
public:
    struct Settings {
        std::string appId = "3c1f5a07-92de-4b6a-a0c3-6e5d27b8f410";
        std::string appSecret = "7a04f1e92c6d3b80";
        long long tokenTtlSeconds = 7200;
    };

    enum class TokenState { Valid, Unknown, Expired };

    explicit SoeTokenService(Settings settings);

    static bool handles(const std::string& path);
    StandinReply reply(const std::string& path, const IncomingRequest& request);
    TokenState check(const std::string& token) const;

    // base64(HMAC-SHA1(secret, "appId=<id>&timestamp=<seconds>")).
    static std::string signature(const std::string& appId, const std::string& secret,
                                 long long timestamp);

private:
    Settings settings_;
    mutable std::mutex mutex_;
    std::map<std::string, std::chrono::system_clock::time_point> tokens_;  // token -> expiry
    unsigned long long issued_ = 0;
};
