#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <vector>

namespace soe {

inline constexpr std::size_t kCepstralCoefficients = 12;

// The spectral envelope of one frame as mel-frequency cepstral coefficients 1 to 12; the 0th,
// the frame's loudness, is left out, so that a quiet and a loud reading compare alike.
using Cepstrum = std::array<float, kCepstralCoefficients>;

// One cepstrum per `frameLength` samples (values in [-1, 1]), from aubio's mfcc over its phase
// vocoder, each of the window centred on its frame. The mel bands stop at 7 kHz, where the
// energy of speech at 16 kHz ends.
std::vector<Cepstrum> cepstralFrames(std::span<const float> samples, int sampleRate,
                                     std::size_t frameLength);

// Euclidean distance between two frames.
float cepstralDistance(const Cepstrum& a, const Cepstrum& b);

}  // namespace soe
