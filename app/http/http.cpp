/*
 * Builds the configured clients of the light HTTP stack and keeps them by tag in a registry.
 * Http::init gives one client its interceptors, base address, limits and default headers;
 * HttpClientRegistry::create calls it once for each tag and once without a tag. The registry in
 * use belongs to the application context, through which the free functions at the end read and
 * replace it.
 */
#include "http/http.h"

#include "framework/app_context.h"
#include "framework/service_settings.h"
#include "http/http_header_value.h"
#include "http/login_diagnostics_step.h"
#include "http/retry_interceptor.h"
#include "utils/app_info_utils.h"

namespace {

// An empty tag and commonTag both fall through to the main API address.
QString httpBaseUrlForTag(const ServiceSettings& settings, const QString& clientTag) {
    if (clientTag == otherTag) {
        return settings.otherApiBase;
    }
    if (clientTag == testTag) {
        return settings.testServerBase;
    }
    return settings.apiBase;
}

}  // namespace

std::shared_ptr<HttpClient> Http::init(const ServiceSettings& settings, const QString& clientTag,
                                       const HttpClientLimits& limits) {
    auto client =
        std::make_shared<HttpClient>(clientTag.isEmpty() ? QStringLiteral("Http") : clientTag);
    // The order counts: HttpClient::fetch runs interceptors as added and stops its error pass at
    // the first one that yields a response. With the retry last, the two steps before it have
    // handled the failure before a repeat can turn it into a response.
    client->addInterceptor(std::make_shared<LoginDiagnosticsStep>());
    client->addInterceptor(std::make_shared<HeaderEncodingInterceptor>());
    client->addInterceptor(
        std::make_shared<RetryInterceptor>(*client, limits.maxRetries, limits.retryDelays));
    client->setBaseUrl(httpBaseUrlForTag(settings, clientTag));
    client->setConnectTimeout(limits.connectTimeout);
    client->setReceiveTimeout(limits.receiveTimeout);
    // "referer-token" is a default from the start, so a call that passes headers of its own
    // still sends it; headers a call passes stay with that call.
    client->setDefaultHeaders(
        {{QStringLiteral("User-Agent"), encodeHttpHeaderValue(AppInfoUtils::getAppUserAgent())},
         {QStringLiteral("referer-token"), settings.makerWebUrl}});
    return client;
}

std::shared_ptr<HttpClientRegistry> HttpClientRegistry::create(const ServiceSettings& settings,
                                                               const HttpClientLimits& limits) {
    auto clients = std::make_shared<HttpClientRegistry>();
    clients->untagged_ = Http::init(settings, QString(), limits);
    for (const QString& tag : {commonTag, otherTag, testTag}) {
        clients->tagged_.insert(tag, Http::init(settings, tag, limits));
    }
    return clients;
}

std::shared_ptr<HttpClient> HttpClientRegistry::lookup(const QString& clientTag) const {
    return tagged_.value(clientTag);
}

HttpClientRegistry::~HttpClientRegistry() {
    // Callers may still share ownership of a client, so its transfers are ended here and not left
    // to its destructor.
    abortAll();
}

void HttpClientRegistry::abortAll() {
    // Null in a registry that was default-constructed and not built by create.
    if (untagged_) {
        untagged_->abortAll();
    }
    for (const std::shared_ptr<HttpClient>& client : std::as_const(tagged_)) {
        client->abortAll();
    }
}

HttpClientRegistry& httpClients() {
    return AppContext::current("The HTTP clients").httpClients();
}

void registerHttpClients(std::shared_ptr<HttpClientRegistry> clients) {
    AppContext::current("The HTTP clients").setHttpClients(std::move(clients));
}
