#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace quillon {

// base64(HMAC-SHA1(secret, "appId=<id>&timestamp=<seconds>")), 28 characters.
std::string getSignature(const std::string& appId, const std::string& secret,
                         std::int64_t timestamp);
std::string tokenCachePath(const std::string& lang, const std::string& appId);

// A bearer token for the online service: from the cache file while it has more than 59 s left,
// otherwise from a new token request. All token work of the process is serialised.
std::optional<std::string> getToken(const std::string& lang, const std::string& appId,
                                    const std::string& secret);
void removeToken(const std::string& lang, const std::string& appId);

}  // namespace quillon
