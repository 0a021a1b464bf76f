#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>

#include "cepstral_frames.h"
#include "engine_model.h"

namespace soe {

// Which syllable a reading sounded like, against the one expected.
struct SyllableIdentity {
    int initialScore = 0;
    int finalScore = 0;
    std::string heardInitial;  // the initial it sounded like; empty when it matched none
    std::string heardFinal;    // likewise the final
    bool misread = false;      // it matched no syllable near the expected one
};

// The mean frame distance between two cepstral sequences along their best time warping.
double warpedDistance(std::span<const Cepstrum> heard, std::span<const Cepstrum> spoken);

// Compares the reading's frames with espeak-ng's expected syllable and with its rivals (the
// same final after another initial, the same initial before another final, unrelated ones):
// a part scores high when the expected syllable is nearer than the rivals that differ in that
// part, low when one of them is nearer. A reading far from all of these, or nearest to an
// unrelated one, or wrong in both parts, is misread. nullopt when espeak-ng cannot speak.
std::optional<SyllableIdentity> identifySyllable(std::span<const Cepstrum> heard,
                                                 const Reading& expected, int sampleRate,
                                                 std::size_t frameLength);

}  // namespace soe
