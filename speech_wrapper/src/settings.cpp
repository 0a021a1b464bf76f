#include "settings.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "private_folder.h"

namespace quillon {
namespace {

constexpr const char* kSdkVersion = "1.4.2.2";
// The vendor's endpoint is a deployment setting; hosts call setServerAPI before any online start.
constexpr const char* kDefaultServerHost = "soe-api.example.com";

bool isSchemeChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

std::string replaceBackslashes(std::string text) {
    std::replace(text.begin(), text.end(), '\\', '/');
    return text;
}

}  // namespace

std::string ServerAddress::authority() const {
    std::string out = host.find(':') != std::string::npos ? "[" + host + "]" : host;
    if (!port.empty()) {
        out += ":" + port;
    }
    return out;
}

std::optional<ServerAddress> extractHostname(std::string_view url) {
    const auto schemeEnd = url.find("://");
    if (schemeEnd == std::string_view::npos || schemeEnd == 0 ||
        !std::isalpha(static_cast<unsigned char>(url[0])) ||
        !std::all_of(url.begin(), url.begin() + schemeEnd, isSchemeChar)) {
        return std::nullopt;
    }
    std::string_view authority = url.substr(schemeEnd + 3);
    authority = authority.substr(0, authority.find_first_of("/?#"));
    if (const auto at = authority.rfind('@'); at != std::string_view::npos) {
        authority.remove_prefix(at + 1);
    }
    ServerAddress address;
    address.secure = equalsIgnoringCase(url.substr(0, schemeEnd), "https");
    std::string_view portText;
    if (!authority.empty() && authority.front() == '[') {
        const auto close = authority.find(']');
        if (close == std::string_view::npos) {
            return std::nullopt;
        }
        address.host = authority.substr(1, close - 1);
        const auto rest = authority.substr(close + 1);
        if (!rest.empty() && rest.front() != ':') {
            return std::nullopt;
        }
        portText = rest.empty() ? rest : rest.substr(1);
    } else {
        const auto colon = authority.find(':');
        address.host = authority.substr(0, colon);
        portText =
            colon == std::string_view::npos ? std::string_view{} : authority.substr(colon + 1);
    }
    if (address.host.empty() || portText.size() > 5 ||
        !std::all_of(portText.begin(), portText.end(),
                     [](char c) { return std::isdigit(static_cast<unsigned char>(c)); })) {
        return std::nullopt;
    }
    address.port = portText;
    return address;
}

std::string UrlParts::portOrDefault() const {
    if (!address.port.empty()) {
        return address.port;
    }
    return address.secure ? "443" : "80";
}

std::optional<UrlParts> splitUrl(std::string_view url) {
    auto address = extractHostname(url);
    if (!address) {
        return std::nullopt;
    }
    const std::string_view scheme = url.substr(0, url.find("://"));
    address->secure = equalsIgnoringCase(scheme, "https") || equalsIgnoringCase(scheme, "wss");
    const std::string_view afterScheme = url.substr(scheme.size() + 3);
    const auto pathStart = afterScheme.find_first_of("/?");
    std::string target = pathStart == std::string_view::npos
                             ? std::string("/")
                             : std::string(afterScheme.substr(pathStart));
    target = target.substr(0, target.find('#'));
    if (target.front() == '?') {
        target.insert(0, "/");
    }
    return UrlParts{*address, target};
}

std::string removeLastSlash(std::string text) {
    while (!text.empty() && (text.back() == '/' || text.back() == '\\')) {
        text.pop_back();
    }
    return text;
}

std::string percentEncodeSegment(const std::string& text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (const unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 0xf];
        }
    }
    return out;
}

std::string languageWordOf(std::string_view localeValue) {
    if (localeValue.empty()) {
        return {};
    }
    const std::string_view part = localeValue.substr(0, localeValue.find('.'));
    if (part.find("en") != std::string_view::npos) {
        return "en";
    }
    if (part.find("zh") != std::string_view::npos) {
        return "zh";
    }
    return std::string(part);
}

std::string getSystemLanguage() {
    const char* lang = std::getenv("LANG");
    if (lang == nullptr || *lang == '\0') {
        lang = std::getenv("LC_ALL");
    }
    return languageWordOf(lang == nullptr ? "" : lang);
}

bool isOnePathComponent(std::string_view text) {
    return !text.empty() && text != "." && text != ".." &&
           text.find_first_of("/\\") == std::string_view::npos;
}

std::string normaliseStoragePath(std::string path) {
    path = replaceBackslashes(std::move(path));
    if (path.empty() || path.back() != '/') {
        path += '/';
    }
    return path;
}

std::string normaliseModelPath(std::string path) {
    return removeLastSlash(replaceBackslashes(std::move(path)));
}

Settings& Settings::instance() {
    static Settings settings;
    return settings;
}

Settings::Settings() : i18nLanguage_(getSystemLanguage()) {
    server_.host = kDefaultServerHost;
    generateAllUrl();
    std::printf("getSystemLanguage: %s \n", i18nLanguage_.c_str());
    std::printf("SDK Version: %s \n", kSdkVersion);
}

void Settings::setServerAPI(std::string_view url) {
    const auto parsed = extractHostname(url);
    if (!parsed) {
        // A text that is no absolute URL keeps the current address, TLS included.
        std::printf("setServerAPI: not an absolute URL: %.*s\n", static_cast<int>(url.size()),
                    url.data());
        return;
    }
    std::lock_guard lock(mutex_);
    server_ = *parsed;
    generateAllUrl();
}

void Settings::setStoragePath(std::string path) {
    path = normaliseStoragePath(std::move(path));
    // The folder is still taken, but nothing is written into it while it fails the check.
    if (const auto problem = privateFolderProblem(path)) {
        std::printf("setStoragePath: refused for the log and token cache: %s\n", problem->c_str());
    }
    std::lock_guard lock(mutex_);
    storagePath_ = std::move(path);
}

void Settings::setModelPath(std::string path) {
    std::lock_guard lock(mutex_);
    modelPath_ = normaliseModelPath(std::move(path));
}

void Settings::setI18n(std::string language) {
    std::lock_guard lock(mutex_);
    i18nLanguage_ = std::move(language);
}

void Settings::generateAllUrl() {
    const std::string authority = server_.authority();
    tokenUrl_ = (server_.secure ? "https://" : "http://") + authority + "/auth/v2/createToken";
    wsBaseUrl_ = (server_.secure ? "wss://" : "ws://") + authority + "/soe/";
}

ServerAddress Settings::server() const {
    std::lock_guard lock(mutex_);
    return server_;
}

std::string Settings::tokenUrl() const {
    std::lock_guard lock(mutex_);
    return tokenUrl_;
}

std::string Settings::wsBaseUrl() const {
    std::lock_guard lock(mutex_);
    return wsBaseUrl_;
}

std::string Settings::storagePath() const {
    std::lock_guard lock(mutex_);
    return storagePath_;
}

std::string Settings::modelPath() const {
    std::lock_guard lock(mutex_);
    return modelPath_;
}

std::string Settings::i18nLanguage() const {
    std::lock_guard lock(mutex_);
    return i18nLanguage_;
}

}  // namespace quillon
