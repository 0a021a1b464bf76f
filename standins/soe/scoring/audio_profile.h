#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "cepstral_frames.h"

namespace soe {

// 16-bit little-endian PCM bytes as samples; a trailing odd byte is ignored.
std::vector<int16_t> samplesFromPcm(std::string_view bytes);

// What the recording's channel is like, measured from the recording itself: its signal to
// noise ratio, the band it carries and how long its room rings.
struct HeardChannel {
    ChannelShape shape;          // its bands and its noise, to put renderings through
    double snrDb = 0.0;          // speech against the quietest frames
    double bandHz = 0.0;         // the highest frequency that carries speech
    double reverbSeconds = 0.0;  // the time a sound takes to die away by 60 dB
    // How periodic the noise is where the reader pauses, 0 to 1: voices around the reader
    // carry a pitch, the hiss of a line or a fan does not.
    double pauseVoicing = 0.0;
    // 0 to 1: how well the channel lets a syllable be told from its rivals; 1 for a clean
    // close recording, 0 for one that says nothing either way. The trust in its level, its
    // room and its band, and all three together.
    double noiseTrust = 1.0;
    double roomTrust = 1.0;
    double bandTrust = 1.0;
    double trust = 1.0;

    // Whether its pauses carry voices around the reader, however quiet the line.
    bool voicesAround() const;
};

// Levels and pitch of an utterance, frame by frame, on which the scoring works.
struct AudioProfile {
    int sampleRate = 16000;
    int frameMs = 10;
    int64_t durationMs = 0;
    std::vector<double> frameDbfs;  // level of each frame, dB below full scale
    // Level around each frame over a window that holds two periods of a low voice: a frame
    // shorter than one period swings with the glottal pulses it happens to hold.
    std::vector<double> voiceDbfs;
    std::vector<double> framePitchHz;      // fundamental frequency of each frame, 0 where unvoiced
    std::vector<double> framePeriodicity;  // how periodic each frame is, 0 to 1
    double clippedShare = 0.0;             // share of samples at full scale
    // How much the pitch wavers from frame to frame (the median bend of its log, see
    // pitchFlutter): an old voice's flutters, a steady one's glides.
    double pitchFlutter = 0.0;

    // Where a room rings, the voice's pitch in each frame as heard under the ring (0 where the
    // ring covers it whole); empty where the room does not ring. Its tones are read from it, its
    // voicing stays the tracker's: the ring is voiced sound too.
    std::vector<double> voicePitchUnderRingHz;

    // The spectral envelope of each frame.
    std::vector<MelSpectrum> frameMel;
    HeardChannel channel;

    // Energy mean level of frames [first, last) that are above `floorDbfs`; `fallback` if none.
    double meanLevel(std::size_t first, std::size_t last, double floorDbfs, double fallback) const;
    // Mean level of the quietest tenth of the frames (the noise floor).
    double noiseLevel() const;
    // The pitch of each frame that the tones are read from: the voice's under a ring, where the
    // room rings, the tracker's elsewhere.
    const std::vector<double>& tonePitchHz() const;
};

AudioProfile profileAudio(std::span<const int16_t> samples, int sampleRate, int frameMs);

}  // namespace soe
