#pragma once

#include <chrono>
#include <vector>

#include "http/http_client.h"

// Whether the HTTP layer may send a failed request again on its own: one that timed out or lost
// its connection when sending it again does no harm (GET), and any whose request never reached
// the server (the connection was refused). A POST that may have been acted on is the caller's
// to repeat: the upload queues do it later.
bool httpMayResend(const HttpFailure& failure);

// Sends a failed request once more through the same client (so it passes every interceptor
// again) when httpMayResend allows it, after the delay for its retry count.
class RetryInterceptor : public HttpInterceptor {
public:
    using Delays = std::vector<std::chrono::milliseconds>;

    RetryInterceptor(HttpClient& client, int maxRetries, Delays retryDelays);

    QCoro::Task<HttpOutcome> onError(HttpFailure failure) override;

private:
    std::chrono::milliseconds delayFor(int retryCount) const;

    HttpClient& client_;
    int maxRetries_;
    Delays retryDelays_;
};
