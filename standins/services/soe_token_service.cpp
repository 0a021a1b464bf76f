#include "soe_token_service.h"

#include <openssl/crypto.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <nlohmann/json.hpp>

#include "standin_encoding.h"

namespace {

constexpr std::string_view kTokenPathPrefix = "/auth/v2/createToken/";

StandinReply tokenJsonReply(int status, const nlohmann::json& body) {
    return {status, "application/json", body.dump(), {}, 0, false};
}

StandinReply tokenRefusal(int status, const std::string& code, const std::string& message) {
    return tokenJsonReply(status, {{"status", code}, {"message", message}});
}

bool sameText(const std::string& a, const std::string& b) {
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::string randomTokenText() {
    unsigned char bytes[24];
    if (RAND_bytes(bytes, sizeof bytes) != 1) {
        throw std::runtime_error("no random bytes for a token");
    }
    return StandinEncoding::hex(
        std::string_view(reinterpret_cast<const char*>(bytes), sizeof bytes));
}

}  // namespace

SoeTokenService::SoeTokenService(Settings settings) : settings_(std::move(settings)) {}

bool SoeTokenService::handles(const std::string& path) {
    return path.rfind(kTokenPathPrefix, 0) == 0;
}

std::string SoeTokenService::signature(const std::string& appId, const std::string& secret,
                                       long long timestamp) {
    const std::string text = "appId=" + appId + "&timestamp=" + std::to_string(timestamp);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    HMAC(EVP_sha1(), secret.data(), static_cast<int>(secret.size()),
         reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest, &length);
    return StandinEncoding::base64(std::string_view(reinterpret_cast<const char*>(digest), length));
}

StandinReply SoeTokenService::reply(const std::string& path, const IncomingRequest& request) {
    if (request.method != "POST") {
        return tokenRefusal(405, "11000", "the token is asked for with POST");
    }
    const std::string appId = path.substr(kTokenPathPrefix.size());
    const nlohmann::json body = nlohmann::json::parse(request.body, nullptr, false);
    if (!body.is_object() || !body.contains("signature") || !body["signature"].is_string() ||
        !body.contains("timestamp") || !body["timestamp"].is_number_integer()) {
        return tokenRefusal(400, "11001", "the body needs \"signature\" and \"timestamp\"");
    }
    if (appId != settings_.appId) {
        return tokenRefusal(401, "11003", "unknown appId");
    }
    const std::string expected =
        signature(appId, settings_.appSecret, body["timestamp"].get<long long>());
    if (!sameText(expected, body["signature"].get<std::string>())) {
        return tokenRefusal(401, "11005", "signature mismatch");
    }
    const auto expiry =
        std::chrono::system_clock::now() + std::chrono::seconds(settings_.tokenTtlSeconds);
    std::string token;
    {
        const std::lock_guard lock(mutex_);
        token = std::to_string(++issued_) + "." + randomTokenText();
        tokens_[token] = expiry;
    }
    const long long expireTime =
        std::chrono::duration_cast<std::chrono::seconds>(expiry.time_since_epoch()).count();
    return tokenJsonReply(200, {{"status", "00000"},
                                {"message", "success"},
                                {"data", {{"token", token}, {"expireTime", expireTime}}}});
}

SoeTokenService::TokenState SoeTokenService::check(const std::string& token) const {
    const std::lock_guard lock(mutex_);
    const auto found = tokens_.find(token);
    if (found == tokens_.end()) {
        return TokenState::Unknown;
    }
    return std::chrono::system_clock::now() < found->second ? TokenState::Valid
                                                            : TokenState::Expired;
}
