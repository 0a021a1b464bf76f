#include "http/retry_interceptor.h"

RetryInterceptor::RetryInterceptor(HttpClient& client, int maxRetries, Delays retryDelays)
    : client_(client), maxRetries_(maxRetries), retryDelays_(std::move(retryDelays)) {}

bool RetryInterceptor::isRetried(HttpFailureKind kind) {
    return kind == HttpFailureKind::connectionTimeout || kind == HttpFailureKind::sendTimeout ||
           kind == HttpFailureKind::receiveTimeout || kind == HttpFailureKind::connectionError;
}

std::chrono::milliseconds RetryInterceptor::delayFor(int retryCount) const {
    if (retryDelays_.empty()) {
        return std::chrono::milliseconds(0);
    }
    return retryCount < int(retryDelays_.size()) ? retryDelays_[size_t(retryCount)]
                                                 : retryDelays_.back();
}

QCoro::Task<HttpOutcome> RetryInterceptor::onError(HttpFailure failure) {
    const int retryCount = failure.request.retryCount;
    if (!isRetried(failure.kind) || retryCount >= maxRetries_) {
        co_return failure;
    }
    // The back-off ends early when the client closes; the request then ends as cancelled.
    if (!co_await client_.waitUnlessClosed(delayFor(retryCount))) {
        co_return httpClosedFailure(std::move(failure.request));
    }
    HttpRequestOptions again = std::move(failure.request);
    again.retryCount = retryCount + 1;
    co_return co_await client_.fetch(std::move(again));
}
