#include "session_params.h"

#include <nlohmann/json.hpp>

#include "json_text.h"

namespace quillon {

std::string textOrEmpty(const char* text) {
    return text == nullptr ? std::string() : text;
}

float roundRatio(float ratio) {
    const float scaled = ratio * 1000.0f + 0.5f;
    return static_cast<float>(static_cast<std::int64_t>(scaled)) * 0.001f;
}

SessionParams SessionParams::from(const EvaluationParams& p) {
    SessionParams s;
    s.looseness = p.looseness;
    s.connectTimeout = p.connectTimeout;
    s.responseTimeout = p.responseTimeout;
    s.scale = p.scale;
    s.sampleRate = p.sampleRate;
    s.ratio = roundRatio(p.ratio);
    s.audioUrl = p.audioUrl;
    s.realtime = p.realtime;
    s.maxPrefixSilence = p.maxPrefixSilence;
    s.maxSuffixSilence = p.maxSuffixSilence;
    s.maxPrefixSilenceMs = p.maxPrefixSilenceMs;
    s.maxSuffixSilenceMs = p.maxSuffixSilenceMs;
    s.connti = p.connti;
    s.mini = p.mini;
    s.precision = textOrEmpty(p.precision);
    s.clientData = textOrEmpty(p.clientData);
    s.evaluateMode = p.evaluateMode;
    s.format = textOrEmpty(p.format);
    s.onlineFormat = s.isMp3() ? "mp3" : "opus_raw";
    s.langType = textOrEmpty(p.langType);
    s.userId = textOrEmpty(p.userId);
    s.paramsJson = textOrEmpty(p.paramsJson);
    return s;
}

std::string startLogInfo(const SessionParams& p) {
    JsonTextWriter w;
    w.beginObject();
    w.key("audioUrl").boolean(p.audioUrl);
    w.key("clientData").string(p.clientData);
    w.key("connectTimeout").integer(p.connectTimeout);
    w.key("connti").integer(p.connti);
    w.key("evaluateMode").integer(p.evaluateMode);
    w.key("format").string(p.format);
    w.key("langType").string(p.langType);
    w.key("looseness").integer(p.looseness);
    w.key("maxPrefixSilence").integer(p.maxPrefixSilence);
    w.key("maxPrefixSilenceMs").integer(p.maxPrefixSilenceMs);
    w.key("maxSuffixSilence").integer(p.maxSuffixSilence);
    w.key("maxSuffixSilenceMs").integer(p.maxSuffixSilenceMs);
    w.key("mini").integer(p.mini);
    w.key("onlineFormat").string(p.onlineFormat);
    w.key("paramsJson").string(p.paramsJson);
    w.key("precision").string(p.precision);
    w.key("ratio").float32(p.ratio);
    w.key("realtime").boolean(p.realtime);
    w.key("responseTimeout").integer(p.responseTimeout);
    w.key("sampleRate").integer(p.sampleRate);
    w.key("scale").integer(p.scale);
    w.key("userId").string(p.userId);
    w.endObject();
    return w.text();
}

std::string modeOf(std::string_view paramsJson) {
    const AdjustedParams adjusted = adjustParams(paramsJson);
    if (!adjusted.ok()) {
        return {};
    }
    const auto document = nlohmann::json::parse(adjusted.json, nullptr, false);
    static const nlohmann::json::json_pointer kMode("/mode");
    if (!document.is_object() || !document.contains(kMode)) {
        return {};
    }
    return textForm(document.at(kMode));
}

AdjustedParams adjustParams(std::string_view paramsJson) {
    // A raw line break inside a text value is written as its escape; line breaks between
    // members are plain white space and stay valid.
    std::string escaped;
    escaped.reserve(paramsJson.size());
    bool inString = false;
    bool afterBackslash = false;
    for (const char c : paramsJson) {
        if (inString && c == '\r') {
            escaped += "\\r";
        } else if (inString && c == '\n') {
            escaped += "\\n";
        } else {
            escaped += c;
        }
        if (inString) {
            if (afterBackslash) {
                afterBackslash = false;
            } else if (c == '\\') {
                afterBackslash = true;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        }
    }
    if (escaped.find_first_not_of(" \t\r\n") == std::string::npos) {
        return {{}, "empty params"};
    }
    if (!nlohmann::json::accept(escaped)) {
        return {{}, "invalid params json"};
    }
    return {compactJson(escaped), {}};
}

}  // namespace quillon
