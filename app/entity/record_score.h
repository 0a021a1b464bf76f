#pragma once

#include <nlohmann/json.hpp>

// Whether a record read from `json` has no score: no "score" key, or null under it.
inline bool recordScoreAbsent(const nlohmann::ordered_json& json) {
    const auto score = json.find("score");
    return score == json.end() || score->is_null();
}
