#pragma once

#include <nlohmann/json_fwd.hpp>

#include "audio_profile.h"
#include "engine_model.h"
#include "reference_text.h"
#include "score_pins.h"

namespace soe {

// The engine's evaluation of one utterance. Chinese: the syllables heard in the audio are
// aligned to the reference; a reference syllable left without one is a deleted character, the
// others score their tone by the pitch heard, their initial and final by which syllable their
// sound is nearest to (a syllable near none is misread: neither part recognised, low scores), less
// for an extra syllable beside them. Other languages: the reference spread
// evenly over the voiced span, a slot mostly silent being a deleted word. Pinned characters
// take their pinned scores. Gives the result object with its characters, phonemes, tones,
// times, fluency and audio information.
nlohmann::json scoreUtterance(const ReferenceText& reference, const AudioProfile& audio,
                              const EngineModel& model, const ScorePins& pins);

// Starts rendering the syllables that scoring a reading of `reference` at `sampleRate` compares
// it with, while the audio is still being recorded.
void prepareReference(const ReferenceText& reference, const EngineModel& model, int sampleRate);

}  // namespace soe
