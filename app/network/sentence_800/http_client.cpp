#include "network/sentence_800/http_client.h"

#include <chrono>
#include <memory>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "framework/app_context.h"
#include "framework/service_settings.h"
#include "generated/json/base/json_value.h"

namespace sentence800 {

namespace {

using ClientJson = nlohmann::ordered_json;

constexpr auto kClientTimeLimit = std::chrono::seconds(15);

// The state the app context keeps for the client.
struct SentenceHttpClientHolder {
    std::unique_ptr<HttpClient> client;
};

// The reply as delivered: decoded JSON, null for an empty body, else the text.
ClientJson clientBody(const HttpResponse& response) {
    if (response.json) {
        return response.json->json();
    }
    if (response.bytes.isEmpty()) {
        return ClientJson();
    }
    return ClientJson(response.text().toStdString());
}

ClientJson clientField(const ClientJson& envelope, const char* key) {
    const auto found = envelope.find(key);
    return found == envelope.end() ? ClientJson() : *found;
}

[[noreturn]] void clientThrowFailure(const ClientJson& envelope) {
    const ClientJson code = clientField(envelope, "code");
    const ClientJson msg = clientField(envelope, "msg");
    if (!code.is_null() && !code.is_number_integer()) {
        throw JsonConvertError("type '" + jsonTypeName(code) + "' is not a subtype of type 'int?'");
    }
    if (!msg.is_null() && !msg.is_string()) {
        throw JsonConvertError("type '" + jsonTypeName(msg) +
                               "' is not a subtype of type 'String?'");
    }
    throw ApiException(code.is_null() ? -1 : code.get<int64_t>(),
                       msg.is_null() ? QStringLiteral("Unknown error")
                                     : QString::fromStdString(msg.get<std::string>()));
}

bool clientSucceeded(const ClientJson& envelope) {
    const ClientJson success = clientField(envelope, "success");
    return success.is_boolean() && success.get<bool>();
}

ClientJson clientUnwrapGet(const ClientJson& body) {
    if (body.is_null()) {
        throw std::runtime_error("Response data is null");
    }
    if (!body.is_object()) {
        throw std::runtime_error("Response data is not a map");
    }
    if (!clientSucceeded(body)) {
        clientThrowFailure(body);
    }
    ClientJson data = clientField(body, "data");
    if (data.is_object()) {
        return data;
    }
    if (data.is_array()) {
        const auto total = data.size();
        return {{"list", std::move(data)}, {"total", total}};
    }
    return ClientJson::object();
}

ClientJson clientUnwrapPost(const ClientJson& body) {
    if (body.is_null()) {
        throw std::runtime_error("Response data is null");
    }
    if (!body.is_object()) {
        throw JsonConvertError("type '" + jsonTypeName(body) +
                               "' is not a subtype of type 'Map<String, dynamic>'");
    }
    if (!clientSucceeded(body)) {
        clientThrowFailure(body);
    }
    ClientJson data = clientField(body, "data");
    if (data.is_null()) {
        return ClientJson::object();
    }
    if (!data.is_object()) {
        throw JsonConvertError("type '" + jsonTypeName(data) +
                               "' is not a subtype of type 'Map<String, dynamic>?'");
    }
    return data;
}

}  // namespace

ApiException::ApiException(int64_t code, QString msg)
    : std::runtime_error(
          (QStringLiteral("ApiException(") + QString::number(code) + QStringLiteral("): ") + msg)
              .toStdString()),
      code_(code),
      msg_(std::move(msg)) {}

QString ApiException::toString() const {
    return QString::fromUtf8(what());
}

HttpRequestError::HttpRequestError(HttpFailureKind kind, const QString& message,
                                   std::optional<int> status)
    : std::runtime_error(
          (httpFailureKindName(kind) + QStringLiteral(": ") + message).toStdString()),
      kind_(kind),
      status_(status) {}

HttpClient& HttpClient::instance() {
    SentenceHttpClientHolder& holder =
        AppContext::current("The common-sentence client").state<SentenceHttpClientHolder>();
    if (!holder.client) {
        holder.client.reset(
            new HttpClient(AppContext::current("The common-sentence client").settings().apiBase));
    }
    return *holder.client;
}

HttpClient::HttpClient(const QString& apiBase) : client_(QStringLiteral("sentence800")) {
    client_.setBaseUrl(apiBase + QStringLiteral("zelTestDuxue"));
    client_.setConnectTimeout(kClientTimeLimit);
    client_.setReceiveTimeout(kClientTimeLimit);
    client_.setDefaultHeader(QStringLiteral("Content-Type"), QStringLiteral("application/json"));
}

QCoro::Task<ClientJson> HttpClient::get(QString path, ClientJson query) {
    HttpRequestOptions request;
    request.method = HttpMethod::get;
    request.path = std::move(path);
    request.query = httpQueryFromJson(query);
    const ClientJson body = co_await send(std::move(request));
    co_return clientUnwrapGet(body);
}

QCoro::Task<ClientJson> HttpClient::post(QString path, ClientJson body) {
    HttpRequestOptions request;
    request.method = HttpMethod::post;
    request.path = std::move(path);
    request.bodyKind = HttpBodyKind::json;
    request.body = JsonValue(std::move(body));
    const ClientJson reply = co_await send(std::move(request));
    co_return clientUnwrapPost(reply);
}

// Only the outcome is read after the wait: the client may be gone with its context by then.
QCoro::Task<ClientJson> HttpClient::send(HttpRequestOptions request) {
    const HttpOutcome outcome = co_await client_.fetch(std::move(request));
    if (const auto* failure = std::get_if<HttpFailure>(&outcome)) {
        throw HttpRequestError(
            failure->kind, failure->message,
            failure->response ? std::optional<int>(failure->response->status) : std::nullopt);
    }
    co_return clientBody(std::get<HttpResponse>(outcome));
}

}  // namespace sentence800
