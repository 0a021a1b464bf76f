#include "audio_profile.h"

#include "pitch_track.h"
#include "room_ring.h"
#include "voice_under_ring.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <future>

namespace soe {

namespace {

constexpr double kSilentDbfs = -96.0;
constexpr int kVoiceWindowMs = 40;
// The frames the noise is measured in: those from the quietest tenth to the quietest third.
// Babble and other noise that pauses leaves its quietest frames near silence; speech rarely
// fills more than two thirds of a recording. Speech is the frames within
// kSpeechFramesBelowLoudestDb of the loudest.
constexpr double kNoiseFrom = 0.1;
constexpr double kNoiseTo = 0.35;
constexpr double kNoiseBelowSpeechDb = 6.0;
constexpr double kSpeechFramesBelowLoudestDb = 30.0;
// A telephone, a codec or a resampler cuts the band off at a cliff: every band above the cut
// lies this far under the band below it. Speech itself falls off more gently, and noise fills
// the bands up again.
constexpr double kBandCliffDb = 35.0;
// The steepest fall of the level over kDecayMs tells how long the room rings: speech stops at
// once, its echo in a room dies away at the room's pace. Only a fall that starts this far
// above the noise counts, as the noise would end it early.
constexpr int kDecayMs = 50;
constexpr double kDecayAboveNoiseDb = 25.0;
// A hum's pitch lies under a voice's.
constexpr double kLowestVoiceHz = 70.0;
// Where the trust in each measure runs from none to full.
constexpr double kNoTrustSnrDb = 5.0;
constexpr double kFullTrustSnrDb = 20.0;
constexpr double kNoTrustBandHz = 3400.0;
constexpr double kFullTrustBandHz = 5500.0;
constexpr double kNoTrustReverbSeconds = 0.7;
constexpr double kFullTrustReverbSeconds = 0.3;
// Pauses more periodic than this carry voices around the reader; a quiet line's hold only the
// tails of the reader's own syllables.
constexpr double kVoicesAroundVoicing = 0.15;
// The flutter is measured where the voice is loud and held this many frames: a short or faint
// run's pitch is the detector's guess.
constexpr double kFlutterBelowLoudestDb = 25.0;
constexpr std::size_t kFlutterRunFrames = 5;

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

double ramp(double value, double none, double full) {
    return std::clamp((value - none) / (full - none), 0.0, 1.0);
}

// The frames sorted from quietest to loudest.
std::vector<std::size_t> framesByLevel(const std::vector<double>& frameDbfs) {
    std::vector<std::size_t> order(frameDbfs.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = i;
    }
    std::stable_sort(order.begin(), order.end(), [&frameDbfs](std::size_t a, std::size_t b) {
        return frameDbfs[a] < frameDbfs[b];
    });
    return order;
}

HeardChannel measureChannel(const AudioProfile& profile) {
    HeardChannel channel;
    const std::size_t count = std::min(profile.frameDbfs.size(), profile.frameMel.size());
    if (count == 0) {
        return channel;
    }
    const std::vector<std::size_t> order = framesByLevel(profile.frameDbfs);
    const double loudest = profile.frameDbfs[order.back()];
    std::array<double, kMelBands> speech{};
    double speechEnergy = 0.0;
    std::size_t speechFrames = 0;
    for (std::size_t i = 0; i < count; ++i) {
        if (profile.frameDbfs[i] > loudest - kSpeechFramesBelowLoudestDb) {
            for (std::size_t b = 0; b < kMelBands; ++b) {
                speech[b] += profile.frameMel[i][b];
            }
            speechEnergy += energyOfLevel(profile.frameDbfs[i]);
            ++speechFrames;
        }
    }
    const double speechDb =
        levelOfEnergy(speechEnergy / static_cast<double>(speechFrames) * 32768.0 * 32768.0);
    // The noise frames: of the quietest tenth to third, those clearly under the speech (a
    // recording that is speech almost throughout has few quiet frames); the quietest tenth when
    // none is.
    std::vector<std::size_t> noiseFrames;
    const auto quietFrom = static_cast<std::size_t>(kNoiseFrom * static_cast<double>(count));
    const auto quietTo = static_cast<std::size_t>(kNoiseTo * static_cast<double>(count));
    for (std::size_t k = quietFrom; k < quietTo; ++k) {
        if (profile.frameDbfs[order[k]] < speechDb - kNoiseBelowSpeechDb) {
            noiseFrames.push_back(order[k]);
        }
    }
    if (noiseFrames.empty()) {
        noiseFrames.assign(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(
                                                              std::max<std::size_t>(1, quietFrom)));
    }
    const auto quiet = static_cast<double>(noiseFrames.size());
    std::array<double, kMelBands> noise{};
    double noiseEnergy = 0.0;
    for (const std::size_t frame : noiseFrames) {
        for (std::size_t b = 0; b < kMelBands; ++b) {
            noise[b] += profile.frameMel[frame][b] / quiet;
        }
        noiseEnergy += energyOfLevel(profile.frameDbfs[frame]) / quiet;
    }
    const double noiseDb = levelOfEnergy(noiseEnergy * 32768.0 * 32768.0);
    for (const std::size_t frame : noiseFrames) {
        if (frame < profile.framePeriodicity.size() && frame < profile.framePitchHz.size() &&
            profile.framePitchHz[frame] >= kLowestVoiceHz) {
            channel.pauseVoicing += profile.framePeriodicity[frame] / quiet;
        }
    }
    channel.snrDb = speechDb - noiseDb;

    std::array<double, kMelBands> bandDb{};
    for (std::size_t b = 0; b < kMelBands; ++b) {
        bandDb[b] = 10.0 * std::log10(speech[b] / static_cast<double>(speechFrames) + 1e-20);
    }
    std::size_t bands = kMelBands;
    double loudestAbove = bandDb[kMelBands - 1];
    for (std::size_t b = kMelBands - 1; b-- > 0;) {
        if (bandDb[b] - loudestAbove > kBandCliffDb) {
            bands = b + 1;
        }
        loudestAbove = std::max(loudestAbove, bandDb[b]);
    }
    channel.shape.bands = std::max<std::size_t>(bands, 2);
    for (std::size_t b = 0; b < kMelBands; ++b) {
        channel.shape.noise[b] = static_cast<float>(noise[b]);
    }
    channel.bandHz = melBandEdges(profile.sampleRate)[channel.shape.bands - 1];

    const std::size_t span = static_cast<std::size_t>(std::max(1, kDecayMs / profile.frameMs));
    double steepest = 0.0;
    for (std::size_t i = 0; i + span < profile.voiceDbfs.size(); ++i) {
        if (profile.voiceDbfs[i] > noiseDb + kDecayAboveNoiseDb) {
            steepest = std::max(steepest, profile.voiceDbfs[i] - profile.voiceDbfs[i + span]);
        }
    }
    channel.reverbSeconds = steepest > 0.0 ? 60.0 / steepest * kDecayMs / 1000.0 : 0.0;
    channel.noiseTrust = ramp(channel.snrDb, kNoTrustSnrDb, kFullTrustSnrDb);
    channel.bandTrust = ramp(channel.bandHz, kNoTrustBandHz, kFullTrustBandHz);
    channel.roomTrust =
        steepest > 0.0 ? ramp(channel.reverbSeconds, kNoTrustReverbSeconds, kFullTrustReverbSeconds)
                       : 1.0;
    channel.trust = channel.noiseTrust * channel.bandTrust * channel.roomTrust;
    return channel;
}

// The median of |log f[i+1] - 2 log f[i] + log f[i-1]| over runs of loud voiced frames: a tone's
// glide bends little between frames, a wavering voice's pitch a lot.
double pitchFlutter(const AudioProfile& profile) {
    const std::size_t count = std::min(profile.frameDbfs.size(), profile.framePitchHz.size());
    if (count == 0) {
        return 0.0;
    }
    const double loudest = *std::max_element(profile.frameDbfs.begin(), profile.frameDbfs.end());
    std::vector<double> bends;
    std::vector<double> run;
    const auto endRun = [&bends, &run] {
        if (run.size() >= kFlutterRunFrames) {
            for (std::size_t i = 1; i + 1 < run.size(); ++i) {
                bends.push_back(std::abs(run[i + 1] - 2.0 * run[i] + run[i - 1]));
            }
        }
        run.clear();
    };
    for (std::size_t i = 0; i < count; ++i) {
        if (profile.framePitchHz[i] > 0.0 &&
            profile.frameDbfs[i] > loudest - kFlutterBelowLoudestDb) {
            run.push_back(std::log(profile.framePitchHz[i]));
        } else {
            endRun();
        }
    }
    endRun();
    if (bends.empty()) {
        return 0.0;
    }
    const auto middle = bends.begin() + static_cast<std::ptrdiff_t>(bends.size() / 2);
    std::nth_element(bends.begin(), middle, bends.end());
    return *middle;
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

bool HeardChannel::voicesAround() const {
    return pauseVoicing > kVoicesAroundVoicing;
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

const std::vector<double>& AudioProfile::tonePitchHz() const {
    return voicePitchUnderRingHz.empty() ? framePitchHz : voicePitchUnderRingHz;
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
    // The pitch and the spectra do not depend on each other: measured side by side, the result
    // comes sooner.
    std::future<PitchTrack> pitchTrack =
        std::async(std::launch::async, [&scaled, sampleRate = profile.sampleRate, frameLength] {
            return trackPitch(scaled, sampleRate, frameLength);
        });
    profile.frameMel = melFrames(scaled, profile.sampleRate, frameLength);
    PitchTrack pitch = pitchTrack.get();
    profile.framePitchHz = pitch.hz;
    profile.framePeriodicity = pitch.periodicity;
    profile.channel = measureChannel(profile);
    // Only the reader is heard on a quiet line whose pauses carry no voice: there the voice's
    // sure pitch is the reader's, where babble's may be another talker's.
    if (!profile.channel.voicesAround() && profile.channel.noiseTrust >= 1.0) {
        raiseRoughSubharmonics(pitch, scaled, profile.sampleRate, frameLength);
    }
    if (ringSeconds(profile.frameDbfs, profile.frameMs) > 0.0) {
        profile.voicePitchUnderRingHz = pitch.hz;
        hearVoiceUnderRing(scaled, profile.sampleRate, frameLength, profile.voiceDbfs,
                           pitch.periodicity, profile.voicePitchUnderRingHz);
    }
    profile.framePitchHz = std::move(pitch.hz);
    profile.pitchFlutter = pitchFlutter(profile);
    profile.clippedShare =
        samples.empty() ? 0.0 : static_cast<double>(clipped) / static_cast<double>(samples.size());
    return profile;
}

}  // namespace soe
