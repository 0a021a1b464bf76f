#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QCoroTask>
#include <QString>

#include "framework/current.h"
#include "generated/json/base/json_convert.h"
#include "generated/json/base/json_value.h"
#include "http/data_build.h"
#include "http/http_client.h"
#include "http/http_method.h"

class TaskSet;
class UiPresenter;

using HttpFailCallback = std::function<void(int code, const QString& message)>;
using HttpFailSyncCallback = std::function<QCoro::Task<void>(int code, const QString& message)>;

// The options of one request of the base HTTP manager.
struct QVRequestOptions {
    HttpMethod method = HttpMethod::get;
    std::function<void(DataBuild&)> data;                   // fills the parameters
    std::function<QCoro::Task<void>(DataBuild&)> dataSync;  // fills them, waited for
    HttpFailCallback onFail;
    HttpFailSyncCallback onFailSync;
    bool otherUrl = false;  // the second API host
    bool showToastOnError = true;
    std::optional<QString> url;                            // replaces the base address
    std::function<void(const JsonValue& body)> onDynamic;  // the raw body, no envelope handling
    RequestType requestType = RequestType::json;
    std::function<QCoro::Task<JsonValue>(JsonValue)> onOptimizeJson;  // rewrites the reply
    std::optional<QString> otherCodeKey;  // replaces "code" in the success test
    QString otherCodeValue;
    QString otherMessageKey;
    bool isPrint = true;  // whether the reply is written to the exchange log
    bool isDirectReturn = false;
    bool addDefaultParam = true;
};

// What a successful reply's record is handed to.
template <typename T>
struct QVSuccess {
    std::function<void(const T&)> onSuccess{};
    std::function<QCoro::Task<void>(const T&)> onSuccessSync{};
};

struct QVHttpLimits {
    HttpTimeLimit sendTimeout = std::chrono::seconds(20);
    HttpTimeLimit receiveTimeout = std::chrono::seconds(20);
};

// The exchange log: each line with its level (900 for failures, else 0).
using DeveloperLog = std::function<void(int level, const QString& line)>;

// The heavier HTTP stack: default parameters and headers, the envelope's success test, every
// failure reported as a code from 408 to 413 with its message, the masked exchange log.
class QVHttpManager {
public:
    // `presenter` shows the failures' toasts; `tasks` owns the failure callbacks that run after
    // a request whose caller no longer waits.
    QVHttpManager(Current<UiPresenter> presenter, TaskSet& tasks, QVHttpLimits limits = {},
                  DeveloperLog developerLog = {});
    virtual ~QVHttpManager();
    QVHttpManager(const QVHttpManager&) = delete;
    QVHttpManager& operator=(const QVHttpManager&) = delete;

    // Ends the requests in flight as cancelled and refuses later ones (the owner is going).
    void abortAll() { client_.abortAll(); }

    // Completes with the reply body on every path that got a response (the decoded object, or
    // what the client delivered) and with no value after a failure. A successful envelope whose
    // object does not convert to T is a failure with code 409.
    template <typename T>
    QCoro::Task<std::optional<JsonValue>> request(QString path, QVRequestOptions options,
                                                  QVSuccess<T> success = {}) {
        return send(std::move(path), std::move(options),
                    [success](const JsonValue& object) { return deliver<T>(object, success); });
    }

    template <typename T>
    QCoro::Task<std::optional<JsonValue>> getRequest(QString path, QVRequestOptions options = {},
                                                     QVSuccess<T> success = {}) {
        options.method = HttpMethod::get;
        options.dataSync = nullptr;
        options.otherMessageKey.clear();
        return request<T>(std::move(path), std::move(options), std::move(success));
    }

    // A POST to the main base address, with default parameters, the reply logged.
    template <typename T>
    QCoro::Task<std::optional<JsonValue>> postRequest(QString path, QVRequestOptions options = {},
                                                      QVSuccess<T> success = {}) {
        QVRequestOptions post;
        post.method = HttpMethod::post;
        post.data = std::move(options.data);
        post.dataSync = std::move(options.dataSync);
        post.isDirectReturn = options.isDirectReturn;
        post.onFail = std::move(options.onFail);
        post.otherMessageKey = options.otherMessageKey;
        post.requestType = options.requestType;
        post.showToastOnError = options.showToastOnError;
        return request<T>(std::move(path), std::move(post), std::move(success));
    }

    // Writes one exchange to the developer log, secrets masked. With a stack the error and the
    // stack are written in place of the reply.
    void onPrintLog(const HttpHeaderList& headers, const QString& url, const DataBuild& data,
                    HttpMethod method, bool isPrint, const QString& error = QString(),
                    const QString& response = QString(),
                    const QString& stackTrace = QString()) const;

protected:
    virtual QString onBaseUrl() const = 0;
    virtual QString onBaseOtherUrl() const = 0;
    // The parameters every request starts with (an object).
    virtual nlohmann::ordered_json onDefaultParameter() const = 0;
    // Sets this stack's headers on one outgoing request.
    virtual void onHeaders(HttpRequestOptions& request) const = 0;

    HttpClient& client() { return client_; }

private:
    // Reads the record of a successful envelope and hands it on; false when there is none.
    using ModelStep = std::function<QCoro::Task<bool>(const JsonValue& object)>;
    struct Exchange;

    template <typename T>
    static QCoro::Task<bool> deliver(JsonValue object, QVSuccess<T> success) {
        if (!object.json().is_object()) {
            co_return false;
        }
        const std::optional<T> model = jsonConvert.fromJsonAsT<T>(object.json());
        if (!model) {
            co_return false;
        }
        if (success.onSuccess) {
            success.onSuccess(*model);
        }
        if (success.onSuccessSync) {
            co_await success.onSuccessSync(*model);
        }
        co_return true;
    }

    QCoro::Task<std::optional<JsonValue>> send(QString path, QVRequestOptions options,
                                               ModelStep deliverModel);
    QCoro::Task<std::optional<JsonValue>> handleReply(const Exchange& exchange,
                                                      const HttpResponse& response,
                                                      const ModelStep& deliverModel);
    QCoro::Task<void> reportEnvelopeFailure(const Exchange& exchange, int code,
                                            const QString& message, bool waitForSync);
    void reportFailure(const Exchange& exchange, const HttpHeaderList& headers, int code,
                       const QString& message, const QString& stackTrace);

    Current<UiPresenter> presenter_;
    TaskSet& tasks_;
    QVHttpLimits limits_;
    DeveloperLog developerLog_;
    HttpClient client_;
};
