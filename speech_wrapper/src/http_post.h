#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace quillon {

struct HttpPostResult {
    std::optional<std::string> body;  // the whole response body, whatever the status
    std::string error;
};

// Posts a JSON body over HTTP or HTTPS (peer verified). `connectLimit` bounds reaching the
// peer, `totalLimit` the whole exchange.
HttpPostResult postJson(const std::string& url, const std::string& body,
                        std::chrono::seconds connectLimit, std::chrono::seconds totalLimit);

}  // namespace quillon
