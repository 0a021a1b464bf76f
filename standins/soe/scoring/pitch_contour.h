#pragma once

#include <optional>
#include <vector>

#include "audio_profile.h"
#include "syllable_segmenter.h"

namespace soe {

// The speaker's pitch range over an utterance, in semitones. A single syllable shows no range
// of the speaker: `span` is then 0.
struct SpeakerRange {
    double low = 0.0;
    double span = 0.0;
    // How far, in semitones, the speaker's pitch wanders by itself (an old voice's flutter): a
    // dip or a rise of a contour within it says nothing of the tone.
    double wobble = 0.0;
    // How far, in semitones, the noise of the line bends a level pitch down and back: a third
    // tone dips deeper than that.
    double noiseBend = 0.0;

    bool known() const { return span > 0.0; }
};

// The pitch of one syllable's nucleus, in semitones, frame by frame, with the nucleus's length
// in frames and against the longer of the syllables heard next to it that are not far quieter
// than it (at most 1; 1 for a syllable alone).
struct SyllableContour {
    std::vector<double> semitones;
    double relativeLength = 1.0;
    std::size_t frames = 0;
    std::vector<double> levelsDbfs;  // of each of the syllable's frames
    // Far quieter than the loudest syllable heard, yet more than a crumb of sound: the reader's
    // own quiet syllable, the ring of a room after one, or another voice.
    bool quiet = false;
    // Far quieter than the loudest syllable heard and pitched away from them: another voice in
    // the room.
    bool faint = false;
};

struct UtterancePitch {
    std::vector<SyllableContour> syllables;  // one per heard syllable
    SpeakerRange range;
};

// The contours of the heard syllables with the detector's octave slips and single-frame
// outliers smoothed away, and the speaker's range over all of them. `textSyllables`: how many
// syllables the text holds; where more are heard, the reader's are the loudest of them.
UtterancePitch utterancePitch(const AudioProfile& audio, const std::vector<HeardSyllable>& heard,
                              std::size_t textSyllables);

// How a syllable follows the one read just before it in its word: where its pitch starts and
// ends, in semitones above the end of the one before, and the log of its length against that
// one's. A neutral syllable is told by these, not by its own contour.
struct ToneStep {
    double start = 0.0;
    double end = 0.0;
    double length = 0.0;
    // The same, both counted near the louder syllable's loudest (unless measured, `length`): a
    // quiet syllable's weak vowel leaves its initial and breath near its own loudest, not near
    // the louder one's.
    double lengthAgainstLouder = length;
};

// nullopt when either syllable shows too little pitch.
std::optional<ToneStep> toneStep(const SyllableContour& before, const SyllableContour& syllable);

}  // namespace soe
