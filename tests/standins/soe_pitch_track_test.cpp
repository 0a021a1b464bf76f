#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "pitch_track.h"

namespace {

constexpr int kPitchTrackRate = 16000;
constexpr std::size_t kPitchTrackFrame = 160;

// A voice-like pulse `cycles` cycles in, a few harmonics strong, each harmonic h shifted by
// h times `shift` radians.
double voicePulse(double cycles, double shift = 0.0) {
    double value = 0.0;
    for (int harmonic = 1; harmonic <= 6; ++harmonic) {
        value += std::sin(2.0 * M_PI * harmonic * cycles + shift * harmonic) / harmonic;
    }
    return 0.3 * value;
}

// A voice-like pulse train at `hz`: for `steadySeconds` every cycle is as strong as the one
// before, then for `alternatingSeconds` every other cycle has `otherCycle` of the strength and
// its harmonics shifted by `otherShape` (a rough voice's cycles differ in shape too).
std::vector<float> voiceWithAlternatingCycles(double hz, double steadySeconds,
                                              double alternatingSeconds, double otherCycle,
                                              double otherShape = 0.0) {
    const auto total =
        static_cast<std::size_t>((steadySeconds + alternatingSeconds) * kPitchTrackRate);
    std::vector<float> samples(total);
    for (std::size_t i = 0; i < total; ++i) {
        const double t = static_cast<double>(i) / kPitchTrackRate;
        const double cycles = t * hz;
        const bool other = t >= steadySeconds && static_cast<long>(std::floor(cycles)) % 2 == 1;
        samples[i] = static_cast<float>(voicePulse(cycles, other ? otherShape : 0.0) *
                                        (other ? otherCycle : 1.0));
    }
    return samples;
}

// A voice gliding from `fromHz` to `toHz` over `seconds`, then `silentSeconds` of digital
// silence.
std::vector<float> voiceGlidingIntoSilence(double fromHz, double toHz, double seconds,
                                           double silentSeconds) {
    const auto voiced = static_cast<std::size_t>(seconds * kPitchTrackRate);
    std::vector<float> samples(voiced + static_cast<std::size_t>(silentSeconds * kPitchTrackRate));
    double cycles = 0.0;
    for (std::size_t i = 0; i < voiced; ++i) {
        samples[i] = static_cast<float>(voicePulse(cycles));
        cycles +=
            (fromHz + (toHz - fromHz) * static_cast<double>(i) / static_cast<double>(voiced)) /
            kPitchTrackRate;
    }
    return samples;
}

// Median of the voiced frames from `fromSeconds` on, up to `toSeconds` before the end.
double medianHzFrom(const soe::PitchTrack& track, double fromSeconds, double toSeconds = 0.0) {
    std::vector<double> voiced;
    const auto first =
        static_cast<std::size_t>(fromSeconds * kPitchTrackRate / kPitchTrackFrame) + 5;
    const auto last = static_cast<std::size_t>(toSeconds * kPitchTrackRate / kPitchTrackFrame) + 5;
    for (std::size_t i = first; i + last < track.hz.size(); ++i) {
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

// A phone line leaves a steady buzz in the pauses, as periodic as a voice and far under it: it
// does not pass for the pitch an old voice's halved frames are raised to.
TEST(SoePitchTrack, AnOldVoiceKeepsItsPitchOverALinesBuzzInThePauses) {
    constexpr double kHz = 100.0;
    constexpr double kPauseSeconds = 0.5;
    constexpr double kBuzzHz = 200.0;
    constexpr double kBuzzAmplitude = 7e-4;  // about 55 dB under the voice
    const std::vector<float> voice = voiceWithAlternatingCycles(kHz, 0.6, 0.3, 0.5);
    const auto pause = static_cast<std::size_t>(kPauseSeconds * kPitchTrackRate);
    std::vector<float> samples(pause, 0.0F);
    samples.insert(samples.end(), voice.begin(), voice.end());
    samples.resize(samples.size() + pause, 0.0F);
    for (std::size_t i = 0; i < samples.size(); ++i) {
        samples[i] += static_cast<float>(kBuzzAmplitude *
                                         std::sin(2.0 * M_PI * kBuzzHz * i / kPitchTrackRate));
    }
    const soe::PitchTrack track = soe::trackPitch(samples, kPitchTrackRate, kPitchTrackFrame);
    EXPECT_NEAR(medianHzFrom(track, kPauseSeconds + 0.6, kPauseSeconds), kHz, kHz * 0.05);
}

// A truly low voice stays low: its half period is not alike.
TEST(SoePitchTrack, ALowVoiceIsNotRaised) {
    const std::vector<float> samples = voiceWithAlternatingCycles(55.0, 0.9, 0.0, 1.0);
    const soe::PitchTrack track = soe::trackPitch(samples, kPitchTrackRate, kPitchTrackFrame);
    EXPECT_NEAR(medianHzFrom(track, 0.0), 55.0, 3.0);
}

// A rough old voice's every other cycle differs in shape as well as strength: its cycles at the
// raised period are unlike, yet the detector's own difference dips deep there. Raised on that
// dip it keeps its pitch; a frame the detector put under the voices' range stays unvoiced.
TEST(SoePitchTrack, ARoughVoiceIsRaisedOnTheDetectorsDip) {
    struct Case {
        const char* what;
        double hz;
        double otherCycle;
        double otherShape;
        double raisedHz;
    };
    const Case cases[] = {
        {"100 Hz, every other cycle half as strong and reshaped", 100.0, 0.5, 0.5, 100.0},
        {"92 Hz, every other cycle two thirds as strong and reshaped", 92.0, 0.65, 0.6, 92.0},
        {"70 Hz, its half under the voices' range", 70.0, 0.5, 0.5, 0.0}};
    for (const Case& c : cases) {
        const std::vector<float> samples =
            voiceWithAlternatingCycles(c.hz, 0.6, 0.3, c.otherCycle, c.otherShape);
        soe::PitchTrack track = soe::trackPitch(samples, kPitchTrackRate, kPitchTrackFrame);
        EXPECT_LT(medianHzFrom(track, 0.6), c.hz * 0.75) << c.what << ": its cycles are unlike";
        soe::raiseRoughSubharmonics(track, samples, kPitchTrackRate, kPitchTrackFrame);
        EXPECT_NEAR(medianHzFrom(track, 0.6), c.raisedHz, c.hz * 0.05) << c.what;
    }
}

// A voice that falls an octave to a truly low pitch stays low, though its sure pitch lies at
// the raised one: its steady cycles leave no dip at half their period.
TEST(SoePitchTrack, AVoiceFallingAnOctaveIsNotRaisedOnTheDip) {
    std::vector<float> samples;
    double cycles = 0.0;
    for (const auto& [hz, seconds] : {std::pair{110.0, 0.6}, std::pair{55.0, 0.3}}) {
        for (int i = 0; i < static_cast<int>(seconds * kPitchTrackRate); ++i) {
            samples.push_back(static_cast<float>(voicePulse(cycles)));
            cycles += hz / kPitchTrackRate;
        }
    }
    soe::PitchTrack track = soe::trackPitch(samples, kPitchTrackRate, kPitchTrackFrame);
    soe::raiseRoughSubharmonics(track, samples, kPitchTrackRate, kPitchTrackFrame);
    EXPECT_NEAR(medianHzFrom(track, 0.6), 55.0, 3.0);
}

// Before digital silence the last frames of a short voice (a neutral syllable, quick speech)
// keep their pitch, though the window they are heard in ends in the silence, and a fall is heard
// to its end.
TEST(SoePitchTrack, AShortVoiceEndingInSilenceKeepsItsPitchToItsLastFrames) {
    constexpr double kSeconds = 0.08;
    const auto voicedFrames =
        static_cast<std::size_t>(kSeconds * kPitchTrackRate / kPitchTrackFrame);
    const auto track = [](double fromHz, double toHz) {
        return soe::trackPitch(voiceGlidingIntoSilence(fromHz, toHz, kSeconds, 0.3),
                               kPitchTrackRate, kPitchTrackFrame);
    };
    for (const double hz : {120.0, 300.0}) {
        const soe::PitchTrack level = track(hz, hz);
        for (std::size_t frame = voicedFrames - 2; frame < voicedFrames; ++frame) {
            EXPECT_NEAR(level.hz[frame], hz, hz * 0.03) << hz << " Hz, frame " << frame;
        }
    }
    const soe::PitchTrack fall = track(180.0, 120.0);
    for (std::size_t frame = voicedFrames - 2; frame < voicedFrames; ++frame) {
        EXPECT_GT(fall.hz[frame], 120.0) << "frame " << frame;
        EXPECT_LT(fall.hz[frame], fall.hz[frame - 1]) << "frame " << frame;
    }
}

}  // namespace
