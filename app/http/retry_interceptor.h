#pragma once

#include <chrono>
#include <vector>

#include "http/http_client.h"

// Sends a request that timed out or lost its connection once more through the same client
// (so it passes every interceptor again), after the delay for its retry count.
class RetryInterceptor : public HttpInterceptor {
public:
    using Delays = std::vector<std::chrono::milliseconds>;

    RetryInterceptor(HttpClient& client, int maxRetries, Delays retryDelays);

    QCoro::Task<HttpOutcome> onError(HttpFailure failure) override;

private:
    static bool isRetried(HttpFailureKind kind);
    std::chrono::milliseconds delayFor(int retryCount) const;

    HttpClient& client_;
    int maxRetries_;
    Delays retryDelays_;
};
