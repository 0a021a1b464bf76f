#include "audio_profile.h"

#include "pitch_track.h"

#include <algorithm>
#include <cmath>

namespace soe {

namespace {

constexpr double kSilentDbfs = -96.0;
constexpr int kVoiceWindowMs = 40;

double levelOfEnergy(double meanSquare) {
    if (meanSquare <= 0.0) {
        return kSilentDbfs;
    }
    return std::max(kSilentDbfs, 10.0 * std::log10(meanSquare / (32768.0 * 32768.0)));
}

double energyOfLevel(double dbfs) {
    return std::pow(10.0, dbfs / 10.0);
}

// The energy mean level of the frames within `window` frames centred on each.
std::vector<double> windowedLevels(const std::vector<double>& frameDbfs, std::size_t window) {
    std::vector<double> energy(frameDbfs.size() + 1, 0.0);
    for (std::size_t i = 0; i < frameDbfs.size(); ++i) {
        energy[i + 1] = energy[i] + energyOfLevel(frameDbfs[i]);
    }
    std::vector<double> levels(frameDbfs.size());
    for (std::size_t i = 0; i < frameDbfs.size(); ++i) {
        const std::size_t from = i >= window / 2 ? i - window / 2 : 0;
        const std::size_t to = std::min(frameDbfs.size(), from + window);
        const double mean = (energy[to] - energy[from]) / static_cast<double>(to - from);
        levels[i] = mean > 0.0 ? std::max(kSilentDbfs, 10.0 * std::log10(mean)) : kSilentDbfs;
    }
    return levels;
}

}  // namespace

std::vector<int16_t> samplesFromPcm(std::string_view bytes) {
    std::vector<int16_t> samples(bytes.size() / 2);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const auto low = static_cast<uint16_t>(static_cast<unsigned char>(bytes[2 * i]));
        const auto high = static_cast<uint16_t>(static_cast<unsigned char>(bytes[2 * i + 1]));
        samples[i] = static_cast<int16_t>(static_cast<uint16_t>(low | (high << 8)));
    }
    return samples;
}

double AudioProfile::meanLevel(std::size_t first, std::size_t last, double floorDbfs,
                               double fallback) const {
    double energy = 0.0;
    std::size_t count = 0;
    for (std::size_t i = first; i < last && i < frameDbfs.size(); ++i) {
        if (frameDbfs[i] > floorDbfs) {
            energy += energyOfLevel(frameDbfs[i]);
            ++count;
        }
    }
    return count == 0 ? fallback : 10.0 * std::log10(energy / static_cast<double>(count));
}

double AudioProfile::noiseLevel() const {
    if (frameDbfs.empty()) {
        return kSilentDbfs;
    }
    std::vector<double> sorted = frameDbfs;
    std::sort(sorted.begin(), sorted.end());
    const std::size_t count = std::max<std::size_t>(1, sorted.size() / 10);
    double energy = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        energy += energyOfLevel(sorted[i]);
    }
    return std::max(kSilentDbfs, 10.0 * std::log10(energy / static_cast<double>(count)));
}

AudioProfile profileAudio(std::span<const int16_t> samples, int sampleRate, int frameMs) {
    AudioProfile profile;
    profile.sampleRate = sampleRate > 0 ? sampleRate : 16000;
    profile.frameMs = frameMs > 0 ? frameMs : 10;
    profile.durationMs =
        static_cast<int64_t>(samples.size()) * 1000 / static_cast<int64_t>(profile.sampleRate);
    // In 64 bits: a rate near the int limit times the frame length overflows an int.
    const std::size_t frameLength = static_cast<std::size_t>(
        std::max<int64_t>(1, static_cast<int64_t>(profile.sampleRate) * profile.frameMs / 1000));
    std::size_t clipped = 0;
    for (std::size_t start = 0; start < samples.size(); start += frameLength) {
        const std::size_t end = std::min(samples.size(), start + frameLength);
        double sumSquares = 0.0;
        for (std::size_t i = start; i < end; ++i) {
            const double value = samples[i];
            sumSquares += value * value;
            if (samples[i] == INT16_MAX || samples[i] == INT16_MIN) {
                ++clipped;
            }
        }
        profile.frameDbfs.push_back(levelOfEnergy(sumSquares / static_cast<double>(end - start)));
    }
    profile.voiceDbfs = windowedLevels(
        profile.frameDbfs, static_cast<std::size_t>(std::max(1, kVoiceWindowMs / profile.frameMs)));
    std::vector<float> scaled(samples.size());
    std::transform(samples.begin(), samples.end(), scaled.begin(),
                   [](int16_t sample) { return static_cast<float>(sample) / 32768.0F; });
    PitchTrack pitch = trackPitch(scaled, profile.sampleRate, frameLength);
    profile.framePitchHz = std::move(pitch.hz);
    profile.framePeriodicity = std::move(pitch.periodicity);
    profile.frameCepstra = cepstralFrames(scaled, profile.sampleRate, frameLength);
    profile.clippedShare =
        samples.empty() ? 0.0 : static_cast<double>(clipped) / static_cast<double>(samples.size());
    return profile;
}

}  // namespace soe
