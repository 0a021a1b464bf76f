#pragma once

#include <map>
#include <string>

// The storage service's header signature (algorithm "OSS4-HMAC-SHA256"), computed the way the
// store itself does, to check the uploads the app signs.
namespace StorageSignature {

struct Authorization {
    std::string accessKeyId;
    std::string date;  // yyyyMMdd
    std::string region;
    std::string additionalHeaders;  // ";"-separated lower-case names
    std::string signature;          // lower-case hex
};

// Parses "OSS4-HMAC-SHA256 Credential=<id>/<date>/<region>/oss/aliyun_v4_request,
// [AdditionalHeaders=<names>,]Signature=<hex>"; false when it has another form.
bool parseAuthorization(const std::string& header, Authorization& out);

// RFC 3986 encoding: unreserved characters stay, "/" stays when `keepSlash`.
std::string uriEncode(const std::string& text, bool keepSlash);

struct Request {
    std::string method;
    std::string resourcePath;                    // "/" + bucket + "/" + key, decoded
    std::map<std::string, std::string> query;    // decoded
    std::map<std::string, std::string> headers;  // lower-case names
};

std::string canonicalRequest(const Request& request, const std::string& additionalHeaders);

// Lower-case hex signature of `request` for the given secret, date (yyyyMMdd), region and
// timestamp (the "x-oss-date" value).
std::string sign(const Request& request, const std::string& secret, const std::string& date,
                 const std::string& region, const std::string& additionalHeaders);

}  // namespace StorageSignature
