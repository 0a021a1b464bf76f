#pragma once

#include <cstddef>
#include <limits>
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
    double distance = 0.0;     // from the expected syllable, over the whole of it
};

// The score of a part that passed, 60 to 100: higher the more clearly the expected syllable leads
// the rival (`lead` from -1, the expected clearly nearer, to 1, the rival clearly nearer), drawn
// towards the pass mark the less the channel is trusted (`trust`, 0 to 1).
int passScore(double lead, double trust);

// Scores `identity` as a reading of no syllable near the expected one.
void markMisread(SyllableIdentity& identity);

// The mean frame distance between two cepstral sequences along their best time warping.
double warpedDistance(std::span<const Cepstrum> heard, std::span<const Cepstrum> spoken);

// How the speaker's vocal tract compares with each rendering voice's: per voice the factor its
// renderings are warped by (see warpedSpectra) before they are compared with the readings; a
// voice without one is not warped. Fitted to the expected syllables, a warp favours them over
// their rivals: a rival must be nearer in that warp to have been said, and a pass is graded in
// the warp fitted evenly to each syllable and its rivals, whichever of a pair is expected.
struct SpeakerWarp {
    std::vector<double> factors;      // by rendering voice, fitted to the expected syllables
    std::vector<double> evenFactors;  // by rendering voice, fitted to the nearest of each pair
};

// A syllable read and the reading it is expected to be.
struct ReadSyllable {
    std::span<const MelSpectrum> heard;
    Reading expected;
};

// The warps of each rendering voice that bring its renderings of the expected syllables, and of
// those or the syllables learners confuse them with, nearest to the readings, over the first of
// `read`: the speaker's, for all their syllables.
SpeakerWarp fitSpeakerWarp(const std::vector<ReadSyllable>& read, int sampleRate,
                           std::size_t frameLength, const HeardChannel& channel);

// Compares the reading's frames with espeak-ng's expected syllable and with its rivals (the
// same final after another initial, the same initial before another final, unrelated ones),
// each rendering put through the recording's channel first: a part fails only on evidence that
// a rival was said, a rival clearly nearer while the reading is near the syllables and the
// channel lets it be told (the other nasal, also not clearly farther in the lower formants);
// otherwise it passes, higher the clearer the expected syllable is the nearest. A reading clearly
// nearest to an unrelated one, or failed in both parts, is misread. nullopt when espeak-ng cannot
// speak.
std::optional<SyllableIdentity> identifySyllable(std::span<const MelSpectrum> heard,
                                                 const Reading& expected, int sampleRate,
                                                 std::size_t frameLength,
                                                 const HeardChannel& channel,
                                                 const SpeakerWarp& warp);

// The distance of the reading played backwards from `reading`, over the whole syllable.
double backwardsDistance(std::span<const MelSpectrum> heard, const Reading& reading, int sampleRate,
                         std::size_t frameLength, const HeardChannel& channel,
                         const SpeakerWarp& warp);

// The distance of the reading from `characters` as they are read in Cantonese, over the whole
// syllable; infinite when espeak-ng cannot speak them.
double cantoneseDistance(std::span<const MelSpectrum> heard, const std::string& characters,
                         int sampleRate, std::size_t frameLength, const HeardChannel& channel,
                         const SpeakerWarp& warp);

// A syllable of a text: its distance from the expected syllable, the distance of it played
// backwards from the syllable at its place in the text read backwards, its distance from its
// character read in Cantonese, whether it was misread, and the frames it was heard in.
struct TextDistances {
    double forwards = 0.0;
    double backwards = 0.0;
    double cantonese = std::numeric_limits<double>::infinity();
    bool misread = false;
    std::size_t frames = 0;
};

// Whether the readings of a text were none of it: speech played backwards, nearer the text read
// backwards, or its characters read in Cantonese, clearly nearer their Cantonese readings than
// their own, whatever the channel; or, on a clear channel, a reading far from its syllables as
// a whole (another language, a hum), farther for a text of one syllable; a text of several only
// with one of them misread, and at a smaller distance with half of them misread (the same
// characters read in another Chinese language). One syllable far from its own says nothing of
// the others.
// Nor does anything where `otherSpeech` was heard: what was taken for the reading may have been
// another voice.
bool farFromText(const std::vector<TextDistances>& syllables, const HeardChannel& channel,
                 bool otherSpeech);

// Every syllable identifySyllable may compare a reading of `expected` with.
std::vector<Reading> comparedSyllables(const Reading& expected);

}  // namespace soe
