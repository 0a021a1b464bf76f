#pragma once

#include <chrono>
#include <memory>
#include <optional>

#include <QCoroTask>
#include <QString>

#include "framework/current.h"
#include "generated/json/base/json_convert.h"
#include "generated/json/base/json_value.h"
#include "http/http_client.h"

class HttpClientRegistry;
class UiPresenter;
class WindowsLogger;

// The optional arguments of API calls.
struct ApiRequest {
    JsonValue data{};                         // GET: the query parameters; POST: the body
    QString clientTag{};                      // commonTag's client for none or another tag
    std::optional<HttpHeaderList> headers{};  // this request's own, besides the client's
    JsonValue query{};                        // POST: the query parameters
};

// The generic calls of the light HTTP stack. Each reads the maker's envelope and converts the
// payload to the asked type; failures give no value (see each call).
class API {
public:
    // `clients` is read at each request: the context may replace its registry. `presenter`
    // shows the toasts and the loading indicator.
    API(Current<HttpClientRegistry> clients, Current<UiPresenter> presenter, WindowsLogger& logger);

    // GET: the envelope's data converted to T (JsonValue for no particular type). No value when
    // the exchange fails, the status is not 200, the body is no JSON or the data does not
    // convert; a failure whose reply carries an envelope with a code other than 200 gives
    // that envelope's data.
    template <typename T>
    QCoro::Task<std::optional<T>> get(QString path, ApiRequest request = {}) {
        const QString where = path;
        const std::optional<JsonValue> payload =
            co_await getData(std::move(path), std::move(request));
        co_return payload ? convertGetPayload<T>(*payload, where) : std::nullopt;
    }

    // GET: the whole reply body as JSON text; no value on the failures of get.
    QCoro::Task<std::optional<QString>> getText(QString path, ApiRequest request = {});

    // POST: the envelope converted to T (ResponseEntity, JsonValue, or a record read from the
    // envelope's fields); an envelope without data gets {"code": code} as data. No value, after
    // the toast "服务异常", when the status is not 200. A conversion error reaches the caller.
    template <typename T>
    QCoro::Task<std::optional<T>> post(QString path, ApiRequest request = {}) {
        const std::optional<JsonValue> payload =
            co_await postData(std::move(path), std::move(request));
        co_return payload ? jsonConvert.fromJsonAsT<T>(payload->json()) : std::nullopt;
    }

    // POST: the whole reply body as JSON text; no value on the failures of post.
    QCoro::Task<std::optional<QString>> postText(QString path, ApiRequest request = {});

    // The polyphone-exception list's version, the list itself and a word report: each the reply
    // body as text when the status is 200 (the callers read the version, the list or the code),
    // no value on any failure.
    QCoro::Task<std::optional<QString>> multiPinyinLessVersion();
    QCoro::Task<std::optional<QString>> multiPinyinLessData(QString version);
    QCoro::Task<std::optional<QString>> reportWord(QString description, QString reportTypes,
                                                   QString word);

    // The file at the address as text, through the context's client without this stack's
    // headers. Throws "Failed to load file" for a status other than 200, "Failed to load file:
    // <failure>" when the exchange fails, a transfer that stalls beyond the limit included.
    static QCoro::Task<QString> loadOnlineFile(
        QString url, std::chrono::milliseconds stallLimit = std::chrono::seconds(60));
    // The same, the body's bytes as received.
    static QCoro::Task<QByteArray> loadOnlineBytes(
        QString url, std::chrono::milliseconds stallLimit = std::chrono::seconds(60));

    // Shows the overlay's loading indicator ("加载中...", the page behind stays usable) unless
    // one is up; hides it when one is up. Nothing happens in a window without an overlay. Through
    // the context's API, as loadOnlineFile and isResponseCodeValid.
    static void initLoading();
    static void dismissLoading();

    // Ends the file downloads in flight as cancelled and refuses later ones (the owner is going).
    void abortAll() { fileClient_.abortAll(); }

    // Whether the code equals the expected one; logs the path and code when not.
    static bool isResponseCodeValid(std::optional<int64_t> code, int64_t expected,
                                    const QString& path);

private:
    enum class Kind { data, text };

    QCoro::Task<std::optional<JsonValue>> getData(QString path, ApiRequest request);
    QCoro::Task<std::optional<JsonValue>> postData(QString path, ApiRequest request);
    QCoro::Task<std::optional<JsonValue>> getPayload(QString path, ApiRequest request, Kind kind);
    QCoro::Task<std::optional<JsonValue>> postPayload(QString path, ApiRequest request, Kind kind);
    QCoro::Task<HttpOutcome> send(HttpMethod method, const QString& path,
                                  const ApiRequest& request);
    QCoro::Task<std::optional<QString>> postBodyText(QString path, ApiRequest request);

    template <typename T>
    std::optional<T> convertGetPayload(const JsonValue& payload, const QString& path) const {
        try {
            return jsonConvert.fromJsonAsT<T>(payload.json());
        } catch (const std::exception& error) {
            logConversionFailure(path, error);
            return std::nullopt;
        }
    }
    void logConversionFailure(const QString& path, const std::exception& error) const;
    bool codeMatches(std::optional<int64_t> code, int64_t expected, const QString& path) const;
    QCoro::Task<QByteArray> fetchFile(QString url, std::chrono::milliseconds stallLimit);

    std::shared_ptr<HttpClient> clientFor(const QString& clientTag) const;

    Current<HttpClientRegistry> clients_;
    Current<UiPresenter> presenter_;
    WindowsLogger& logger_;
    // Downloads of whole files, outside the API's base address and interceptors.
    HttpClient fileClient_{QStringLiteral("loadOnlineFile")};
};

// The API instance of the process, over the registered clients.
API& api();
