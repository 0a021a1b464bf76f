#pragma once

#include <array>

#include "pitch_contour.h"

namespace soe {

inline constexpr int kToneCount = 5;  // the neutral tone 0 and the tones 1 to 4

struct ToneJudgement {
    std::array<double, kToneCount> likelihood{};  // by tone digit; together 1
    int heard = 0;
};

// Which tone a syllable's pitch contour sounds like. The contour, without its onset, which the
// initial bends, is measured in the speaker's range and fitted against the shape and height of
// each tone: level high (1), rising from the middle (2), low and dipping or low and falling, as
// the third tone sounds alone and before another syllable (3), falling from the top (4), and
// short (neutral). Without a known range the shapes alone decide.
ToneJudgement classifyTone(const SyllableContour& contour, const SpeakerRange& range);

}  // namespace soe
