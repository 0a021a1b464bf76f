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

// How a heard syllable stands beside the loudest heard: as loud as the reader's syllables, far
// quieter at the reader's pitch (their own quiet syllable, or a room's ring of one), or far
// quieter and pitched away (another voice).
enum class Prominence { Loud, Quiet, OtherVoice };

// Which heard syllable each reference syllable was read as, and the heard syllables the text
// does not hold, each counted at the reference syllable read nearest before it (or, before the
// first, the first one read).
struct SyllableAlignment {
    std::vector<std::optional<std::size_t>> heardOf;  // per reference syllable; nullopt: lost
    std::vector<int> extrasAt;                        // per reference syllable
    std::vector<bool> extra;                          // per heard syllable: the text lacks it
};

// Aligns in order, at the least cost: a syllable read with the expected tone costs little, one
// with another tone more, a quiet one more than any loud one and another voice's more still, a
// lost syllable much unless the silence where it is lost had room for it, an extra syllable much.
// `heard` and `prominence` have one entry per heard syllable; `roomForLost` one per place between
// them (before the first, between each two, after the last): true when its silence is long enough
// for a syllable.
SyllableAlignment alignSyllables(const std::vector<ExpectedSyllable>& expected,
                                 const std::vector<ToneJudgement>& heard,
                                 const std::vector<Prominence>& prominence,
                                 const std::vector<bool>& roomForLost);

}  // namespace soe
