#pragma once

#include <array>
#include <optional>

#include "pitch_contour.h"

namespace soe {

inline constexpr int kToneCount = 5;  // the neutral tone 0 and the tones 1 to 4

struct ToneJudgement {
    std::array<double, kToneCount> likelihood{};  // by tone digit; together 1
    int heard = 0;
};

// Which tone a syllable's pitch contour sounds like. The contour, without its onset, which the
// initial bends, is measured in the speaker's range: its deepest descent, how it moves over its
// second half, and how high it starts and ends. Each tone expects its own: level and high (1),
// rising over the second half (2), descending low (3, rising again alone, staying low before
// another syllable), falling from the top (4), and short at the height the tone heard before it
// (`toneBefore`, in the same word, when known) leaves it at (neutral). Without a known range the
// heights do not count; a descent within a level voice's wobble is none.
ToneJudgement classifyTone(const SyllableContour& contour, const SpeakerRange& range,
                           std::optional<int> toneBefore);

}  // namespace soe
