#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "cepstral_frames.h"
#include "engine_model.h"

namespace soe {

// A syllable as espeak-ng's Mandarin voice speaks it, once in a man's voice and once in a
// woman's (the spectra of a voice differ with the length of its vocal tract): per voice the
// cepstral frames of `frameLength` samples at `sampleRate`, the silence around it left out.
using SpokenSyllable = std::vector<std::vector<Cepstrum>>;

// Renderings are kept for the life of the process: a syllable is rendered once. espeak-ng holds
// one global state, so its calls take turns. nullptr when espeak-ng cannot speak (its data
// missing).
std::shared_ptr<const SpokenSyllable> spokenSyllable(const Reading& reading, int sampleRate,
                                                     std::size_t frameLength);

}  // namespace soe
