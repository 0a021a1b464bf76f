#pragma once

#include <optional>
#include <vector>

#include "audio_profile.h"
#include "engine_model.h"
#include "syllable_alignment.h"
#include "syllable_segmenter.h"
#include "tone_classifier.h"

namespace soe {

// Where a reference syllable was read in the audio, if it was.
struct SyllablePlace {
    bool read = false;
    FrameRange frames;  // a lost syllable: its share of the time between its neighbours
    std::optional<ToneJudgement> heardTone;
    int extrasNear = 0;  // extra syllables heard right after it
    // Of them, those clearly quieter than the syllables read: another voice's, further away.
    int quietExtrasNear = 0;
};

// Places the reference in the audio. Chinese: the syllables heard are aligned to the reference
// by order, tone and the silences where syllables went missing. Other languages: the reference
// spread evenly over `voicedSpan`, a slot mostly silent being a word not read.
std::vector<SyllablePlace> placeSyllables(const std::vector<ExpectedSyllable>& expected,
                                          const AudioProfile& audio, const EngineModel& model,
                                          FrameRange voicedSpan);

}  // namespace soe
