#pragma once

#include <nlohmann/json_fwd.hpp>

#include "audio_profile.h"
#include "engine_model.h"
#include "reference_text.h"
#include "score_pins.h"

namespace soe {

// The engine's evaluation of one utterance: the reference spread evenly over the voiced span
// of the audio, one slot per syllable; a slot that is mostly silence is a deleted character,
// the others score by how much of the slot is voiced and how loud it is. Pinned characters
// take their pinned scores. Gives the result object with its characters, phonemes, tones,
// times, fluency and audio information.
nlohmann::json scoreUtterance(const ReferenceText& reference, const AudioProfile& audio,
                              const EngineModel& model, const ScorePins& pins);

}  // namespace soe
