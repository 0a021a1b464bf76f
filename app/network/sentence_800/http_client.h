#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>

#include <QCoroTask>
#include <QString>

#include <nlohmann/json_fwd.hpp>

#include "http/http_client.h"

// The common-sentence service's own JSON client: apart from the API stacks, no login token, no
// user agent, no retry and no request log; the learner is named by a "userId" parameter.
namespace sentence800 {

// A reply whose envelope says failure.
class ApiException : public std::runtime_error {
public:
    ApiException(int64_t code, QString msg);

    int64_t code() const { return code_; }
    const QString& msg() const { return msg_; }
    // "ApiException(<code>): <msg>"
    QString toString() const;

private:
    int64_t code_;
    QString msg_;
};

// A request that got no reply to read: no connection, a time-out, a status outside 200-299.
class HttpRequestError : public std::runtime_error {
public:
    HttpRequestError(HttpFailureKind kind, const QString& message, std::optional<int> status);

    HttpFailureKind kind() const { return kind_; }
    std::optional<int> status() const { return status_; }

private:
    HttpFailureKind kind_;
    std::optional<int> status_;
};

// One per application context, made at its first use. Paths begin with "/" and follow the
// API host and "zelTestDuxue".
class HttpClient {
public:
    static HttpClient& instance();

    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // The envelope's data of a GET with `query` (an object) in the query string: an object as
    // it is, a list as {"list", "total"}, anything else as {}. Throws ApiException when the
    // envelope says failure, HttpRequestError when there is no reply, and std::runtime_error
    // ("Response data is null", "Response data is not a map") or JsonConvertError for a reply
    // of another shape.
    QCoro::Task<nlohmann::ordered_json> get(QString path, nlohmann::ordered_json query);
    // The same for a POST of `body` as JSON; its data must be an object or absent.
    QCoro::Task<nlohmann::ordered_json> post(QString path, nlohmann::ordered_json body);

private:
    explicit HttpClient(const QString& apiBase);

    QCoro::Task<nlohmann::ordered_json> send(HttpRequestOptions request);

    ::HttpClient client_;
};

}  // namespace sentence800
