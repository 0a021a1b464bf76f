/*
 * Recomputes an upload's signature from the request and a secret. parseAuthorization() takes the
 * header apart, and its date, region and additional header names go into sign() with the secret
 * for that access key id. sign() hashes the text from canonicalRequest() and signs it with a key
 * derived step by step; the result can then be compared with the parsed signature. The functions
 * keep no state, and every separator and newline they write counts, since one differing byte
 * changes the signature.
 */
#include "storage_signature.h"

#include <sstream>
#include <vector>

#include "standin_encoding.h"

namespace StorageSignature {

namespace {

constexpr std::string_view kAlgorithm = "OSS4-HMAC-SHA256";

std::string trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// Empty text gives no parts, and a separator at the very end adds no empty part.
std::vector<std::string> split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::stringstream stream(text);
    std::string part;
    while (std::getline(stream, part, separator)) {
        parts.push_back(part);
    }
    return parts;
}

// Picks the headers that enter the canonical request: some by their name alone, others only when
// the client listed them. Names are compared in lower case.
bool isSignedHeader(const std::string& name, const std::vector<std::string>& additional) {
    if (name.rfind("x-oss-", 0) == 0 || name == "content-type" || name == "content-md5") {
        return true;
    }
    for (const std::string& extra : additional) {
        if (extra == name) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool parseAuthorization(const std::string& header, Authorization& out) {
    if (header.rfind(std::string(kAlgorithm) + " ", 0) != 0) {
        return false;
    }
    std::map<std::string, std::string> fields;
    for (const std::string& field : split(header.substr(kAlgorithm.size() + 1), ',')) {
        // Splits at the first "=", so a value may contain further ones.
        const auto equals = field.find('=');
        if (equals == std::string::npos) {
            return false;
        }
        fields[trim(field.substr(0, equals))] = trim(field.substr(equals + 1));
    }
    // Indexing the map gives an empty string for an absent field. A missing Credential thus yields
    // no scope parts and is refused, while missing AdditionalHeaders simply stay empty.
    const std::vector<std::string> scope = split(fields["Credential"], '/');
    if (scope.size() != 5 || scope[3] != "oss" || scope[4] != "aliyun_v4_request" ||
        fields["Signature"].empty()) {
        return false;
    }
    out = {scope[0], scope[1], scope[2], fields["AdditionalHeaders"], fields["Signature"]};
    return true;
}

std::string uriEncode(const std::string& text, bool keepSlash) {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string out;
    // The bytes must be unsigned: as a negative char, a byte from 0x80 up would give a negative
    // index into digits. A space becomes "%20" and the byte 0xE4 "%E4".
    for (unsigned char c : text) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                                (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' ||
                                c == '~';
        if (unreserved || (keepSlash && c == '/')) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += digits[c >> 4];
            out += digits[c & 0x0f];
        }
    }
    return out;
}

std::string canonicalRequest(const Request& request, const std::string& additionalHeaders) {
    const std::vector<std::string> additional = split(additionalHeaders, ';');
    std::string query;
    // The map iterates in name order, which makes the text independent of the order in which the
    // parameters were sent. A parameter without a value is written as its name alone, without "=".
    for (const auto& [name, value] : request.query) {
        query += (query.empty() ? "" : "&") + uriEncode(name, false);
        if (!value.empty()) {
            query += "=" + uriEncode(value, false);
        }
    }
    std::string headers;
    for (const auto& [name, value] : request.headers) {
        if (isSignedHeader(name, additional)) {
            headers += name + ":" + trim(value) + "\n";
        }
    }
    // The payload line repeats what the header declares; the body itself is not hashed here.
    const auto payload = request.headers.find("x-oss-content-sha256");
    // Each header line already ends in a newline, so the one added after them leaves a blank line
    // before the additional names.
    return request.method + "\n" + uriEncode(request.resourcePath, true) + "\n" + query + "\n" +
           headers + "\n" + additionalHeaders + "\n" +
           (payload == request.headers.end() ? std::string() : payload->second);
}

std::string sign(const Request& request, const std::string& secret, const std::string& date,
                 const std::string& region, const std::string& additionalHeaders) {
    const auto timestamp = request.headers.find("x-oss-date");
    const std::string scope = date + "/" + region + "/oss/aliyun_v4_request";
    const std::string stringToSign =
        std::string(kAlgorithm) + "\n" +
        (timestamp == request.headers.end() ? std::string() : timestamp->second) + "\n" + scope +
        "\n" +
        StandinEncoding::hex(StandinEncoding::sha256(canonicalRequest(request, additionalHeaders)));
    // Each step's raw result is the key for the next, in the same order as the scope: date,
    // region, "oss", request type. Only the final signature is turned into hex.
    std::string key = StandinEncoding::hmacSha256("aliyun_v4" + secret, date);
    key = StandinEncoding::hmacSha256(key, region);
    key = StandinEncoding::hmacSha256(key, "oss");
    key = StandinEncoding::hmacSha256(key, "aliyun_v4_request");
    return StandinEncoding::hex(StandinEncoding::hmacSha256(key, stringToSign));
}

}  // namespace StorageSignature
