#include "frication_shape.h"

#include <algorithm>
#include <cmath>

namespace soe {

namespace {

// The vowel carries its energy below this; a fricative's noise lies above it.
constexpr double kVowelBandHz = 900.0;
constexpr double kFricationFromHz = 1500.0;
// Where the vowel starts, to tell the frication before it: within this of its loudest.
constexpr double kVowelOnsetBelowPeak = 0.03;  // about 15 dB
constexpr std::size_t kLeastFricationBands = 4;
// A reading with a fricative from a syllable without one: as far as s from f.
constexpr double kOneSidedFrication = 1.5;
constexpr double kEnergyFloorOfBand = 1e-10;
// A band this far (in log energy, about 13 dB) under the frication's loudest says only that the
// line or the noise left nothing there.
constexpr double kShapeRange = 3.0;
// Fricatives' noise lies above this; under it the vowel's first formant and the hum of a line.
constexpr double kOverNoiseFromHz = 1000.0;
// Fewer frames under the noise than this hold too little of an initial to average.
constexpr std::size_t kLeastFramesUnderNoise = 6;

// The root mean square of the difference of two shapes of the same size.
double rmsDifference(const std::vector<double>& a, const std::vector<double>& b) {
    double sum = 0.0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        sum += (a[i] - b[i]) * (a[i] - b[i]);
    }
    return std::sqrt(sum / static_cast<double>(a.size()));
}

}  // namespace

std::size_t vowelOnset(std::span<const MelSpectrum> frames, const ChannelShape& shape, double gain,
                       int sampleRate, const MelSpectrum& noise, double belowPeak) {
    const std::array<double, kMelBands> edges = melBandEdges(sampleRate);
    const std::size_t bands = std::min(shape.bands, kMelBands);
    std::vector<double> vowel(frames.size(), 0.0);
    for (std::size_t f = 0; f < frames.size(); ++f) {
        for (std::size_t b = 0; b < bands && edges[b] <= kVowelBandHz; ++b) {
            vowel[f] += std::max(0.0, gain * frames[f][b] + shape.noise[b] - noise[b]);
        }
    }
    const auto loudest = std::max_element(vowel.begin(), vowel.end());
    if (loudest == vowel.end()) {
        return 0;
    }
    const double peak = *loudest;
    return static_cast<std::size_t>(
        std::find_if(vowel.begin(), vowel.end(),
                     [peak, belowPeak](double level) { return level >= belowPeak * peak; }) -
        vowel.begin());
}

std::optional<FricationShape> fricationShape(std::span<const MelSpectrum> frames,
                                             const ChannelShape& shape, double gain, int sampleRate,
                                             const MelSpectrum& heardNoise) {
    const std::array<double, kMelBands> edges = melBandEdges(sampleRate);
    const std::size_t bands = std::clamp<std::size_t>(shape.bands, 2, kMelBands);
    const auto fromBand = static_cast<std::size_t>(
        std::find_if(edges.begin(), edges.end(), [](double hz) { return hz > kFricationFromHz; }) -
        edges.begin());
    if (frames.empty() || fromBand + kLeastFricationBands > bands) {
        return std::nullopt;
    }
    const std::size_t onset =
        vowelOnset(frames, shape, gain, sampleRate, heardNoise, kVowelOnsetBelowPeak);
    if (onset == 0) {
        return std::nullopt;
    }
    FricationShape logs(bands - fromBand, 0.0);
    for (std::size_t b = fromBand; b < bands; ++b) {
        double sum = 0.0;
        for (std::size_t f = 0; f < onset; ++f) {
            sum += gain * frames[f][b] + shape.noise[b];
        }
        logs[b - fromBand] =
            std::log(std::max(kEnergyFloorOfBand, sum / static_cast<double>(onset)));
    }
    const double floor = *std::max_element(logs.begin(), logs.end()) - kShapeRange;
    for (double& value : logs) {
        value = std::max(value, floor);
    }
    double mean = 0.0;
    for (const double value : logs) {
        mean += value / static_cast<double>(logs.size());
    }
    for (double& value : logs) {
        value -= mean;
    }
    return logs;
}

LevelOverNoise levelOverNoise(std::span<const MelSpectrum> frames, const ChannelShape& shape,
                              double gain, std::size_t lead, int sampleRate,
                              const MelSpectrum& lineNoise) {
    if (lead < kLeastFramesUnderNoise || lead > frames.size()) {
        return {};
    }
    const std::array<double, kMelBands> edges = melBandEdges(sampleRate);
    const std::size_t bands = std::min(shape.bands, kMelBands);
    LevelOverNoise levels;
    for (std::size_t b = 0; b < bands; ++b) {
        if (edges[b] < kOverNoiseFromHz) {
            continue;
        }
        double sum = 0.0;
        for (std::size_t f = 0; f < lead; ++f) {
            sum += gain * frames[f][b] + shape.noise[b];
        }
        levels.push_back(std::log(std::max(kEnergyFloorOfBand, sum / static_cast<double>(lead)) /
                                  std::max<double>(kEnergyFloorOfBand, lineNoise[b])));
    }
    return levels;
}

double levelOverNoiseDistance(const LevelOverNoise& heard, const LevelOverNoise& spoken) {
    return heard.empty() || heard.size() != spoken.size() ? 0.0 : rmsDifference(heard, spoken);
}

double fricationDistance(const std::optional<FricationShape>& heard,
                         const std::optional<FricationShape>& spoken) {
    if (!heard) {
        return 0.0;
    }
    if (!spoken || spoken->size() != heard->size()) {
        return kOneSidedFrication;
    }
    return rmsDifference(*heard, *spoken);
}

}  // namespace soe
