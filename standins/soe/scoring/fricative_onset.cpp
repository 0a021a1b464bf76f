#include "fricative_onset.h"

#include <algorithm>
#include <cmath>

#include "frication_shape.h"

namespace soe {

namespace {

// The vowel starts where its band comes within this of its loudest.
constexpr double kVowelRiseBelowPeak = 0.1;  // 10 dB
// h's noise takes the vowel's second and third formants; f's lies mostly above. Under them the
// vowel's own rise, which both share, would outweigh the difference.
constexpr double kOnsetFromHz = 1500.0;
constexpr double kOnsetToHz = 3000.0;
// The frames before the vowel that are averaged: about as long as h's noise runs into it.
constexpr std::size_t kFramesBeforeVowel = 6;
constexpr double kOnsetEnergyFloor = 1e-10;

}  // namespace

std::optional<FricativeOnset> fricativeOnset(std::span<const MelSpectrum> frames,
                                             const ChannelShape& shape, double gain, int sampleRate,
                                             const MelSpectrum& lineNoise) {
    const std::size_t onset =
        vowelOnset(frames, shape, gain, sampleRate, lineNoise, kVowelRiseBelowPeak);
    if (onset == 0) {
        return std::nullopt;
    }
    const std::array<double, kMelBands> edges = melBandEdges(sampleRate);
    const std::size_t bands = std::min(shape.bands, kMelBands);
    const auto energy = [&](const MelSpectrum& frame, std::size_t band) {
        return gain * frame[band] + shape.noise[band];
    };
    const std::size_t first = onset - std::min(onset, kFramesBeforeVowel);
    FricativeOnset levels;
    for (std::size_t b = 0; b < bands; ++b) {
        if (edges[b] <= kOnsetFromHz || edges[b] > kOnsetToHz) {
            continue;
        }
        double sum = 0.0;
        for (std::size_t f = first; f < onset; ++f) {
            sum += energy(frames[f], b);
        }
        const double mean = sum / static_cast<double>(onset - first);
        levels.push_back(std::log(std::max(kOnsetEnergyFloor, mean) /
                                  std::max<double>(kOnsetEnergyFloor, lineNoise[b])));
    }
    return levels;
}

double fricativeOnsetDistance(const std::optional<FricativeOnset>& heard,
                              const std::optional<FricativeOnset>& spoken) {
    return heard && spoken ? levelOverNoiseDistance(*heard, *spoken) : 0.0;
}

}  // namespace soe
