#include "http/api.h"

#include "framework/app_context.h"
#include "framework/ui_presenter.h"
#include "generated/json/base/bounded_json.h"
#include "generated/json/base/response_entity.h"
#include "http/http.h"
#include "utils/windows_logger.h"

using ApiJson = nlohmann::ordered_json;

namespace {

const QString kApiServiceFailure = QStringLiteral("服务异常");

// The reply body as JSON: decoded by the client, or the text decoded here.
std::optional<ApiJson> apiDecodeBody(const HttpResponse& response, WindowsLogger& logger) {
    if (response.json) {
        return response.json->json();
    }
    try {
        return BoundedJson::parse<ApiJson>(
            std::string_view(response.bytes.constData(), size_t(response.bytes.size())));
    } catch (const std::exception& error) {
        logger.log(QStringLiteral("JSON decode error: ") + QString::fromUtf8(error.what()));
        return std::nullopt;
    }
}

// The envelope that a failure's reply carries, when its body is a JSON object.
std::optional<ResponseEntity> apiFailureEnvelope(const HttpFailure& failure) {
    if (!failure.response || !failure.response->json ||
        !failure.response->json->json().is_object()) {
        return std::nullopt;
    }
    return jsonConvert.convert<ResponseEntity>(failure.response->json->json());
}

std::optional<int64_t> apiEnvelopeCode(const std::optional<ResponseEntity>& envelope) {
    return envelope ? envelope->code : std::nullopt;
}

}  // namespace

API::API(Current<HttpClientRegistry> clients, Current<UiPresenter> presenter, WindowsLogger& logger)
    : clients_(std::move(clients)), presenter_(std::move(presenter)), logger_(logger) {}

std::shared_ptr<HttpClient> API::clientFor(const QString& clientTag) const {
    HttpClientRegistry& clients = clients_();
    std::shared_ptr<HttpClient> client = clients.lookup(clientTag);
    return client ? client : clients.common();
}

QCoro::Task<HttpOutcome> API::send(HttpMethod method, const QString& path,
                                   const ApiRequest& request) {
    const std::shared_ptr<HttpClient> client = clientFor(request.clientTag);
    HttpRequestOptions options;
    options.method = method;
    options.path = path;
    if (method == HttpMethod::get) {
        options.query = httpQueryFromJson(request.data.json());
    } else {
        options.query = httpQueryFromJson(request.query.json());
        if (!request.data.isNull()) {
            options.bodyKind = HttpBodyKind::json;
            options.body = request.data;
        }
    }
    for (const auto& [name, value] : request.headers.value_or(HttpHeaderList())) {
        options.setHeader(name, value);
    }
    co_return co_await client->fetch(std::move(options));
}

QCoro::Task<std::optional<JsonValue>> API::getPayload(QString path, ApiRequest request, Kind kind) {
    const HttpOutcome outcome = co_await send(HttpMethod::get, path, request);
    if (const auto* failure = std::get_if<HttpFailure>(&outcome)) {
        const std::optional<ResponseEntity> envelope = apiFailureEnvelope(*failure);
        if (codeMatches(apiEnvelopeCode(envelope), 200, path) || !envelope) {
            co_return std::nullopt;
        }
        co_return kind == Kind::data ? envelope->data
                                     : JsonValue(failure->response->json->json().dump());
    }
    const auto& response = std::get<HttpResponse>(outcome);
    const std::optional<ApiJson> body = apiDecodeBody(response, logger_);
    if (!body || response.status != 200) {
        co_return std::nullopt;
    }
    if (kind == Kind::text) {
        co_return JsonValue(ApiJson(body->dump()));
    }
    const std::optional<ResponseEntity> envelope = jsonConvert.convert<ResponseEntity>(*body);
    if (!envelope) {
        co_return std::nullopt;
    }
    codeMatches(envelope->code, 200, path);
    co_return envelope->data;
}

QCoro::Task<std::optional<JsonValue>> API::postPayload(QString path, ApiRequest request,
                                                       Kind kind) {
    const HttpOutcome outcome = co_await send(HttpMethod::post, path, request);
    if (const auto* failure = std::get_if<HttpFailure>(&outcome)) {
        const std::optional<ResponseEntity> envelope = apiFailureEnvelope(*failure);
        if (codeMatches(apiEnvelopeCode(envelope), 0, path)) {
            presenter_().toast(kApiServiceFailure);
            co_return std::nullopt;
        }
        if (kind == Kind::text || !envelope) {
            co_return std::nullopt;
        }
        co_return envelope->data;
    }
    const auto& response = std::get<HttpResponse>(outcome);
    const std::optional<ApiJson> body = apiDecodeBody(response, logger_);
    if (!body) {
        co_return std::nullopt;
    }
    if (response.status != 200) {
        presenter_().toast(kApiServiceFailure);
        co_return std::nullopt;
    }
    if (kind == Kind::text) {
        co_return JsonValue(ApiJson(body->dump()));
    }
    std::optional<ResponseEntity> envelope = jsonConvert.convert<ResponseEntity>(*body);
    if (!envelope) {
        co_return JsonValue();
    }
    if (envelope->data.isNull()) {
        ApiJson onlyCode = ApiJson::object();
        onlyCode["code"] = envelope->code ? ApiJson(*envelope->code) : ApiJson();
        envelope->data = JsonValue(std::move(onlyCode));
    }
    co_return JsonValue(envelope->toJson());
}

QCoro::Task<std::optional<JsonValue>> API::getData(QString path, ApiRequest request) {
    try {
        co_return co_await getPayload(path, std::move(request), Kind::data);
    } catch (const std::exception& error) {
        logConversionFailure(path, error);
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<QString>> API::getText(QString path, ApiRequest request) {
    try {
        const std::optional<JsonValue> text =
            co_await getPayload(path, std::move(request), Kind::text);
        co_return text
            ? std::optional<QString>(QString::fromStdString(text->json().get<std::string>()))
            : std::nullopt;
    } catch (const std::exception& error) {
        logConversionFailure(path, error);
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<JsonValue>> API::postData(QString path, ApiRequest request) {
    co_return co_await postPayload(std::move(path), std::move(request), Kind::data);
}

QCoro::Task<std::optional<QString>> API::postText(QString path, ApiRequest request) {
    const std::optional<JsonValue> text =
        co_await postPayload(std::move(path), std::move(request), Kind::text);
    co_return text ? std::optional<QString>(QString::fromStdString(text->json().get<std::string>()))
                   : std::nullopt;
}

QCoro::Task<std::optional<QString>> API::postBodyText(QString path, ApiRequest request) {
    request.clientTag = commonTag;
    try {
        const HttpOutcome outcome = co_await send(HttpMethod::post, path, request);
        const auto* response = std::get_if<HttpResponse>(&outcome);
        if (response && response->status == 200) {
            co_return response->text();
        }
    } catch (const std::exception& error) {
        logger_.log(path + QStringLiteral(" failed: ") + QString::fromUtf8(error.what()));
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<QString>> API::multiPinyinLessVersion() {
    return postBodyText(QStringLiteral("nuvoApp/zelTrain/multiPinyinLessVersion.do"), {});
}

QCoro::Task<std::optional<QString>> API::multiPinyinLessData(QString version) {
    ApiJson body = ApiJson::object();
    body["version"] = version.toStdString();
    return postBodyText(QStringLiteral("nuvoApp/zelTrain/multiPinyinLessData.do"),
                        {.data = JsonValue(std::move(body))});
}

QCoro::Task<std::optional<QString>> API::reportWord(QString description, QString reportTypes,
                                                    QString word) {
    ApiJson body = ApiJson::object();
    body["wordPin"] = word.toStdString();
    body["reportTypes"] = reportTypes.toStdString();
    body["description"] = description.toStdString();
    return postBodyText(QStringLiteral("nuvoApp/zelTrain/reportWord.do"),
                        {.data = JsonValue(std::move(body))});
}

QCoro::Task<QString> API::loadOnlineFile(QString url, std::chrono::milliseconds stallLimit) {
    const QByteArray bytes = co_await loadOnlineBytes(std::move(url), stallLimit);
    co_return QString::fromUtf8(bytes);
}

QCoro::Task<QByteArray> API::loadOnlineBytes(QString url, std::chrono::milliseconds stallLimit) {
    return api().fetchFile(std::move(url), stallLimit);
}

QCoro::Task<QByteArray> API::fetchFile(QString url, std::chrono::milliseconds stallLimit) {
    HttpRequestOptions request;
    request.path = url;
    request.receiveTimeout = stallLimit;
    const HttpOutcome outcome = co_await fileClient_.fetch(std::move(request));
    if (const auto* failure = std::get_if<HttpFailure>(&outcome)) {
        if (failure->kind == HttpFailureKind::badResponse) {
            throw std::runtime_error("Failed to load file");
        }
        throw std::runtime_error("Failed to load file: " + failure->message.toStdString());
    }
    const auto& response = std::get<HttpResponse>(outcome);
    if (response.status != 200) {
        throw std::runtime_error("Failed to load file");
    }
    co_return response.bytes;
}

bool API::isResponseCodeValid(std::optional<int64_t> code, int64_t expected, const QString& path) {
    return api().codeMatches(code, expected, path);
}

bool API::codeMatches(std::optional<int64_t> code, int64_t expected, const QString& path) const {
    if (code == expected) {
        return true;
    }
    logger_.log(QStringLiteral("接口无有效报错信息: ") + path + u' ' +
                (code ? QString::number(*code) : QStringLiteral("null")));
    return false;
}

void API::logConversionFailure(const QString& path, const std::exception& error) const {
    logger_.log(QStringLiteral("API.get ") + path + QStringLiteral(" failed: ") +
                QString::fromUtf8(error.what()));
}

API& api() {
    return AppContext::current("The API").api();
}

void API::initLoading() {
    api().presenter_().showLoading();
}

void API::dismissLoading() {
    api().presenter_().dismissLoading();
}
