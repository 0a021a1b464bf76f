#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "entity/ai_paper.h"
#include "entity/dye_word_pin.h"
#include "generated/json/base/json_value.h"
#include "utils/score_result/ai_paper_phoneme_sub_class.h"

// The sums of one statistics pass over a paper's marks. Each pass fills its own, so a pass on
// the worker and one on the main thread never mix.
struct PhonemeStatistics {
    // Slots: 0 initials, 1 finals, 2 tones, 3 volume, 4 speed, 5 fluency.
    std::array<double, 6> syntheticScores{};
    std::array<int64_t, 6> syntheticCounts{};
    std::array<double, 6> syntheticAvgScores{};
    // The twelve articulation groups of PhonemeUtils::getPhMap.
    std::array<double, 12> phonemeScores{};
    std::array<int64_t, 12> phonemeCounts{};
    // Slots: 0 to 3 the four tones, 4 the neutral tone.
    std::array<double, 5> toneScores{};
    std::array<int64_t, 5> toneCounts{};
};

// What a statistics call is given.
struct SpecialScoreRequest {
    AiPaper aiPaper;
    DyeWordPinList dyeList;
    // True: every part counts and the groups list no marks; false: the parts of
    // "result_phoneme_sub" count and the groups list the weak marks of parts 0 and 1.
    bool needAllSub = false;
    // A number, a text or null (the coefficient 3).
    JsonValue completeCoefficient;
};

// What a statistics call gives, in the order of its map form.
struct SpecialScoreResult {
    std::array<double, 6> syntheticAvgScores{};
    std::vector<AiPaperPhonemeSubClass> aiPaperPhonemeSubBySM;
    std::vector<AiPaperPhonemeSubClass> aiPaperPhonemeSubByYM;
    std::vector<AiPaperPhonemeSubClass> aiPaperPhonemeSubByTone;
    double tone0Score = 0;
    double erRhymeScore = 0;
    double completeness = 0;

    // {"syntheticAvgScores", "aiPaperPhonemeSubBySM", "aiPaperPhonemeSubByYM",
    // "aiPaperPhonemeSubByTone", "tone0Score", "erRhymeScore", "completeness"}.
    nlohmann::ordered_json toJson() const;
};
