#pragma once

#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace quillon {

// Where the online service lives: host (without IPv6 brackets), optional port, TLS or not.
struct ServerAddress {
    std::string host;
    std::string port;
    bool secure = true;

    // host[:port], with brackets around an IPv6 literal.
    std::string authority() const;
};

// Parses an absolute URL; nothing when the text is not one.
std::optional<ServerAddress> extractHostname(std::string_view url);

// An absolute URL taken apart for a client: the address and the request target ("/a/b?c").
struct UrlParts {
    ServerAddress address;
    std::string target;

    std::string portOrDefault() const;
};
std::optional<UrlParts> splitUrl(std::string_view url);
std::string removeLastSlash(std::string text);
// Escapes everything but unreserved characters, so that a text stays one path segment.
std::string percentEncodeSegment(const std::string& text);
// The language word of a LANG / LC_ALL value: "en", "zh" or the part before the first ".".
std::string languageWordOf(std::string_view localeValue);
std::string getSystemLanguage();
// Outside text that names a file or folder must stay one plain name: not empty, no separator,
// not "." or "..".
bool isOnePathComponent(std::string_view text);
std::string normaliseStoragePath(std::string path);
std::string normaliseModelPath(std::string path);

// The process-wide settings of the library. Copies are handed out under a lock so that a
// set-up call racing an evaluation cannot tear a string.
class Settings {
public:
    static Settings& instance();

    void setServerAPI(std::string_view url);
    void setStoragePath(std::string path);
    void setModelPath(std::string path);
    void setI18n(std::string language);

    ServerAddress server() const;
    std::string tokenUrl() const;
    std::string wsBaseUrl() const;
    std::string storagePath() const;
    std::string modelPath() const;
    std::string i18nLanguage() const;

    std::atomic<bool> logEnabled{true};

private:
    Settings();
    void generateAllUrl();

    mutable std::mutex mutex_;
    ServerAddress server_;
    std::string tokenUrl_;
    std::string wsBaseUrl_;
    std::string storagePath_ = "./";
    std::string modelPath_ = "./";
    std::string i18nLanguage_;
};

}  // namespace quillon
