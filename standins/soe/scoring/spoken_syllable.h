#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cepstral_frames.h"
#include "engine_model.h"

namespace soe {

// A syllable as espeak-ng's Mandarin voice speaks it, once in a man's voice and once in a
// woman's (the spectra of a voice differ with the length of its vocal tract): per voice the
// mel spectra of frames of `frameLength` samples at `sampleRate`, the silence around it left out.
using SpokenSyllable = std::vector<std::vector<MelSpectrum>>;

// Renderings are kept for the life of the process: a syllable is rendered once, in voices that
// carry nothing from one utterance into the next, so that what was spoken before does not
// change it. nullptr when espeak-ng cannot speak (its data missing).
std::shared_ptr<const SpokenSyllable> spokenSyllable(const Reading& reading, int sampleRate,
                                                     std::size_t frameLength);

// A character as espeak-ng's Cantonese voice speaks it, in the same two voices: what the text
// sounds like read in another Chinese language. Kept as spokenSyllable's are.
std::shared_ptr<const SpokenSyllable> spokenInCantonese(const std::string& characters,
                                                        int sampleRate, std::size_t frameLength);

// A rendering made afresh, not kept.
std::shared_ptr<const SpokenSyllable> renderSpokenSyllable(const Reading& reading, int sampleRate,
                                                           std::size_t frameLength);

// Renders `readings`, and `characters` in Cantonese, on a worker thread of the renderings' own,
// so that the evaluations that compare with them find them rendered.
void prefetchSpokenSyllables(std::vector<Reading> readings, std::vector<std::string> characters,
                             int sampleRate, std::size_t frameLength);

// `text`, in the voice's numbered pinyin ("peng2 you5"), as each rendering voice speaks it at
// `sampleRate`, in [-1, 1], the silence around it kept; empty when espeak-ng cannot speak.
std::vector<std::vector<float>> speakText(const std::string& text, int sampleRate);

// Runs `job` on the renderings' worker thread, after the jobs queued before it.
void renderInBackground(std::function<void()> job);

}  // namespace soe
