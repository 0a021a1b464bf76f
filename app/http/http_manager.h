#pragma once

#include "http/qv_http_manager.h"
#include "utils/clock.h"

// The application's base HTTP manager: the service addresses, the signed-in user's id as the
// default parameter, this stack's "referer-token" and User-Agent on every request.
class HttpManager : public QVHttpManager {
public:
    explicit HttpManager(QVHttpLimits limits = {}, DeveloperLog developerLog = {},
                         const Clock& clock = Clock::system());

    // The manager of the process, created at the first use.
    static HttpManager& instance();

protected:
    QString onBaseUrl() const override;
    QString onBaseOtherUrl() const override;
    nlohmann::ordered_json onDefaultParameter() const override;
    void onHeaders(HttpRequestOptions& request) const override;

private:
    const Clock& clock_;
};
