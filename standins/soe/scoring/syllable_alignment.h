#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "tone_classifier.h"

namespace soe {

// A reference syllable as the alignment sees it: the tone it should be heard with, when known,
// and its toneless letters.
struct ExpectedSyllable {
    std::optional<int> tone;
    std::string pinyin;
};

// Which heard syllable each reference syllable was read as, and the heard syllables the text
// does not hold, each counted at the reference syllable read nearest before it (or, before the
// first, the first one read).
struct SyllableAlignment {
    std::vector<std::optional<std::size_t>> heardOf;  // per reference syllable; nullopt: lost
    std::vector<int> extrasAt;                        // per reference syllable
    std::vector<bool> extra;                          // per heard syllable: the text lacks it
};

// Aligns in order, at the least cost: a syllable read with the expected tone costs little, one
// with another tone more, one `faint` (another voice's) more than any other, a lost
// syllable much unless the silence where it is lost had room for it, an extra syllable much.
// `heard` and `faint` have one entry per heard syllable; `roomForLost` one per place between them
// (before the first, between each two, after the last): true when its silence is long enough for a
// syllable.
SyllableAlignment alignSyllables(const std::vector<ExpectedSyllable>& expected,
                                 const std::vector<ToneJudgement>& heard,
                                 const std::vector<bool>& faint,
                                 const std::vector<bool>& roomForLost);

}  // namespace soe
