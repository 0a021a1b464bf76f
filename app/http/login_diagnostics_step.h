#pragma once

#include "http/http_client.h"
#include "http/login_diagnostics_interceptor.h"

// Puts the login diagnostics into a client's chain: watches while nobody is signed in, writes
// its lines with clog under the tag "LoginHttp".
class LoginDiagnosticsStep : public HttpInterceptor {
public:
    LoginDiagnosticsStep();

    void onRequest(HttpRequestOptions& request) override;
    void onResponse(HttpResponse& response) override;
    QCoro::Task<HttpOutcome> onError(HttpFailure failure) override;

private:
    LoginDiagnosticsInterceptor diagnostics_;
};
