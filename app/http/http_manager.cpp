/*
 * Supplies the application's part of each request: base addresses, a default parameter and two
 * headers. The base manager calls these overrides, and each reads the settings or session through
 * its accessor at that moment, so a replaced session takes effect at the next call. The
 * constructor also puts the login diagnostics step on the client's chain.
 */
#include "http/http_manager.h"

#include <QDateTime>
#include <nlohmann/json.hpp>

#include "framework/app_context.h"
#include "framework/service_settings.h"
#include "http/http_header_value.h"
#include "http/login_diagnostics_step.h"
#include "http/network_session.h"

HttpManager::HttpManager(Current<const ServiceSettings> settings,
                         Current<const NetworkSession> session, Current<UiPresenter> presenter,
                         TaskSet& tasks, QVHttpLimits limits, DeveloperLog developerLog,
                         const Clock& clock)
    : QVHttpManager(std::move(presenter), tasks, limits, std::move(developerLog)),
      settings_(std::move(settings)),
      session_(std::move(session)),
      clock_(clock) {
    client().addInterceptor(std::make_shared<LoginDiagnosticsStep>());
}

HttpManager& HttpManager::instance() {
    return AppContext::current("The HTTP manager").httpManager();
}

QString HttpManager::onBaseUrl() const {
    return settings_().apiBase;
}

QString HttpManager::onBaseOtherUrl() const {
    return settings_().otherApiBase;
}

nlohmann::ordered_json HttpManager::onDefaultParameter() const {
    nlohmann::ordered_json parameters = nlohmann::ordered_json::object();
    const QString userId = session_().userId();
    // Without a user id the parameter is left out entirely, in place of being sent empty.
    if (!userId.isEmpty()) {
        parameters["userId"] = userId.toStdString();
    }
    return parameters;
}

void HttpManager::onHeaders(HttpRequestOptions& request) const {
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(clock_.now().time_since_epoch());
    // The clock's time becomes local time here, to the second.
    const QString now = QDateTime::fromMSecsSinceEpoch(millis.count())
                            .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    request.setHeader(QStringLiteral("referer-token"), settings_().makerWebUrl);
    // The preference may hold characters a header cannot carry, so it is encoded; the slash,
    // spaces and colons added around the time are in the kept range.
    request.setHeader(
        QStringLiteral("User-Agent"),
        encodeHttpHeaderValue(session_().preference(QStringLiteral("userAgent")) + u'/' + now));
}
