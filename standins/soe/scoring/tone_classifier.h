#pragma once

#include <array>
#include <optional>
#include <vector>

#include "pitch_contour.h"

namespace soe {

inline constexpr int kToneCount = 5;  // the neutral tone 0 and the tones 1 to 4

struct ToneJudgement {
    std::array<double, kToneCount> likelihood{};  // by tone digit; together 1
    int heard = 0;
};

// Which tone a syllable's pitch contour sounds like. The contour, without its onset, which the
// initial bends, and, when as rough as a fluttering voice's, smoothed to the parabola nearest it,
// is measured in the speaker's range: its deepest descent, how it moves over its second half, and
// how high it starts and ends. Each tone expects its own: level and high (1),
// rising over the second half (2), descending low (3, rising again alone, staying low before
// another syllable), falling from the top (4), and short at the height the tone heard before it
// (`toneBefore`, in the same word, when known) leaves it at (neutral). Without a known range the
// heights do not count; a descent within a level voice's wobble is none.
ToneJudgement classifyTone(const SyllableContour& contour, const SpeakerRange& range,
                           std::optional<int> toneBefore);

// How a syllable in each tone follows the syllable before it, as the rendering voices speak the
// two: by tone digit, one step per voice.
using ToneStepTemplates = std::array<std::vector<ToneStep>, kToneCount>;

// Which tone a syllable sounds like by how it follows the one before it in its word: the tone
// whose renderings step most alike, in pitch and in length. The evidence counts by `trust`
// (0 to 1), how well the channel lets pitch and length be measured; the `expected` tone is
// heard where the evidence leaves it nearly as likely as another. The lengths count only
// `byLength`. nullopt when a tone has no rendering.
std::optional<ToneJudgement> classifyToneStep(const ToneStep& heard,
                                              const ToneStepTemplates& templates, int expected,
                                              double trust, bool byLength);

}  // namespace soe
