#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "pitch_track.h"
#include "voice_under_ring.h"

namespace {

constexpr int kUnderRingRate = 16000;
constexpr std::size_t kUnderRingFrame = 160;

// A voice-like tone with six harmonics whose pitch goes from `fromHz` to `toHz` over `seconds`,
// added to `samples` from `startSeconds` at `amplitude`.
void addGlide(std::vector<float>& samples, double startSeconds, double seconds, double fromHz,
              double toHz, double amplitude) {
    const auto first = static_cast<std::size_t>(startSeconds * kUnderRingRate);
    const auto count = static_cast<std::size_t>(seconds * kUnderRingRate);
    samples.resize(std::max(samples.size(), first + count), 0.0F);
    double phase = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        const double share = static_cast<double>(i) / static_cast<double>(count);
        phase += (fromHz + share * (toHz - fromHz)) / kUnderRingRate;
        double value = 0.0;
        for (int harmonic = 1; harmonic <= 6; ++harmonic) {
            value += std::sin(2.0 * M_PI * harmonic * phase) / harmonic;
        }
        samples[first + i] += static_cast<float>(amplitude * value);
    }
}

std::vector<double> frameLevels(const std::vector<float>& samples) {
    std::vector<double> levels;
    for (std::size_t start = 0; start < samples.size(); start += kUnderRingFrame) {
        double energy = 0.0;
        const std::size_t end = std::min(samples.size(), start + kUnderRingFrame);
        for (std::size_t i = start; i < end; ++i) {
            energy += samples[i] * samples[i];
        }
        levels.push_back(10.0 * std::log10(energy / static_cast<double>(end - start) + 1e-12));
    }
    return levels;
}

double semitonesFrom(double hz, double otherHz) {
    return 12.0 * std::log2(hz / otherHz);
}

// A loud start at 150 Hz for 0.3 s, and after it the ring of that start, held at its pitch, over
// the voice going on more quietly from 150 Hz to `voiceToHz` for 0.25 s: the pitch the tracker
// hears in each frame, and the pitch heard once what the ring covers is heard.
struct VoiceUnderRing {
    std::vector<double> tracked;
    std::vector<double> heard;

    explicit VoiceUnderRing(double voiceToHz) {
        std::vector<float> samples;
        addGlide(samples, 0.0, 0.3, 150.0, 150.0, 0.3);
        addGlide(samples, 0.3, 0.25, 150.0, 150.0, 0.15);
        addGlide(samples, 0.3, 0.25, 150.0, voiceToHz, 0.08);
        const soe::PitchTrack track = soe::trackPitch(samples, kUnderRingRate, kUnderRingFrame);
        tracked = track.hz;
        heard = track.hz;
        soe::hearVoiceUnderRing(samples, kUnderRingRate, kUnderRingFrame, frameLevels(samples),
                                track.periodicity, heard);
    }

    static std::size_t frameAt(double seconds) {
        return static_cast<std::size_t>(seconds * kUnderRingRate / kUnderRingFrame);
    }
};

// A voice rising under the louder ring of its own start is heard at the ring's pitch; with the
// ring's period cancelled, it is heard rising.
TEST(SoeVoiceUnderRing, ARiseUnderTheRingOfItsLoudStartIsHeardRising) {
    const VoiceUnderRing rise(170.0);
    constexpr double kLateInTheRise = 0.5;
    const double voiceHz = 150.0 + (170.0 - 150.0) * (kLateInTheRise - 0.3) / 0.25;
    const std::size_t frame = VoiceUnderRing::frameAt(kLateInTheRise);
    ASSERT_LT(std::abs(semitonesFrom(rise.tracked[frame], 150.0)), 0.5)
        << "the tracker alone hears the ring: " << rise.tracked[frame];
    EXPECT_LT(std::abs(semitonesFrom(rise.heard[frame], voiceHz)), 0.5)
        << rise.heard[frame] << ", the voice at " << voiceHz << " Hz";
}

// Under a ring at its own pitch, a level voice stays level: no pitch is made up of what is left.
TEST(SoeVoiceUnderRing, ALevelVoiceUnderItsRingStaysLevel) {
    const VoiceUnderRing level(150.0);
    for (const double seconds : {0.35, 0.4, 0.45, 0.5}) {
        const double heard = level.heard[VoiceUnderRing::frameAt(seconds)];
        EXPECT_TRUE(heard == 0.0 || std::abs(semitonesFrom(heard, 150.0)) < 0.3)
            << seconds << " s: " << heard;
    }
}

}  // namespace
