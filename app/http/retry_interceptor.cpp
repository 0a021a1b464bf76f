/*
 * Decides whether a failed HTTP request is sent again, and how long to wait first. onError checks
 * httpMayResend and the retry limit, waits out the delay for the current retry count, then fetches
 * the same request with its count raised by one. The count travels inside the request, so the
 * interceptor keeps no state per request.
 */
#include "http/retry_interceptor.h"

#include "http/http_network_access_manager.h"

bool httpMayResend(const HttpFailure& failure) {
    if (failure.unsent) {
        return true;
    }
    const HttpFailureKind kind = failure.kind;
    const bool lostOrLate =
        kind == HttpFailureKind::connectionTimeout || kind == HttpFailureKind::sendTimeout ||
        kind == HttpFailureKind::receiveTimeout || kind == HttpFailureKind::connectionError;
    return lostOrLate && httpVerbIsIdempotent(httpMethodName(failure.request.method).toLatin1());
}

RetryInterceptor::RetryInterceptor(HttpClient& client, int maxRetries, Delays retryDelays)
    : client_(client), maxRetries_(maxRetries), retryDelays_(std::move(retryDelays)) {}

std::chrono::milliseconds RetryInterceptor::delayFor(int retryCount) const {
    if (retryDelays_.empty()) {
        return std::chrono::milliseconds(0);
    }
    // Counts beyond the list repeat its last delay: with delays of 1 s and 3 s, counts 0, 1 and 2
    // wait 1 s, 3 s and 3 s.
    return retryCount < int(retryDelays_.size()) ? retryDelays_[size_t(retryCount)]
                                                 : retryDelays_.back();
}

QCoro::Task<HttpOutcome> RetryInterceptor::onError(HttpFailure failure) {
    const int retryCount = failure.request.retryCount;
    // With maxRetries_ at 2, failures carrying count 0 or 1 are resent and one carrying 2 is
    // handed back unchanged.
    if (!httpMayResend(failure) || retryCount >= maxRetries_) {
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
