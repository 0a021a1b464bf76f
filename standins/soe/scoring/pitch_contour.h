#pragma once

#include <vector>

#include "audio_profile.h"
#include "syllable_segmenter.h"

namespace soe {

// The speaker's pitch range over an utterance, in semitones. A single syllable shows no range
// of the speaker: `span` is then 0.
struct SpeakerRange {
    double low = 0.0;
    double span = 0.0;

    bool known() const { return span > 0.0; }
};

// The pitch of one syllable's nucleus, in semitones, frame by frame, with the nucleus's length
// against the longer of the syllables heard next to it (at most 1; 1 for a syllable alone).
struct SyllableContour {
    std::vector<double> semitones;
    double relativeLength = 1.0;
};

struct UtterancePitch {
    std::vector<SyllableContour> syllables;  // one per heard syllable
    SpeakerRange range;
};

// The contours of the heard syllables with the detector's octave slips and single-frame
// outliers smoothed away, and the speaker's range over all of them.
UtterancePitch utterancePitch(const AudioProfile& audio, const std::vector<HeardSyllable>& heard);

}  // namespace soe
