#include "speech/evaluation_params.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace host {

namespace {

constexpr std::array<std::string_view, 6> kSupportedModes = {
    "word", "sentence", "chapter", "wordcheck", "sentencecheck", "phoneme"};

void appendJsonString(std::string& out, std::string_view text) {
    out += '"';
    for (const char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                    out += escaped;
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

}  // namespace

bool IsSupportedEvaluationMode(std::string_view mode) {
    return std::find(kSupportedModes.begin(), kSupportedModes.end(), mode) != kSupportedModes.end();
}

std::string BuildParamsJson(std::string_view mode, std::string_view refText) {
    std::string json = "{\"mode\":";
    appendJsonString(json, mode);
    json += ",\"refText\":";
    appendJsonString(json, refText);
    json += ",\"enable_fluency_dict\": true,\"phonemes\": true}";
    return json;
}

HostEvaluationParams::HostEvaluationParams(std::string paramsJson,
                                           std::optional<std::string> format, int32_t languageFlag)
    : paramsJson_(std::move(paramsJson)), format_(std::move(format)) {
    record_.looseness = 4;
    record_.connectTimeout = 15;
    record_.responseTimeout = 15;
    record_.scale = 100;
    record_.sampleRate = 16000;
    record_.ratio = 1.0f;
    record_.audioUrl = true;
    record_.realtime = false;
    record_.maxPrefixSilence = 1;
    record_.precision = "0.1";
    record_.clientData = "xxx";
    record_.evaluateMode = 0;  // the offline engine
    record_.format = format_ ? format_->c_str() : nullptr;
    record_.langType = languageFlag == kMandarinLanguage ? "zh-cmn-Hans-CN" : "en-US";
    record_.userId = "";
    record_.paramsJson = paramsJson_.c_str();
}

}  // namespace host
