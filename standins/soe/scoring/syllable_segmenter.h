#pragma once

#include <cstddef>
#include <vector>

#include "audio_profile.h"
#include "frame_range.h"

namespace soe {

// One syllable heard in the audio: all of it, with its initial before the vowel (the noise of
// s, sh, x, h or the murmur of m, n, l), and its nucleus, the vowel's steady part, whose pitch
// carries the tone. An echo or reverb tail after it belongs to neither.
struct HeardSyllable {
    FrameRange frames;
    FrameRange nucleus;
};

// The syllables of an utterance in time order. Each voiced stretch louder than `silenceDbfs`
// (or than a floor under the loudest frame, in a recording too quiet for it) is a syllable
// unless a clear dip of the level inside it parts two; too short a stretch is a click, not a
// syllable. Audio without voice, silence or noise, has none.
std::vector<HeardSyllable> segmentSyllables(const AudioProfile& audio, double silenceDbfs);

// Parts heard syllables until there are `expected` of them, while one is long enough for two:
// a glide or zero initial (游泳, 医院) runs one vowel into the next without a dip deep enough to
// part them, and one syllable heard for two would leave one of them unread. A quick reading
// runs two syllables together in hardly more time than one: a syllable that dips deep between
// its halves holds two while a little longer than the others. The longest is parted first, at
// the lowest level in its middle.
void partRunTogetherSyllables(const AudioProfile& audio, std::vector<HeardSyllable>& heard,
                              std::size_t expected);

// Adds syllables heard without a pitch until there are `expected` of them: a neutral syllable
// after a fricative (东西, 喜欢) can be too short and breathy for a pitch, but is as loud as
// speech. The longest loud run outside the syllables heard is added first, while one is long
// enough for a syllable; none where no syllable with a pitch was heard.
void addUnpitchedSyllables(const AudioProfile& audio, std::vector<HeardSyllable>& heard,
                           std::size_t expected, double silenceDbfs);

}  // namespace soe
