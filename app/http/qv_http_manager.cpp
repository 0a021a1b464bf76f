#include "http/qv_http_manager.h"

#include <stdexcept>

#include <QDebug>

#include "framework/task_set.h"
#include "framework/ui_presenter.h"
#include "generated/json/base/bounded_json.h"
#include "http/login_diagnostics_interceptor.h"
#include "utils/console_print.h"

using QVJson = nlohmann::ordered_json;

namespace {

const QString kQVClientName = QStringLiteral("QVHttpManager");
constexpr int kQVErrorLevel = 900;

std::pair<int, QString> qvFailureCode(const HttpFailure& failure) {
    const auto described = [&](const QString& fallback) {
        return failure.message.isEmpty() ? fallback : failure.message;
    };
    switch (failure.kind) {
        case HttpFailureKind::connectionTimeout:
        case HttpFailureKind::receiveTimeout:
            return {408, QStringLiteral("请求超时")};
        case HttpFailureKind::badResponse:
            return {failure.response ? failure.response->status : 409,
                    described(QStringLiteral("服务器错误"))};
        case HttpFailureKind::cancel:
            return {410, QStringLiteral("请求被取消")};
        case HttpFailureKind::connectionError:
            return {411, QStringLiteral("网络连接错误")};
        default:
            return {failure.response ? failure.response->status : 412,
                    described(QStringLiteral("请求异常"))};
    }
}

// A text with its secrets masked; a JSON text comes back as masked JSON text.
QString qvMaskedText(const QString& text) {
    const QVJson masked = LoginDiagnosticsInterceptor::sanitize(QVJson(text.toStdString()));
    return QString::fromStdString(masked.is_string() ? masked.get<std::string>() : masked.dump());
}

QString qvMaskedJson(const QVJson& value) {
    return QString::fromStdString(LoginDiagnosticsInterceptor::sanitize(value).dump());
}

bool qvIsEnvelope(const HttpResponse& response) {
    if (response.json) {
        return response.json->json().is_object() && !response.json->json().empty();
    }
    const QString text = response.text();
    return text.size() > 2 && text.startsWith(u'{');
}

QString qvValueText(const QVJson& value) {
    return QString::fromStdString(value.is_string() ? value.get<std::string>() : value.dump());
}

// The message under the key, "请求错误" when there is none; a message that is no text fails.
QString qvEnvelopeMessage(const QVJson& object, const std::string& key) {
    const auto found = object.find(key);
    if (found == object.end() || found->is_null()) {
        return QStringLiteral("请求错误");
    }
    if (!found->is_string()) {
        throw std::runtime_error("the message \"" + key + "\" is not a text");
    }
    return QString::fromStdString(found->get<std::string>());
}

int qvEnvelopeCode(const QVJson& object) {
    const auto found = object.find("code");
    if (found == object.end() || !found->is_number_integer()) {
        throw std::runtime_error("the reply's \"code\" is not an integer");
    }
    return found->get<int>();
}

void qvDefaultDeveloperLog(int level, const QString& line) {
    if (level >= kQVErrorLevel) {
        qWarning().noquote() << line;
    } else {
        qDebug().noquote() << line;
    }
}

}  // namespace

struct QVHttpManager::Exchange {
    QVRequestOptions options;
    DataBuild params;
    QString url;
    HttpRequestOptions request;
};

QVHttpManager::QVHttpManager(Current<UiPresenter> presenter, TaskSet& tasks, QVHttpLimits limits,
                             DeveloperLog developerLog)
    : presenter_(std::move(presenter)),
      tasks_(tasks),
      limits_(limits),
      developerLog_(developerLog ? std::move(developerLog) : DeveloperLog(qvDefaultDeveloperLog)),
      client_(kQVClientName) {}

QVHttpManager::~QVHttpManager() = default;

QCoro::Task<std::optional<JsonValue>> QVHttpManager::send(QString path, QVRequestOptions options,
                                                          ModelStep deliverModel) {
    Exchange exchange{std::move(options), {}, {}, {}};
    const QVRequestOptions& given = exchange.options;
    HttpRequestOptions& request = exchange.request;
    request.method = given.method;
    request.sendTimeout = limits_.sendTimeout;
    request.receiveTimeout = limits_.receiveTimeout;
    request.setHeader(QStringLiteral("content-type"),
                      given.requestType == RequestType::json
                          ? QStringLiteral("application/json")
                          : QStringLiteral("application/x-www-form-urlencoded"));
    const QVJson defaults = onDefaultParameter();
    if (given.addDefaultParam) {
        exchange.params.putAll(defaults);
    }
    if (given.data) {
        given.data(exchange.params);
    }
    if (given.dataSync) {
        co_await given.dataSync(exchange.params);
    }
    exchange.url = (given.url        ? *given.url
                    : given.otherUrl ? onBaseOtherUrl()
                                     : onBaseUrl()) +
                   path;
    printToConsole(QStringLiteral("request baseUrl ") + qvMaskedText(exchange.url) +
                   QStringLiteral(" ,") + qvMaskedJson(exchange.params.map()) +
                   QStringLiteral(" ,") + qvMaskedJson(defaults));
    request.path = exchange.url;
    if (given.method == HttpMethod::get) {
        request.query = httpQueryFromJson(exchange.params.map());
    } else if (given.requestType == RequestType::form) {
        request.bodyKind = HttpBodyKind::form;
        request.body = JsonValue(exchange.params.map());
    } else if (!exchange.params.map().empty()) {
        request.bodyKind = HttpBodyKind::json;
        request.body = JsonValue(exchange.params.map());
    }
    onHeaders(request);

    const HttpOutcome outcome = co_await client_.fetch(request);
    if (const auto* failure = std::get_if<HttpFailure>(&outcome)) {
        const auto [code, message] = qvFailureCode(*failure);
        reportFailure(exchange, failure->request.headers, code, message,
                      httpFailureKindName(failure->kind) + QStringLiteral(": ") + failure->message);
        co_return std::nullopt;
    }
    const auto& response = std::get<HttpResponse>(outcome);
    QString errorText;
    try {
        co_return co_await handleReply(exchange, response, deliverModel);
    } catch (const std::exception& error) {
        errorText = QString::fromUtf8(error.what());
    }
    reportFailure(exchange, response.request.headers, 413, response.text() + errorText, errorText);
    co_return std::nullopt;
}

QCoro::Task<std::optional<JsonValue>> QVHttpManager::handleReply(const Exchange& exchange,
                                                                 const HttpResponse& response,
                                                                 const ModelStep& deliverModel) {
    const QVRequestOptions& given = exchange.options;
    const HttpHeaderList& headers = response.request.headers;
    const JsonValue body =
        response.json ? *response.json : JsonValue(QVJson(response.text().toStdString()));
    if (given.isDirectReturn || given.onDynamic || !qvIsEnvelope(response)) {
        if (!given.isDirectReturn && given.onDynamic) {
            given.onDynamic(body);
        }
        onPrintLog(headers, exchange.url, exchange.params, given.method, given.isPrint, QString(),
                   response.text());
        co_return body;
    }
    QVJson object = response.json ? response.json->json()
                                  : BoundedJson::parse<QVJson>(std::string_view(
                                        response.bytes.constData(), size_t(response.bytes.size())));
    if (given.onOptimizeJson) {
        try {
            object = (co_await given.onOptimizeJson(JsonValue(object))).json();
            onPrintLog(headers, exchange.url, exchange.params, given.method, given.isPrint,
                       QString(), QString::fromStdString(object.dump()));
        } catch (const std::exception& error) {
            onPrintLog(headers, exchange.url, exchange.params, given.method, given.isPrint,
                       QStringLiteral("优化json数据失败"), QString::fromStdString(object.dump()),
                       QString::fromUtf8(error.what()));
        }
    } else {
        onPrintLog(headers, exchange.url, exchange.params, given.method, given.isPrint, QString(),
                   QString::fromStdString(object.dump()));
    }

    if (given.otherCodeKey) {
        const auto found = object.find(given.otherCodeKey->toStdString());
        if (found != object.end() && qvValueText(*found) == given.otherCodeValue) {
            if (!co_await deliverModel(JsonValue(object))) {
                co_await reportEnvelopeFailure(exchange, 409, QStringLiteral("数据格式错误"), true);
            }
            co_return JsonValue(object);
        }
        const QString message = qvEnvelopeMessage(object, given.otherMessageKey.toStdString());
        developerLog_(0, QStringLiteral("无法获取到正确的响应码"));
        co_await reportEnvelopeFailure(exchange, 0, message, false);
        co_return JsonValue(object);
    }
    const auto code = object.find("code");
    if (code != object.end() && code->is_number() && *code == 200) {
        if (!co_await deliverModel(JsonValue(object))) {
            co_await reportEnvelopeFailure(exchange, 409, QStringLiteral("数据格式错误"), true);
        }
        co_return JsonValue(object);
    }
    const QString message = qvEnvelopeMessage(object, "msg");
    developerLog_(0, QStringLiteral("无法获取到正确的响应码"));
    const bool callbacks = bool(given.onFail) || bool(given.onFailSync);
    co_await reportEnvelopeFailure(exchange, callbacks ? qvEnvelopeCode(object) : 0, message, true);
    co_return JsonValue(object);
}

QCoro::Task<void> QVHttpManager::reportEnvelopeFailure(const Exchange& exchange, int code,
                                                       const QString& message, bool withSync) {
    const QVRequestOptions& given = exchange.options;
    if (given.onFail) {
        given.onFail(code, message);
    }
    if (withSync && given.onFailSync) {
        co_await given.onFailSync(code, message);
    }
    if (given.showToastOnError) {
        presenter_().toast(message);
    }
}

void QVHttpManager::reportFailure(const Exchange& exchange, const HttpHeaderList& headers, int code,
                                  const QString& message, const QString& stackTrace) {
    const QVRequestOptions& given = exchange.options;
    onPrintLog(headers, exchange.url, exchange.params, given.method, given.isPrint,
               QString::number(code) + u' ' + message, QString(),
               stackTrace.isEmpty() ? message : stackTrace);
    if (given.onFail) {
        given.onFail(code, message);
    }
    if (given.onFailSync) {
        tasks_.start(given.onFailSync(code, message));
    }
    if (given.showToastOnError) {
        presenter_().toast(message);
    }
}

void QVHttpManager::onPrintLog(const HttpHeaderList& headers, const QString& url,
                               const DataBuild& data, HttpMethod method, bool isPrint,
                               const QString& error, const QString& response,
                               const QString& stackTrace) const {
    const int level = stackTrace.isEmpty() ? 0 : kQVErrorLevel;
    QVJson headerMap = QVJson::object();
    for (const auto& [name, value] : headers) {
        headerMap[name.toStdString()] = value.toStdString();
    }
    developerLog_(level, QString(22, u'-') + u' ' + client_.name() + u' ' + QString(26, u'-'));
    developerLog_(level, QStringLiteral("请求头部：") + qvMaskedJson(headerMap));
    developerLog_(level, QStringLiteral("请求接口：") + httpMethodName(method) + u' ' +
                             qvMaskedText(url) + u' ' + qvMaskedJson(data.map()));
    if (!stackTrace.isEmpty()) {
        developerLog_(level, QStringLiteral("异常结果：") + qvMaskedText(response) +
                                 QStringLiteral(" \n ") + qvMaskedText(error));
        developerLog_(level, qvMaskedText(stackTrace));
    } else if (isPrint) {
        developerLog_(level, QStringLiteral("请求结果：") + qvMaskedText(response));
    } else {
        developerLog_(level, QStringLiteral("请求结果：**已隐藏**"));
    }
    developerLog_(level, QString(53, u'-'));
}
