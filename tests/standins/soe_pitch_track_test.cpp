#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "pitch_track.h"

namespace {

constexpr int kPitchTrackRate = 16000;
constexpr std::size_t kPitchTrackFrame = 160;

// A voice-like pulse train at `hz` with a few harmonics: for `steadySeconds` every cycle is as
// strong as the one before, then for `alternatingSeconds` every other cycle has `otherCycle`
// of the strength.
std::vector<float> voiceWithAlternatingCycles(double hz, double steadySeconds,
                                              double alternatingSeconds, double otherCycle) {
    const auto total =
        static_cast<std::size_t>((steadySeconds + alternatingSeconds) * kPitchTrackRate);
    std::vector<float> samples(total);
    for (std::size_t i = 0; i < total; ++i) {
        const double t = static_cast<double>(i) / kPitchTrackRate;
        const double cycles = t * hz;
        const bool weak = t >= steadySeconds && static_cast<long>(std::floor(cycles)) % 2 == 1;
        double value = 0.0;
        for (int harmonic = 1; harmonic <= 6; ++harmonic) {
            value += std::sin(2.0 * M_PI * harmonic * cycles) / harmonic;
        }
        samples[i] = static_cast<float>(0.3 * value * (weak ? otherCycle : 1.0));
    }
    return samples;
}

// Median of the voiced frames from `fromSeconds` on.
double medianHzFrom(const soe::PitchTrack& track, double fromSeconds) {
    std::vector<double> voiced;
    const auto first =
        static_cast<std::size_t>(fromSeconds * kPitchTrackRate / kPitchTrackFrame) + 5;
    for (std::size_t i = first; i + 5 < track.hz.size(); ++i) {
        if (track.hz[i] > 0.0) {
            voiced.push_back(track.hz[i]);
        }
    }
    if (voiced.empty()) {
        return 0.0;
    }
    std::nth_element(voiced.begin(), voiced.begin() + voiced.size() / 2, voiced.end());
    return voiced[voiced.size() / 2];
}

// An old voice's cycles alternate in strength; the detector then hears half its pitch.
TEST(SoePitchTrack, AVoiceWhoseCyclesAlternateInStrengthKeepsItsPitch) {
    struct Case {
        const char* what;
        double hz;
        double otherCycle;
    };
    const Case cases[] = {{"100 Hz, every other cycle half as strong", 100.0, 0.5},
                          {"92 Hz, every other cycle two thirds as strong", 92.0, 0.65},
                          {"70 Hz, its half under the voices' range", 70.0, 0.5}};
    for (const Case& c : cases) {
        const std::vector<float> samples = voiceWithAlternatingCycles(c.hz, 0.6, 0.3, c.otherCycle);
        const soe::PitchTrack track = soe::trackPitch(samples, kPitchTrackRate, kPitchTrackFrame);
        EXPECT_NEAR(medianHzFrom(track, 0.6), c.hz, c.hz * 0.05) << c.what;
    }
}

// A truly low voice stays low: its half period is not alike.
TEST(SoePitchTrack, ALowVoiceIsNotRaised) {
    const std::vector<float> samples = voiceWithAlternatingCycles(55.0, 0.9, 0.0, 1.0);
    const soe::PitchTrack track = soe::trackPitch(samples, kPitchTrackRate, kPitchTrackFrame);
    EXPECT_NEAR(medianHzFrom(track, 0.0), 55.0, 3.0);
}

}  // namespace
