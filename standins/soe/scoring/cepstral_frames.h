#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <vector>

namespace soe {

inline constexpr std::size_t kMelBands = 40;
inline constexpr std::size_t kCepstralCoefficients = 12;

// The energy of one frame in mel bands from 100 Hz to 7 kHz (or the Nyquist rate below it).
// Kept as energies, not as cepstra, so that a channel's noise and band limit can be put onto
// another recording before the two are compared.
using MelSpectrum = std::array<float, kMelBands>;

// The spectral envelope of one frame as mel-frequency cepstral coefficients 1 to 12; the 0th,
// the frame's loudness, is left out, so that a quiet and a loud reading compare alike.
using Cepstrum = std::array<float, kCepstralCoefficients>;

// One mel spectrum per `frameLength` samples (values in [-1, 1]), through aubio's phase vocoder
// and filterbank, each of the window centred on its frame.
std::vector<MelSpectrum> melFrames(std::span<const float> samples, int sampleRate,
                                   std::size_t frameLength);

// The upper edge of each mel band at `sampleRate`, in Hz.
std::array<double, kMelBands> melBandEdges(int sampleRate);

// `frames` as a voice whose vocal tract is `factor` times shorter would give them: every band
// takes the energy found at its frequency divided by `factor`. A higher voice's formants, or a
// recording shifted in pitch, lie higher by such a factor.
std::vector<MelSpectrum> warpedSpectra(std::span<const MelSpectrum> frames, double factor,
                                       int sampleRate);

// How a recording's channel changed its sound: the bands it carries and the noise it adds. A
// rendering put through it sounds as if it had been recorded there.
struct ChannelShape {
    std::size_t bands = kMelBands;  // the bands from the lowest that carry speech
    MelSpectrum noise{};            // energy the channel adds to every frame
};

// The cepstra of `frames` over the first `shape.bands` bands, after scaling them by `gain` and
// adding the channel's noise, each coefficient normalised to mean 0 and variance 1 over the
// frames: the same words through another channel or in another level compare alike.
std::vector<Cepstrum> channelCepstra(std::span<const MelSpectrum> frames, const ChannelShape& shape,
                                     double gain);

// How much the spectral envelope of `frames` moves over them, over the first `bands` bands: the
// mean deviation of its cepstral coefficients. A syllable moves from its initial through its
// vowel; a hum or a held tone stays put.
double spectralSpread(std::span<const MelSpectrum> frames, std::size_t bands);

// Euclidean distance between two frames.
float cepstralDistance(const Cepstrum& a, const Cepstrum& b);

}  // namespace soe
