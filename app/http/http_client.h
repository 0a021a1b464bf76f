#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <utility>
#include <variant>
#include <vector>

#include <QByteArray>
#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QUrl>

#include "generated/json/base/json_value.h"
#include "http/http_method.h"
#include "http/login_diagnostics_interceptor.h"

class QNetworkAccessManager;
class HttpNetworkAccessManager;

namespace http_client_detail {
// Tells the client's waits that it closed.
class HttpClientClosing : public QObject {
    Q_OBJECT

signals:
    void closed();
};
}  // namespace http_client_detail

// Header names with their values, in the order they were set.
using HttpHeaderList = std::vector<std::pair<QString, QString>>;
// Query parameters as sent: each name with its text value, in order.
using HttpQueryList = std::vector<std::pair<QString, QString>>;

using HttpTimeLimit = std::optional<std::chrono::milliseconds>;

// The query parameters of a JSON object: texts as they are, numbers and truth values in their
// JSON form, null as the empty text, each element of a list under the same name.
HttpQueryList httpQueryFromJson(const nlohmann::ordered_json& parameters);

enum class HttpBodyKind { none, json, form };

// One request as the interceptors see it; the client's defaults are merged in when it is sent.
struct HttpRequestOptions {
    HttpMethod method = HttpMethod::get;
    QString path;     // relative to baseUrl, or a whole address; may carry its own query
    QString baseUrl;  // the client's when empty
    HttpQueryList query;
    HttpBodyKind bodyKind = HttpBodyKind::none;
    JsonValue body;  // json: the value sent; form: an object of the fields
    HttpHeaderList headers;
    HttpTimeLimit connectTimeout;  // each the client's when unset
    HttpTimeLimit sendTimeout;
    HttpTimeLimit receiveTimeout;
    int retryCount = 0;  // how often this request was sent again
    std::optional<LoginDiagnosticsEntry> diagnostics;

    // The address sent: base and path joined, the query values percent-encoded.
    QUrl url() const;
    // The value of a header, by name in any letter case; empty when absent.
    QString header(const QString& name) const;
    // Sets a header, replacing one of the same name in any letter case.
    void setHeader(const QString& name, const QString& value);
};

struct HttpResponse {
    int status = 0;
    QByteArray bytes;
    std::optional<JsonValue> json;  // the body decoded, when the reply is JSON
    HttpHeaderList headers;
    HttpRequestOptions request;

    QString text() const { return QString::fromUtf8(bytes); }
    // The body as delivered: the decoded JSON, or the text.
    nlohmann::ordered_json deliveredBody() const;
};

enum class HttpFailureKind {
    connectionTimeout,
    sendTimeout,
    receiveTimeout,
    badCertificate,
    badResponse,
    cancel,
    connectionError,
    unknown
};

// "connectionTimeout", "badResponse", ...
QString httpFailureKindName(HttpFailureKind kind);

struct HttpFailure {
    HttpFailureKind kind = HttpFailureKind::unknown;
    QString message;
    std::optional<HttpResponse> response;  // a reply outside 200 to 299
    HttpRequestOptions request;
    bool unsent = false;  // nothing reached the server: the connection was refused, no such host
};

using HttpOutcome = std::variant<HttpResponse, HttpFailure>;

// Aborts every reply of `network` still running; each one finishes at once, cancelled, and
// what its waiting coroutine does next may end others.
void abortRunningReplies(QNetworkAccessManager& network);

// The failure of a request the closed client refuses or ends.
HttpFailure httpClosedFailure(HttpRequestOptions request);

// One step of a client's chain. Request steps run in order before sending; response steps in
// order on a reply from 200 to 299; failure steps in order on anything else, and a failure
// step that settles the request with a response ends the chain.
class HttpInterceptor {
public:
    virtual ~HttpInterceptor() = default;
    virtual void onRequest(HttpRequestOptions& request);
    virtual void onResponse(HttpResponse& response);
    virtual QCoro::Task<HttpOutcome> onError(HttpFailure failure);
};

// An HTTP client with a base address, default headers, time limits and an interceptor chain.
class HttpClient {
public:
    explicit HttpClient(QString name = QStringLiteral("HttpClient"));
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    const QString& name() const { return name_; }
    const QString& baseUrl() const { return baseUrl_; }
    void setBaseUrl(const QString& baseUrl) { baseUrl_ = baseUrl; }

    const HttpHeaderList& defaultHeaders() const { return defaultHeaders_; }
    void setDefaultHeaders(HttpHeaderList headers) { defaultHeaders_ = std::move(headers); }
    void setDefaultHeader(const QString& name, const QString& value);
    void removeDefaultHeader(const QString& name);

    void setConnectTimeout(HttpTimeLimit limit) { connectTimeout_ = limit; }
    void setSendTimeout(HttpTimeLimit limit) { sendTimeout_ = limit; }
    void setReceiveTimeout(HttpTimeLimit limit) { receiveTimeout_ = limit; }

    void addInterceptor(std::shared_ptr<HttpInterceptor> interceptor);

    // Sends the request through the chain. Never throws for a failed exchange: the outcome
    // is the response (status 200 to 299) or the failure.
    QCoro::Task<HttpOutcome> fetch(HttpRequestOptions request);

    // Ends every transfer in flight as cancelled (each waiting fetch resumes once, with
    // HttpFailureKind::cancel), wakes the waits of waitUnlessClosed and refuses later
    // requests: the client's owner is going away. Runs once; the destructor runs it too.
    void abortAll();
    bool isClosed() const { return closed_; }

    // Waits for `delay`; false, at once, when the client is closed or closes meanwhile.
    QCoro::Task<bool> waitUnlessClosed(std::chrono::milliseconds delay);

private:
    void applyDefaults(HttpRequestOptions& request) const;
    QCoro::Task<HttpOutcome> transfer(HttpRequestOptions request);

    QString name_;
    QString baseUrl_;
    HttpHeaderList defaultHeaders_;
    HttpTimeLimit connectTimeout_;
    HttpTimeLimit sendTimeout_;
    HttpTimeLimit receiveTimeout_;
    std::vector<std::shared_ptr<HttpInterceptor>> interceptors_;
    std::unique_ptr<HttpNetworkAccessManager> network_;
    http_client_detail::HttpClientClosing closing_;
    bool closed_ = false;
};
