/*
 * Writes a statistics result as JSON in a fixed key order, each group converted by its own
 * toJson().
 */
#include "utils/score_result/phoneme_statistics.h"

#include <nlohmann/json.hpp>

nlohmann::ordered_json SpecialScoreResult::toJson() const {
    // Starting from an explicit array makes a list without groups come out as [] instead of null.
    const auto groups = [](const std::vector<AiPaperPhonemeSubClass>& list) {
        nlohmann::ordered_json json = nlohmann::ordered_json::array();
        for (const AiPaperPhonemeSubClass& group : list) {
            json.push_back(group.toJson());
        }
        return json;
    };
    return {{"syntheticAvgScores", syntheticAvgScores},
            {"aiPaperPhonemeSubBySM", groups(aiPaperPhonemeSubBySM)},
            {"aiPaperPhonemeSubByYM", groups(aiPaperPhonemeSubByYM)},
            {"aiPaperPhonemeSubByTone", groups(aiPaperPhonemeSubByTone)},
            {"tone0Score", tone0Score},
            {"erRhymeScore", erRhymeScore},
            {"completeness", completeness}};
}
