#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "quillon.h"

namespace quillon {

// The connection's own copy of the caller's EvaluationParams.
struct SessionParams {
    std::int64_t looseness = 0;
    std::int64_t connectTimeout = 0;
    std::int64_t responseTimeout = 0;
    std::int64_t scale = 0;
    std::int64_t sampleRate = 0;
    float ratio = 0;
    bool audioUrl = false;
    bool realtime = false;
    std::int64_t maxPrefixSilence = 0;
    std::int64_t maxSuffixSilence = 0;
    std::int64_t maxPrefixSilenceMs = 0;
    std::int64_t maxSuffixSilenceMs = 0;
    std::int64_t connti = 0;
    std::int64_t mini = 0;
    std::string precision;
    std::string clientData;
    std::int64_t evaluateMode = 0;
    std::string format;
    std::string onlineFormat;
    std::string langType;
    std::string userId;
    std::string paramsJson;

    static SessionParams from(const EvaluationParams& params);
    bool isMp3() const { return format == "mp3"; }
    bool isOffline() const { return evaluateMode == 0; }
};

std::string textOrEmpty(const char* text);
// Rounds to three decimals in single precision.
float roundRatio(float ratio);
// The parameters as one JSON object for the start log line.
std::string startLogInfo(const SessionParams& params);
// The "mode" member of the parameters as text; empty when absent or not JSON.
std::string modeOf(std::string_view paramsJson);

// The caller's parameter JSON made compact for embedding, or the reason it cannot be.
struct AdjustedParams {
    std::string json;
    std::string error;
    bool ok() const { return error.empty(); }
};
AdjustedParams adjustParams(std::string_view paramsJson);

}  // namespace quillon
