#include "token_client.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <mutex>

#include <nlohmann/json.hpp>

#include "http_post.h"
#include "json_text.h"
#include "private_folder.h"
#include "settings.h"
#include "wrapper_log.h"

namespace quillon {
namespace {

// The service is outside the process: a hung peer must not hold the token lock for ever.
constexpr std::chrono::seconds kTokenConnectLimit{10};
constexpr std::chrono::seconds kTokenRequestLimit{20};
constexpr const char* kSuccessStatus = "00000";

std::mutex& tokenLock() {
    static std::mutex lock;
    return lock;
}

std::int64_t nowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Ids and language tags name the cache file; they must stay one plain file name part.
bool isPlainNamePart(const std::string& text) {
    return text.empty() || isOnePathComponent(text);
}

bool isSuccess(const nlohmann::json& reply) {
    const auto status = reply.find("status");
    return status != reply.end() && status->is_string() &&
           status->get_ref<const std::string&>() == kSuccessStatus;
}

void printMessage(const nlohmann::json& reply) {
    const auto message = reply.find("message");
    console(message == reply.end() ? std::string() : textForm(*message));
}

nlohmann::json parseObject(const std::string& text) {
    auto document = nlohmann::json::parse(text, nullptr, false);
    return document.is_object() ? document : nlohmann::json::object();
}

std::optional<std::string> getTokenJson(const std::string& appId, const std::string& secret) {
    const std::int64_t timestamp = nowSeconds();
    JsonTextWriter body;
    body.beginObject().key("i18n").string(Settings::instance().i18nLanguage());
    body.key("sdk")
        .string("windows")
        .key("signature")
        .string(getSignature(appId, secret, timestamp));
    body.key("timestamp").integer(timestamp).endObject();
    const std::string url = Settings::instance().tokenUrl() + "/" + percentEncodeSegment(appId);
    HttpPostResult reply = postJson(url, body.text(), kTokenConnectLimit, kTokenRequestLimit);
    if (!reply.body) {
        console("token request failed: " + reply.error);
    }
    return reply.body;
}

std::string tokenCacheName(const std::string& lang, const std::string& appId) {
    return lang + "_" + appId + ".tmp";
}

// The token of a success reply; nothing when the reply lacks one.
std::optional<std::string> tokenOf(const nlohmann::json& reply) {
    if (!isSuccess(reply)) {
        return std::nullopt;
    }
    const auto data = reply.find("data");
    if (data == reply.end() || !data->is_object()) {
        return std::nullopt;
    }
    const auto token = data->find("token");
    if (token == data->end() || !token->is_string()) {
        return std::nullopt;
    }
    return token->get<std::string>();
}

// Replaces the cache file in one step, readable by the owner only.
void saveToken(const std::string& reply, const std::string& path) {
    std::string temporary = path + ".XXXXXX";
    const int fd = ::mkstemp(temporary.data());
    if (fd < 0) {
        console(std::string("create token cache fail:") + std::strerror(errno));
        return;
    }
    ::fchmod(fd, S_IRUSR | S_IWUSR);
    const bool written =
        ::write(fd, reply.data(), reply.size()) == static_cast<ssize_t>(reply.size());
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || ::rename(temporary.c_str(), path.c_str()) != 0) {
        console(std::string("create token cache fail:") + std::strerror(errno));
        ::unlink(temporary.c_str());
    }
}

// An empty `path` means the storage folder is refused: the token is not cached.
std::optional<std::string> requestNewToken(const std::string& path, const std::string& appId,
                                           const std::string& secret) {
    const auto replyText = getTokenJson(appId, secret);
    if (!replyText) {
        console("get token failed.");
        return std::nullopt;
    }
    const nlohmann::json reply = parseObject(*replyText);
    const auto token = tokenOf(reply);
    if (!token) {
        printMessage(reply);
        return std::nullopt;
    }
    if (!path.empty()) {
        saveToken(*replyText, path);
    }
    return token;
}

std::optional<std::string> readWholeFile(int fd) {
    std::string content;
    char buffer[4096];
    for (;;) {
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count == 0) {
            return content;
        }
        if (count < 0) {
            return std::nullopt;
        }
        content.append(buffer, static_cast<std::size_t>(count));
    }
}

std::optional<std::string> readTokenCache(int fd, const std::string& path, const std::string& appId,
                                          const std::string& secret) {
    const auto content = readWholeFile(fd);
    if (!content) {
        console("read token file error: " + path);
        return std::nullopt;
    }
    const nlohmann::json cached = parseObject(*content);
    const auto token = tokenOf(cached);
    if (!token) {
        // A damaged, refused or incomplete cache would otherwise block every start until
        // deleted.
        printMessage(cached);
        return requestNewToken(path, appId, secret);
    }
    const auto expireTime = cached["data"].find("expireTime");
    if (expireTime != cached["data"].end() && expireTime->is_number() &&
        expireTime->get<double>() - static_cast<double>(nowSeconds()) > 59) {
        return token;
    }
    return requestNewToken(path, appId, secret);
}

}  // namespace

std::string getSignature(const std::string& appId, const std::string& secret,
                         std::int64_t timestamp) {
    const std::string text = "appId=" + appId + "&timestamp=" + std::to_string(timestamp);
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int digestLength = 0;
    HMAC(EVP_sha1(), secret.data(), static_cast<int>(secret.size()),
         reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest, &digestLength);
    unsigned char encoded[4 * ((EVP_MAX_MD_SIZE + 2) / 3) + 1];
    const int length = EVP_EncodeBlock(encoded, digest, static_cast<int>(digestLength));
    return std::string(reinterpret_cast<const char*>(encoded), static_cast<std::size_t>(length));
}

std::string tokenCachePath(const std::string& lang, const std::string& appId) {
    return Settings::instance().storagePath() + tokenCacheName(lang, appId);
}

std::optional<std::string> getToken(const std::string& lang, const std::string& appId,
                                    const std::string& secret) {
    std::lock_guard lock(tokenLock());
    if (!isPlainNamePart(lang) || !isPlainNamePart(appId)) {
        console("token cache name refused: language or application id holds a path separator");
        return std::nullopt;
    }
    const std::string folder = Settings::instance().storagePath();
    if (const auto problem = privateFolderProblem(folder)) {
        console("token cache not used: " + *problem);
        return requestNewToken({}, appId, secret);
    }
    const std::string path = folder + tokenCacheName(lang, appId);
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        return requestNewToken(path, appId, secret);
    }
    const auto token = readTokenCache(fd, path, appId, secret);
    ::close(fd);
    return token;
}

void removeToken(const std::string& lang, const std::string& appId) {
    if (isPlainNamePart(lang) && isPlainNamePart(appId)) {
        ::unlink(tokenCachePath(lang, appId).c_str());
    }
}

}  // namespace quillon
