#pragma once

#include "http/qv_http_manager.h"
#include "utils/clock.h"

class NetworkSession;
struct ServiceSettings;

// The application's base HTTP manager: the service addresses, the signed-in user's id as the
// default parameter, this stack's "referer-token" and User-Agent on every request.
class HttpManager : public QVHttpManager {
public:
    // The settings and the session are read at each request: the context may replace them.
    HttpManager(Current<const ServiceSettings> settings, Current<const NetworkSession> session,
                Current<UiPresenter> presenter, TaskSet& tasks, QVHttpLimits limits = {},
                DeveloperLog developerLog = {}, const Clock& clock = Clock::system());

    // The manager of the process, created at the first use.
    static HttpManager& instance();

protected:
    QString onBaseUrl() const override;
    QString onBaseOtherUrl() const override;
    nlohmann::ordered_json onDefaultParameter() const override;
    void onHeaders(HttpRequestOptions& request) const override;

private:
    Current<const ServiceSettings> settings_;
    Current<const NetworkSession> session_;
    const Clock& clock_;
};
