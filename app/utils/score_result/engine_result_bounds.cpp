/*
 * Guards engine scores and times: accepted and absent values pass through unchanged, others throw
 * with the key and the value in the message.
 */
#include "utils/score_result/engine_result_bounds.h"

#include <cmath>
#include <stdexcept>
#include <string>

namespace EngineResultBounds {

std::optional<double> checkedScore(std::optional<double> score, std::string_view key) {
    // Both ends are allowed: 0 and 100 pass, 100.5 throws.
    if (score && !(std::isfinite(*score) && *score >= 0 && *score <= kMaxScore)) {
        throw std::invalid_argument("engine score \"" + std::string(key) + "\" out of 0.." +
                                    std::to_string(int(kMaxScore)) + ": " + std::to_string(*score));
    }
    return score;
}

std::optional<int64_t> checkedTime(std::optional<int64_t> ms, std::string_view key) {
    // The limit works out to 86400000 ms, which itself still passes.
    if (ms && (*ms < 0 || *ms > kMaxTimeMs)) {
        throw std::invalid_argument("engine time \"" + std::string(key) + "\" out of 0.." +
                                    std::to_string(kMaxTimeMs) + " ms: " + std::to_string(*ms));
    }
    return ms;
}

}  // namespace EngineResultBounds
