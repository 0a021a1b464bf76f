/*
 * Runs HTTP exchanges as coroutines over Qt's network manager and reports each result as either a
 * response or a failure. HttpClient::fetch fills in the client's defaults, lets the interceptors
 * change the request, awaits transfer, and passes the outcome back through the same interceptors.
 * transfer sends the request under stage-wise time limits and sorts the finished reply into
 * timeout, bad status, connection failure or success. Closing a client through abortAll is final:
 * running replies are aborted, pending waits end, and later transfers fail as cancelled.
 */
#include "http/http_client.h"
#include "generated/json/base/bounded_json.h"
#include "http/http_network_access_manager.h"

#include <QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>
#include <nlohmann/json.hpp>
#include "framework/signal_wait.h"

using HttpClientJson = nlohmann::ordered_json;

namespace {

bool httpClientIsWholeAddress(const QString& path) {
    return path.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
           path.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
}

// Base and path joined; doubled slashes after the scheme collapse, so "host/" + "/x" is
// "host/x".
QString httpClientJoinAddress(const QString& baseUrl, const QString& path) {
    // A path that is itself a whole address replaces the base, so one client can also call another
    // host.
    const QString joined = httpClientIsWholeAddress(path) ? path : baseUrl + path;
    const qsizetype schemeEnd = joined.indexOf(QLatin1String("://"));
    const qsizetype restStart = schemeEnd < 0 ? 0 : schemeEnd + 3;
    const qsizetype queryStart = joined.indexOf(u'?', restStart);
    QString rest = joined.mid(restStart, queryStart < 0 ? -1 : queryStart - restStart);
    // One pass does not suffice for longer runs: "a////b" becomes "a//b" and, on the next pass,
    // "a/b".
    while (rest.contains(QLatin1String("//"))) {
        rest.replace(QLatin1String("//"), QLatin1String("/"));
    }
    return joined.left(restStart) + rest + (queryStart < 0 ? QString() : joined.mid(queryStart));
}

// Strings go in without JSON quotes, null as an empty value and anything else as its JSON text:
// {"a": "b c", "n": null, "k": 3} gives "a=b%20c&n=&k=3".
QByteArray httpClientFormBody(const HttpClientJson& fields) {
    QByteArray body;
    for (const auto& [name, value] : fields.items()) {
        if (!body.isEmpty()) {
            body += '&';
        }
        const std::string text = value.is_string() ? value.get<std::string>()
                                 : value.is_null() ? std::string()
                                                   : value.dump();
        body += QUrl::toPercentEncoding(QString::fromStdString(name)) + '=' +
                QUrl::toPercentEncoding(QString::fromStdString(text));
    }
    return body;
}

// Any kind other than the connection and send timeouts is worded as receiving.
QString httpClientTimeoutMessage(HttpFailureKind kind, std::chrono::milliseconds limit) {
    const QString stage = kind == HttpFailureKind::connectionTimeout ? QStringLiteral("connecting")
                          : kind == HttpFailureKind::sendTimeout     ? QStringLiteral("sending")
                                                                     : QStringLiteral("receiving");
    return QStringLiteral("The %1 took longer than %2 ms").arg(stage).arg(limit.count());
}

HttpFailureKind httpClientFailureKind(QNetworkReply::NetworkError error) {
    switch (error) {
        // This is what an aborted reply reports. An abort by the transfer's own timer ends this
        // way too, so transfer checks for that before it asks here.
        case QNetworkReply::OperationCanceledError:
            return HttpFailureKind::cancel;
        case QNetworkReply::SslHandshakeFailedError:
            return HttpFailureKind::badCertificate;
        case QNetworkReply::TimeoutError:
            return HttpFailureKind::receiveTimeout;
        case QNetworkReply::ConnectionRefusedError:
        case QNetworkReply::RemoteHostClosedError:
        case QNetworkReply::ContentReSendError:
        case QNetworkReply::HostNotFoundError:
        case QNetworkReply::TemporaryNetworkFailureError:
        case QNetworkReply::NetworkSessionFailedError:
        case QNetworkReply::UnknownNetworkError:
        case QNetworkReply::ProxyConnectionRefusedError:
        case QNetworkReply::ProxyConnectionClosedError:
        case QNetworkReply::ProxyNotFoundError:
            return HttpFailureKind::connectionError;
        default:
            return HttpFailureKind::unknown;
    }
}

// Nothing of the request reached the server.
bool httpClientUnsent(QNetworkReply::NetworkError error) {
    return error == QNetworkReply::ConnectionRefusedError ||
           error == QNetworkReply::HostNotFoundError ||
           error == QNetworkReply::ProxyConnectionRefusedError ||
           error == QNetworkReply::ProxyNotFoundError;
}

QString httpClientErrorMessage(const QNetworkReply& reply) {
    // Qt words a body it refuses to send twice as an unknown error.
    return reply.error() == QNetworkReply::ContentReSendError
               ? QStringLiteral("The connection closed before the reply came")
               : reply.errorString();
}

// The longest of the request's limits: what the overall deadline derives from.
HttpTimeLimit httpClientIdleLimit(const HttpRequestOptions& request) {
    // Stays empty when none of the three limits is set; with 5 s to connect, no send limit and 15
    // s to receive, the result is 15 s.
    HttpTimeLimit longest;
    for (const HttpTimeLimit& limit :
         {request.connectTimeout, request.sendTimeout, request.receiveTimeout}) {
        if (limit && (!longest || *limit > *longest)) {
            longest = limit;
        }
    }
    return longest;
}

HttpResponse httpClientResponse(QNetworkReply& reply, int status, HttpRequestOptions request) {
    HttpResponse response;
    response.status = status;
    response.bytes = reply.readAll();
    for (const auto& [name, value] : reply.rawHeaderPairs()) {
        response.headers.emplace_back(QString::fromLatin1(name), QString::fromUtf8(value));
    }
    const QString contentType = reply.header(QNetworkRequest::ContentTypeHeader).toString();
    // Matches any type that contains "json", such as "application/problem+json". With another
    // type, or a body that does not parse, the json field stays unset and deliveredBody falls back
    // to the text.
    if (contentType.contains(QLatin1String("json"), Qt::CaseInsensitive)) {
        HttpClientJson decoded = BoundedJson::tryParse<HttpClientJson>(
            std::string_view(response.bytes.constData(), size_t(response.bytes.size())));
        if (!decoded.is_discarded()) {
            response.json = JsonValue(std::move(decoded));
        }
    }
    response.request = std::move(request);
    return response;
}

// A string is used as it is, since dump() would put quotes around it; null becomes an empty value.
QString httpClientQueryText(const HttpClientJson& value) {
    if (value.is_string()) {
        return QString::fromStdString(value.get<std::string>());
    }
    return value.is_null() ? QString() : QString::fromStdString(value.dump());
}

}  // namespace

// Kept in the coroutine frame of a transfer, so not in the anonymous namespace.
namespace http_client_detail {

struct HttpClientReplyDeleter {
    // Deleted through the event loop and not at once: the coroutine may be resumed from one of the
    // reply's own signals, and the reply must outlive that emission.
    void operator()(QNetworkReply* reply) const { reply->deleteLater(); }
};

// The time limits of one transfer: until the request is out the connect limit runs (the send
// limit without one), then the receive limit, restarted whenever bytes arrive. A limit that
// runs out aborts the reply.
class HttpClientTransferLimit {
public:
    // The connections use the timer or the reply as their context object, so they end with
    // whichever goes first. The reply is held by reference and must outlive this object.
    HttpClientTransferLimit(QNetworkReply& reply, const HttpRequestOptions& request)
        : reply_(reply), receiveLimit_(request.receiveTimeout) {
        // Connecting and sending share one stage here: with a connect limit set, the send limit is
        // not used at all.
        const bool connectStage = request.connectTimeout.has_value();
        pendingKind_ =
            connectStage ? HttpFailureKind::connectionTimeout : HttpFailureKind::sendTimeout;
        pendingLimit_ = connectStage ? request.connectTimeout : request.sendTimeout;
        timer_.setSingleShot(true);
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&reply, &QNetworkReply::requestSent, &timer_, [this] { receiving(); });
        // Each progress signal starts the receive limit anew, so it bounds the silence between
        // bytes, not the whole download: with 15 s, a reply that brings some data every 10 s does
        // not run out.
        QObject::connect(&reply, &QNetworkReply::downloadProgress, &timer_,
                         [this] { receiving(); });
        QObject::connect(&timer_, &QTimer::timeout, &reply, [this] { expire(); });
        arm();
    }

    std::optional<HttpFailureKind> timedOut() const { return timedOut_; }
    // The timeout of the stage the transfer is in.
    HttpFailureKind stageKind() const { return pendingKind_; }
    // Zero stands for a stage without a limit. After a timeout it is the limit that ran out, which
    // the failure's message quotes.
    std::chrono::milliseconds limit() const {
        return pendingLimit_.value_or(std::chrono::milliseconds(0));
    }

private:
    void arm() {
        if (pendingLimit_) {
            timer_.start(*pendingLimit_);
        } else {
            // Entering a stage without a limit must stop the timer, or the limit of the stage
            // before would still abort the reply.
            timer_.stop();
        }
    }
    void receiving() {
        pendingKind_ = HttpFailureKind::receiveTimeout;
        pendingLimit_ = receiveLimit_;
        arm();
    }
    void expire() {
        // Recorded before the abort, because abort() emits finished() and the code awaiting the
        // reply then asks timedOut() to tell a timeout from a cancellation.
        timedOut_ = pendingKind_;
        reply_.abort();
    }

    QNetworkReply& reply_;
    HttpTimeLimit receiveLimit_;
    HttpFailureKind pendingKind_;
    HttpTimeLimit pendingLimit_;
    std::optional<HttpFailureKind> timedOut_;
    QTimer timer_;
};

}  // namespace http_client_detail

// An array repeats its name once per element, and an empty array adds nothing: {"id": [1, 2], "q":
// "a"} gives id=1, id=2, q=a. Parameters that are no JSON object, null included, give an empty
// query.
HttpQueryList httpQueryFromJson(const HttpClientJson& parameters) {
    HttpQueryList query;
    if (!parameters.is_object()) {
        return query;
    }
    for (const auto& [name, value] : parameters.items()) {
        const QString key = QString::fromStdString(name);
        if (value.is_array()) {
            for (const auto& element : value) {
                query.emplace_back(key, httpClientQueryText(element));
            }
        } else {
            query.emplace_back(key, httpClientQueryText(value));
        }
    }
    return query;
}

// A query already written in the path is kept as it stands and the request's own parameters are
// appended in encoded form: "list?page=1" with size = 20 ends in "?page=1&size=20".
QUrl HttpRequestOptions::url() const {
    const QString address = httpClientJoinAddress(baseUrl, path);
    const qsizetype queryStart = address.indexOf(u'?');
    QUrl url(address.left(queryStart < 0 ? address.size() : queryStart));
    QString queryText = queryStart < 0 ? QString() : address.mid(queryStart + 1);
    for (const auto& [name, value] : query) {
        if (!queryText.isEmpty()) {
            queryText += u'&';
        }
        queryText += QString::fromLatin1(QUrl::toPercentEncoding(name) + '=' +
                                         QUrl::toPercentEncoding(value));
    }
    if (!queryText.isEmpty()) {
        // The text is percent-encoded already. Tolerant mode keeps sequences such as %26 as they
        // are, where decoded mode would encode their percent sign again.
        url.setQuery(queryText, QUrl::TolerantMode);
    }
    return url;
}

// Names compare without regard to case. An absent header and one with an empty value both give an
// empty string, so callers cannot tell them apart.
QString HttpRequestOptions::header(const QString& name) const {
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0) {
            return value;
        }
    }
    return QString();
}

// A match is changed in place and keeps its position and the spelling of its name; setting
// "user-agent" over "User-Agent" leaves one header under the latter name.
void HttpRequestOptions::setHeader(const QString& name, const QString& value) {
    for (auto& [key, current] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0) {
            current = value;
            return;
        }
    }
    headers.emplace_back(name, value);
}

// A body without decoded JSON comes back as a JSON string holding the text, so the caller gets a
// JSON value either way.
HttpClientJson HttpResponse::deliveredBody() const {
    return json ? json->json() : HttpClientJson(text().toStdString());
}

QString httpFailureKindName(HttpFailureKind kind) {
    switch (kind) {
        case HttpFailureKind::connectionTimeout:
            return QStringLiteral("connectionTimeout");
        case HttpFailureKind::sendTimeout:
            return QStringLiteral("sendTimeout");
        case HttpFailureKind::receiveTimeout:
            return QStringLiteral("receiveTimeout");
        case HttpFailureKind::badCertificate:
            return QStringLiteral("badCertificate");
        case HttpFailureKind::badResponse:
            return QStringLiteral("badResponse");
        case HttpFailureKind::cancel:
            return QStringLiteral("cancel");
        case HttpFailureKind::connectionError:
            return QStringLiteral("connectionError");
        case HttpFailureKind::unknown:
            break;
    }
    return QStringLiteral("unknown");
}

void abortRunningReplies(QNetworkAccessManager& network) {
    // The replies are collected first and held weakly: aborting one runs the slots of its
    // listeners, and these may delete other replies in the list.
    std::vector<QPointer<QNetworkReply>> replies;
    for (QNetworkReply* reply : network.findChildren<QNetworkReply*>()) {
        replies.emplace_back(reply);
    }
    for (const QPointer<QNetworkReply>& reply : replies) {
        if (reply && reply->isRunning()) {
            reply->abort();
        }
    }
}

HttpFailure httpClosedFailure(HttpRequestOptions request) {
    return {HttpFailureKind::cancel, QStringLiteral("The client is closed"), std::nullopt,
            std::move(request)};
}

void HttpInterceptor::onRequest(HttpRequestOptions&) {}

void HttpInterceptor::onResponse(HttpResponse&) {}

// By default the failure is handed on unchanged, so an interceptor that does not override this
// lets the next one in the chain handle it.
QCoro::Task<HttpOutcome> HttpInterceptor::onError(HttpFailure failure) {
    co_return failure;
}

HttpClient::HttpClient(QString name)
    : name_(std::move(name)), network_(std::make_unique<HttpNetworkAccessManager>()) {}

HttpClient::~HttpClient() {
    // Done while the members are still intact, since the aborts and the closing signal can resume
    // coroutines that use this client.
    abortAll();
}

void HttpClient::setDefaultHeader(const QString& name, const QString& value) {
    // Removing first, whatever the case of the name, keeps one default per name; the new entry
    // goes to the end of the list.
    removeDefaultHeader(name);
    defaultHeaders_.emplace_back(name, value);
}

void HttpClient::removeDefaultHeader(const QString& name) {
    std::erase_if(defaultHeaders_, [&](const auto& header) {
        return header.first.compare(name, Qt::CaseInsensitive) == 0;
    });
}

void HttpClient::addInterceptor(std::shared_ptr<HttpInterceptor> interceptor) {
    interceptors_.push_back(std::move(interceptor));
}

// What the request brings wins over the client's defaults, one field at a time: a request with its
// own receive limit still takes the client's connect limit.
void HttpClient::applyDefaults(HttpRequestOptions& request) const {
    if (request.baseUrl.isEmpty()) {
        request.baseUrl = baseUrl_;
    }
    HttpRequestOptions merged;
    merged.headers = defaultHeaders_;
    for (const auto& [name, value] : request.headers) {
        // setHeader replaces a default of the same name in any case, so a header given by both is
        // sent once, with the request's value.
        merged.setHeader(name, value);
    }
    request.headers = std::move(merged.headers);
    request.connectTimeout = request.connectTimeout ? request.connectTimeout : connectTimeout_;
    request.sendTimeout = request.sendTimeout ? request.sendTimeout : sendTimeout_;
    request.receiveTimeout = request.receiveTimeout ? request.receiveTimeout : receiveTimeout_;
}

// The request is taken by value because the coroutine goes on using it after the caller's
// expression has ended.
QCoro::Task<HttpOutcome> HttpClient::fetch(HttpRequestOptions request) {
    applyDefaults(request);
    // A copy, since the client's list may change while this coroutine is suspended; the shared
    // pointers also keep the interceptors alive until the exchange is over. An interceptor added
    // meanwhile takes part from the next fetch on.
    const auto chain = interceptors_;
    for (const auto& interceptor : chain) {
        interceptor->onRequest(request);
    }
    HttpOutcome outcome = co_await transfer(request);
    if (auto* response = std::get_if<HttpResponse>(&outcome)) {
        // A response of the first transfer passes through the whole chain. One that onError
        // produces below is returned without this pass.
        for (const auto& interceptor : chain) {
            interceptor->onResponse(*response);
        }
        co_return outcome;
    }
    // Each interceptor receives the failure as the one before left it. The first to return a
    // response ends the loop, and the later ones do not hear of the failure.
    for (const auto& interceptor : chain) {
        HttpOutcome next = co_await interceptor->onError(std::get<HttpFailure>(std::move(outcome)));
        outcome = std::move(next);
        if (std::holds_alternative<HttpResponse>(outcome)) {
            break;
        }
    }
    co_return outcome;
}

void HttpClient::abortAll() {
    // The flag is set before anything is aborted: an abort can resume a coroutine that starts
    // another transfer at once, and that one must already find the client closed. A second call
    // returns here.
    if (std::exchange(closed_, true)) {
        return;
    }
    abortRunningReplies(*network_);
    // Wakes the coroutines in waitUnlessClosed, which have no reply that could be aborted.
    emit closing_.closed();
}

// True when the delay has passed with the client still open, false as soon as it is closed.
QCoro::Task<bool> HttpClient::waitUnlessClosed(std::chrono::milliseconds delay) {
    // The closing signal is emitted a single time, so a wait that began after it would miss it and
    // sit out the whole delay.
    if (closed_) {
        co_return false;
    }
    auto closing = signalWithin(&closing_, &http_client_detail::HttpClientClosing::closed, delay);
    const bool closed = co_await std::move(closing);
    co_return !closed;
}

QCoro::Task<HttpOutcome> HttpClient::transfer(HttpRequestOptions request) {
    if (closed_) {
        co_return httpClosedFailure(std::move(request));
    }
    QNetworkRequest networkRequest(request.url());
    // Set in the request itself and not just on Qt's object, so the request returned with the
    // outcome shows the type that was sent. A content type from the caller or the defaults stays.
    if (request.method == HttpMethod::post &&
        request.header(QStringLiteral("content-type")).isEmpty()) {
        request.setHeader(QStringLiteral("content-type"),
                          request.bodyKind == HttpBodyKind::form
                              ? QStringLiteral("application/x-www-form-urlencoded")
                              : QStringLiteral("application/json"));
    }
    for (const auto& [name, value] : request.headers) {
        networkRequest.setRawHeader(name.toUtf8(), value.toUtf8());
    }
    // Hands the longest limit to the network manager, whose overall deadline for the exchange
    // derives from it. Without any limit the attribute stays unset.
    if (const HttpTimeLimit idle = httpClientIdleLimit(request)) {
        networkRequest.setAttribute(HttpNetworkAccessManager::OwnIdleLimitAttribute,
                                    int(idle->count()));
    }
    // Stays empty for a body kind other than json and form. A GET does not send it, whatever the
    // kind.
    QByteArray payload;
    if (request.bodyKind == HttpBodyKind::json) {
        payload = QByteArray::fromStdString(request.body.json().dump());
    } else if (request.bodyKind == HttpBodyKind::form) {
        payload = httpClientFormBody(request.body.json());
    }
    using http_client_detail::HttpClientReplyDeleter;
    using http_client_detail::HttpClientTransferLimit;
    std::unique_ptr<QNetworkReply, HttpClientReplyDeleter> reply(
        request.method == HttpMethod::get ? network_->get(networkRequest)
                                          : network_->post(networkRequest, payload));
    // Declared after the reply so that it is destroyed before it: the limit refers to the reply
    // and its timer could otherwise fire on one already released.
    HttpClientTransferLimit limit(*reply, request);
    // Resumes when the reply has finished, be it by success, error or abort; the checks below find
    // out which, and their order matters.
    co_await reply.get();
    // Comes first because the timer ends the reply by aborting it, which Qt reports as a cancelled
    // operation; read from the error code, a timeout would look like a cancellation.
    if (const std::optional<HttpFailureKind> timedOut = limit.timedOut()) {
        co_return HttpFailure{*timedOut, httpClientTimeoutMessage(*timedOut, limit.limit()),
                              std::nullopt, std::move(request)};
    }
    // The deadline bounds the exchange as a whole, so it can pass even though bytes kept arriving
    // and the receive limit was restarted each time. The failure takes the timeout kind of the
    // stage reached by then.
    if (const HttpOverallDeadline* deadline = HttpNetworkAccessManager::deadlineOf(*reply);
        deadline && deadline->passed()) {
        const QString message =
            QStringLiteral("The exchange took longer than its deadline of %1 ms")
                .arg(deadline->limit().count());
        co_return HttpFailure{limit.stageKind(), message, std::nullopt, std::move(request)};
    }
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // A status means that the server answered. Qt treats a 404 as an error as well, but its
    // headers and body are there, so this branch comes before the look at the error code.
    if (status.isValid()) {
        // The response gets a copy of the request, because the failure built below needs one too.
        HttpResponse response = httpClientResponse(*reply, status.toInt(), request);
        // Any 2xx counts as success, 204 without a body included; 304 or 500 becomes a badResponse
        // failure that still carries the response, so callers can read the server's error body.
        if (response.status >= 200 && response.status < 300) {
            co_return response;
        }
        const QString message =
            QStringLiteral("Bad response: the server answered with status %1").arg(response.status);
        co_return HttpFailure{HttpFailureKind::badResponse, message, std::move(response),
                              std::move(request)};
    }
    // No status came, so the kind is taken from Qt's error code. This is the one failure here that
    // states whether the request was left unsent, which tells whether repeating it could reach the
    // server twice.
    co_return HttpFailure{httpClientFailureKind(reply->error()), httpClientErrorMessage(*reply),
                          std::nullopt, std::move(request), httpClientUnsent(reply->error())};
}
