#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "audio_profile.h"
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
// same final after another initial, the same initial before another final, unrelated ones),
// each rendering put through the recording's channel first: a part fails only on evidence that
// a rival was said, a rival clearly nearer while the reading is near the syllables and the
// channel lets it be told; otherwise it passes, higher the clearer the expected syllable is the
// nearest. A reading on a clear channel far from all of these, or clearly nearest to an
// unrelated one, or failed in both parts, is misread. nullopt when espeak-ng cannot speak.
std::optional<SyllableIdentity> identifySyllable(std::span<const MelSpectrum> heard,
                                                 const Reading& expected, int sampleRate,
                                                 std::size_t frameLength,
                                                 const HeardChannel& channel);

// Every syllable identifySyllable may compare a reading of `expected` with.
std::vector<Reading> comparedSyllables(const Reading& expected);

}  // namespace soe
