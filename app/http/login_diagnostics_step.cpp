#include "http/login_diagnostics_step.h"

#include <nlohmann/json.hpp>

#include "http/network_session.h"
#include "utils/clog.h"

namespace {

LoginDiagnosticsRequest loginDiagnosticsRequestOf(const HttpRequestOptions& request) {
    LoginDiagnosticsRequest described;
    described.method = httpMethodName(request.method).toUpper();
    described.path = request.path;
    described.uri = request.url();
    described.headers =
        QList<std::pair<QString, QString>>(request.headers.begin(), request.headers.end());
    const auto millis = [](HttpTimeLimit limit) -> std::optional<qint64> {
        return limit ? std::optional<qint64>(limit->count()) : std::nullopt;
    };
    described.connectTimeoutMs = millis(request.connectTimeout);
    described.sendTimeoutMs = millis(request.sendTimeout);
    described.receiveTimeoutMs = millis(request.receiveTimeout);
    described.retryCount = request.retryCount;
    described.diagnostics = request.diagnostics;
    return described;
}

}  // namespace

LoginDiagnosticsStep::LoginDiagnosticsStep()
    : diagnostics_([] { return networkSession().userId().isEmpty(); },
                   [](const QString& line) { clog(line, QStringLiteral("LoginHttp")); }) {}

void LoginDiagnosticsStep::onRequest(HttpRequestOptions& request) {
    request.diagnostics =
        diagnostics_.onRequest(loginDiagnosticsRequestOf(request), request.body.json());
}

void LoginDiagnosticsStep::onResponse(HttpResponse& response) {
    diagnostics_.onResponse(loginDiagnosticsRequestOf(response.request), response.status,
                            response.deliveredBody());
}

QCoro::Task<HttpOutcome> LoginDiagnosticsStep::onError(HttpFailure failure) {
    LoginDiagnosticsFailure described;
    described.type = httpFailureKindName(failure.kind);
    described.message = failure.message;
    if (failure.response) {
        described.status = failure.response->status;
    }
    const nlohmann::ordered_json body =
        failure.response ? failure.response->deliveredBody() : nlohmann::ordered_json();
    diagnostics_.onError(loginDiagnosticsRequestOf(failure.request), described, body);
    co_return failure;
}
