#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "cepstral_frames.h"

namespace soe {

// 16-bit little-endian PCM bytes as samples; a trailing odd byte is ignored.
std::vector<int16_t> samplesFromPcm(std::string_view bytes);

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

    // The spectral envelope of each frame.
    std::vector<Cepstrum> frameCepstra;

    // Energy mean level of frames [first, last) that are above `floorDbfs`; `fallback` if none.
    double meanLevel(std::size_t first, std::size_t last, double floorDbfs, double fallback) const;
    // Mean level of the quietest tenth of the frames (the noise floor).
    double noiseLevel() const;
};

AudioProfile profileAudio(std::span<const int16_t> samples, int sampleRate, int frameMs);

}  // namespace soe
