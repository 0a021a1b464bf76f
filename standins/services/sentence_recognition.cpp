#include "sentence_recognition.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <nlohmann/json.hpp>

#include "standin_encoding.h"
#include "standin_recognition_texts.h"

namespace SentenceRecognition {

namespace {

constexpr long long kTimestampSkewSeconds = 300;

std::string header(const IncomingRequest& request, const std::string& name) {
    const auto found = request.headers.find(name);
    return found == request.headers.end() ? std::string() : found->second;
}

std::string secretKey() {
    const char* value = std::getenv("SONARA_OSR_SECRET_KEY");
    return value && *value ? value : "pW4kZr8Tn2Yq6Lm1Vc9Xb3Hf7Js5Dg0E";
}

std::string utcDate(long long seconds) {
    const std::time_t time = static_cast<std::time_t>(seconds);
    std::tm parts{};
    gmtime_r(&time, &parts);
    char text[11];
    std::strftime(text, sizeof text, "%Y-%m-%d", &parts);
    return text;
}

std::string expectedAuthorization(const IncomingRequest& request, long long timestamp,
                                  const std::string& secretId) {
    const std::string date = utcDate(timestamp);
    const std::string canonicalHeaders = "content-type:" + header(request, "content-type") +
                                         "\nhost:" + header(request, "host") +
                                         "\nx-tc-action:sentencerecognition\n";
    const std::string canonical = "POST\n/\n\n" + canonicalHeaders +
                                  "\ncontent-type;host;x-tc-action\n" +
                                  StandinEncoding::hex(StandinEncoding::sha256(request.body));
    const std::string scope = date + "/asr/tc3_request";
    const std::string toSign = "TC3-HMAC-SHA256\n" + std::to_string(timestamp) + "\n" + scope +
                               "\n" + StandinEncoding::hex(StandinEncoding::sha256(canonical));
    std::string key = StandinEncoding::hmacSha256("TC3" + secretKey(), date);
    key = StandinEncoding::hmacSha256(key, "asr");
    key = StandinEncoding::hmacSha256(key, "tc3_request");
    return "TC3-HMAC-SHA256 Credential=" + secretId + "/" + scope +
           ", SignedHeaders=content-type;host;x-tc-action, Signature=" +
           StandinEncoding::hex(StandinEncoding::hmacSha256(key, toSign));
}

StandinReply answer(const nlohmann::json& response) {
    return {200, "application/json", nlohmann::json{{"Response", response}}.dump(), {}, 0, false};
}

StandinReply error(const std::string& code, const std::string& message) {
    return answer({{"Error", {{"Code", code}, {"Message", message}}}, {"RequestId", "standin"}});
}

bool isSilent(const std::string& pcm) {
    double sum = 0;
    const size_t samples = pcm.size() / 2;
    for (size_t i = 0; i < samples; ++i) {
        const auto sample = static_cast<int16_t>(static_cast<uint8_t>(pcm[2 * i]) |
                                                 (static_cast<uint8_t>(pcm[2 * i + 1]) << 8));
        sum += static_cast<double>(sample) * sample;
    }
    return samples == 0 || std::sqrt(sum / static_cast<double>(samples)) < 100.0;
}

}  // namespace

bool handles(const IncomingRequest& request, const std::string& path) {
    return request.method == "POST" && path == "/" &&
           header(request, "x-tc-action") == "SentenceRecognition";
}

StandinReply reply(const IncomingRequest& request) {
    long long timestamp = 0;
    try {
        timestamp = std::stoll(header(request, "x-tc-timestamp"));
    } catch (const std::exception&) {
        return error("MissingParameter", "X-TC-Timestamp");
    }
    const long long now = std::chrono::duration_cast<std::chrono::seconds>(
                              std::chrono::system_clock::now().time_since_epoch())
                              .count();
    if (std::llabs(now - timestamp) > kTimestampSkewSeconds) {
        return error("AuthFailure.SignatureExpire", "the timestamp is stale");
    }
    const std::string authorization = header(request, "authorization");
    const std::string credential = "TC3-HMAC-SHA256 Credential=";
    const auto idEnd = authorization.find('/');
    if (authorization.rfind(credential, 0) != 0 || idEnd == std::string::npos) {
        return error("AuthFailure.InvalidAuthorization", "malformed Authorization");
    }
    const std::string secretId = authorization.substr(credential.size(), idEnd - credential.size());
    if (authorization != expectedAuthorization(request, timestamp, secretId)) {
        return error("AuthFailure.SignatureFailure", "the signature does not match");
    }
    const nlohmann::json body = nlohmann::json::parse(request.body, nullptr, false);
    if (!body.is_object() || !body.contains("Data") || !body["Data"].is_string()) {
        return error("InvalidParameter", "Data");
    }
    const auto pcm = StandinEncoding::base64Decode(body["Data"].get<std::string>());
    if (!pcm) {
        return error("InvalidParameter", "Data is no base64");
    }
    return answer({{"Result", isSilent(*pcm) ? "" : StandinRecognitionTexts::kSentence},
                   {"AudioDuration", static_cast<long long>(pcm->size() / 32)},
                   {"RequestId", "standin"}});
}

}  // namespace SentenceRecognition
