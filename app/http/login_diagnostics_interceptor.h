#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include <QElapsedTimer>
#include <QList>
#include <QString>
#include <QUrl>
#include <nlohmann/json_fwd.hpp>

#include "utils/clock.h"

// The "loginDiagnostics" entry that a watched request carries in its extra data.
struct LoginDiagnosticsEntry {
    QString session;
    qint64 request = 0;
    QElapsedTimer started;
    std::shared_ptr<const nlohmann::ordered_json> requestData;  // masked; null when unbuilt
};

// What the diagnostics read of a request; the HTTP stack fills it from its request options.
struct LoginDiagnosticsRequest {
    QString method;
    QString path;  // as the caller gave it (the whole address for the base HTTP manager)
    QUrl uri;      // the address sent, query included
    QList<std::pair<QString, QString>> headers;
    std::optional<qint64> connectTimeoutMs;
    std::optional<qint64> sendTimeoutMs;
    std::optional<qint64> receiveTimeoutMs;
    int retryCount = 0;                                // "retryCount" of the extra data
    std::optional<LoginDiagnosticsEntry> diagnostics;  // "loginDiagnostics" of the extra data
};

// A failed exchange as the HTTP client reports it.
struct LoginDiagnosticsFailure {
    QString type;  // "connectionTimeout", "receiveTimeout", "connectionError", "badResponse", ...
    QString message;
    std::optional<QString> cause;
    std::optional<int> status;
    QString stack;
};

// Writes one masked log line for each failed request of the sign-in flow, and for every failed
// request while nobody is signed in. Never changes, stops or fails a request.
class LoginDiagnosticsInterceptor {
public:
    using WatchAll = std::function<bool()>;
    using LogSink = std::function<void(const QString& line)>;

    // `watchAll` tells whether every request is watched (both stacks: nobody is signed in);
    // `logSink` receives each finished line (both stacks: clog under the tag "LoginHttp").
    LoginDiagnosticsInterceptor(WatchAll watchAll, LogSink logSink,
                                const Clock& clock = Clock::system());

    // The request step: the entry to keep in the request's extra data, none when the request
    // is not watched. `body` is the body data as the caller gave it; form data is passed as
    // the object of its text fields (its files are left out).
    std::optional<LoginDiagnosticsEntry> onRequest(const LoginDiagnosticsRequest& request,
                                                   const nlohmann::ordered_json& body) const;

    // The response step: `body` is the reply as delivered (decoded JSON, or text).
    void onResponse(const LoginDiagnosticsRequest& request, std::optional<int> status,
                    const nlohmann::ordered_json& body) const;

    // The failure step: `responseBody` is the body of the failure's response, null when none.
    void onError(const LoginDiagnosticsRequest& request, const LoginDiagnosticsFailure& failure,
                 const nlohmann::ordered_json& responseBody) const;

    // The masked form of a value: secrets under sensitive keys become "[REDACTED]", texts that
    // hold a JSON object or array are decoded, other texts have key=value secrets and mobile
    // numbers masked and are cut to 4096 characters; lists keep their first 100 items.
    static nlohmann::ordered_json sanitize(const nlohmann::ordered_json& value,
                                           const QString& key = QString());

private:
    static bool isFailure(const QUrl& uri, std::optional<int> status,
                          const nlohmann::ordered_json& body);
    void emitLine(const LoginDiagnosticsRequest& request, const QString& event,
                  const nlohmann::ordered_json& eventFields) const;

    WatchAll watchAll_;
    LogSink logSink_;
    const Clock& clock_;
};
