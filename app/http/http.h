#pragma once

#include <chrono>
#include <memory>
#include <vector>

#include <QHash>
#include <QString>

#include "http/http_client.h"

struct ServiceSettings;

// The tags of the configured clients of the light HTTP stack.
inline const QString commonTag = QStringLiteral("commonTag");
inline const QString otherTag = QStringLiteral("otherTag");
inline const QString testTag = QStringLiteral("testTag");

// The time limits and retry delays of the light stack's clients.
struct HttpClientLimits {
    HttpTimeLimit connectTimeout = std::chrono::seconds(15);
    HttpTimeLimit receiveTimeout = std::chrono::seconds(15);
    int maxRetries = 1;
    std::vector<std::chrono::milliseconds> retryDelays = {std::chrono::seconds(1),
                                                          std::chrono::seconds(2)};
};

// Creates the clients of the light HTTP stack.
class Http {
public:
    // A new client for the tag: base address by tag (the main API host for any other tag),
    // 15 s connect and receive limits, this stack's User-Agent and "referer-token", and the
    // interceptors diagnostics, header re-encoding and retry, in that order.
    static std::shared_ptr<HttpClient> init(const ServiceSettings& settings,
                                            const QString& clientTag = QString(),
                                            const HttpClientLimits& limits = {});
};

// The registered clients, by tag.
class HttpClientRegistry {
public:
    // The client of commonTag, otherTag and testTag and the untagged one, from the settings.
    static std::shared_ptr<HttpClientRegistry> create(const ServiceSettings& settings,
                                                      const HttpClientLimits& limits = {});

    // The client of commonTag, otherTag or testTag; null for any other tag.
    std::shared_ptr<HttpClient> lookup(const QString& clientTag) const;
    std::shared_ptr<HttpClient> common() const { return lookup(commonTag); }
    std::shared_ptr<HttpClient> other() const { return lookup(otherTag); }
    std::shared_ptr<HttpClient> test() const { return lookup(testTag); }
    std::shared_ptr<HttpClient> untagged() const { return untagged_; }

    HttpClientRegistry() = default;
    // Ends the requests in flight of its clients.
    ~HttpClientRegistry();
    HttpClientRegistry(const HttpClientRegistry&) = delete;
    HttpClientRegistry& operator=(const HttpClientRegistry&) = delete;

    // Ends the transfers in flight of every client (see HttpClient::abortAll).
    void abortAll();

private:
    QHash<QString, std::shared_ptr<HttpClient>> tagged_;
    std::shared_ptr<HttpClient> untagged_;
};

// The application context's clients; start-up may register others (none: built from
// serviceSettings() again).
HttpClientRegistry& httpClients();
void registerHttpClients(std::shared_ptr<HttpClientRegistry> clients);
