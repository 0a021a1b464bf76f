#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "audio_profile.h"

namespace {

constexpr int kRate = 16000;

// Half a second of a vowel-like tone between two quarter seconds of silence, with noise
// `belowSpeechDb` under it mixed in everywhere but in `pausedShare` of the recording, the
// noise's pauses, which come first.
std::vector<int16_t> speechInNoise(double belowSpeechDb, double pausedShare) {
    const int total = kRate;
    const int speechFrom = kRate / 4;
    const int speechTo = speechFrom + kRate / 2;
    const double speechAmplitude = 0.3;
    // The tone's power is amplitude² / 2; uniform noise in [-a, a] has a² / 3.
    const double noiseAmplitude =
        std::sqrt(1.5 * speechAmplitude * speechAmplitude * std::pow(10.0, -belowSpeechDb / 10.0));
    std::mt19937 generator(7);
    std::uniform_real_distribution<double> uniform(-1.0, 1.0);
    std::vector<int16_t> samples(total);
    for (int i = 0; i < total; ++i) {
        double value = i >= speechFrom && i < speechTo
                           ? speechAmplitude * std::sin(2.0 * M_PI * 180.0 * i / kRate)
                           : 0.0;
        if (i >= pausedShare * total) {
            value += noiseAmplitude * uniform(generator);
        }
        samples[static_cast<std::size_t>(i)] =
            static_cast<int16_t>(std::clamp(value, -1.0, 1.0) * 32767.0);
    }
    return samples;
}

// Noise that pauses now and then, as the voices of a room do, still counts against the signal
// to noise ratio: its pauses are not the noise floor.
TEST(SoeAudioProfile, NoiseThatPausesCountsAgainstTheSnr) {
    struct Case {
        const char* what;
        double pausedShare;
    };
    const Case cases[] = {{"steady noise", 0.0}, {"noise pausing a sixth of the time", 0.16}};
    for (const Case& c : cases) {
        const std::vector<int16_t> samples = speechInNoise(15.0, c.pausedShare);
        const soe::AudioProfile profile = soe::profileAudio(samples, kRate, 10);
        EXPECT_GT(profile.channel.snrDb, 10.0) << c.what;
        EXPECT_LT(profile.channel.snrDb, 22.0) << c.what;
        EXPECT_LT(profile.channel.noiseTrust, 1.0) << c.what;
    }
}

TEST(SoeAudioProfile, AQuietRecordingIsTrusted) {
    const soe::AudioProfile profile = soe::profileAudio(speechInNoise(80.0, 0.0), kRate, 10);
    EXPECT_GT(profile.channel.snrDb, 40.0);
    EXPECT_EQ(profile.channel.noiseTrust, 1.0);
}

// Half a second of a vowel-like tone between two quarter seconds, over a background 20 dB
// under it everywhere: `background(i)` of sample i, in [-1, 1].
template <typename Background>
std::vector<int16_t> speechOver(Background background) {
    std::vector<int16_t> samples(kRate);
    for (int i = 0; i < kRate; ++i) {
        const bool speech = i >= kRate / 4 && i < 3 * kRate / 4;
        const double value =
            (speech ? 0.3 * std::sin(2.0 * M_PI * 180.0 * i / kRate) : 0.0) + 0.03 * background(i);
        samples[static_cast<std::size_t>(i)] =
            static_cast<int16_t>(std::clamp(value, -1.0, 1.0) * 32767.0);
    }
    return samples;
}

// Another talker at 140 Hz.
double otherVoice(int i) {
    double sum = 0.0;
    for (int harmonic = 1; harmonic <= 4; ++harmonic) {
        sum += std::sin(2.0 * M_PI * 140.0 * harmonic * i / kRate) / harmonic;
    }
    return sum / 2.0;
}

// Voices around the reader carry a pitch into the pauses; a hiss or a mains hum does not.
TEST(SoeAudioProfile, TellsVoicesInThePausesFromHissAndHum) {
    std::mt19937 generator(11);
    std::uniform_real_distribution<double> uniform(-1.0, 1.0);
    const auto hiss = [&](int) { return uniform(generator); };
    const auto hum = [](int i) { return std::sin(2.0 * M_PI * 50.0 * i / kRate); };
    EXPECT_GE(soe::profileAudio(speechOver(otherVoice), kRate, 10).channel.pauseVoicing, 0.3);
    EXPECT_LT(soe::profileAudio(speechOver(hiss), kRate, 10).channel.pauseVoicing, 0.3);
    EXPECT_LT(soe::profileAudio(speechOver(hum), kRate, 10).channel.pauseVoicing, 0.3);
}

// A rough old voice at 100 Hz between two quarter seconds of pause, over `background(i)` at
// `backgroundLevel` of the voice's peak: 0.6 s of steady cycles, then 0.3 s in which every other
// cycle is half as strong and differs in shape, which the pitch detector hears at half the voice's
// pitch.
template <typename Background>
std::vector<int16_t> roughVoiceOver(Background background, double backgroundLevel) {
    const int pause = kRate / 4;
    const int steady = kRate * 6 / 10;
    const int voiced = kRate * 9 / 10;
    std::vector<int16_t> samples(static_cast<std::size_t>(voiced + 2 * pause));
    for (int i = 0; i < static_cast<int>(samples.size()); ++i) {
        double value = backgroundLevel * background(i);
        if (i >= pause && i < pause + voiced) {
            const double cycles = 100.0 * (i - pause) / kRate;
            const bool other = i >= pause + steady && static_cast<long>(cycles) % 2 == 1;
            double pulse = 0.0;
            for (int harmonic = 1; harmonic <= 6; ++harmonic) {
                pulse += std::sin(2.0 * M_PI * harmonic * cycles + (other ? 0.5 * harmonic : 0.0)) /
                         harmonic;
            }
            value += 0.3 * pulse * (other ? 0.5 : 1.0);
        }
        samples[static_cast<std::size_t>(i)] =
            static_cast<int16_t>(std::clamp(value, -1.0, 1.0) * 32767.0);
    }
    return samples;
}

// Median pitch of the voiced frames of the rough stretch.
double roughStretchHz(const soe::AudioProfile& profile) {
    std::vector<double> voiced;
    for (std::size_t i = 90; i < 110 && i < profile.framePitchHz.size(); ++i) {
        if (profile.framePitchHz[i] > 0.0) {
            voiced.push_back(profile.framePitchHz[i]);
        }
    }
    if (voiced.empty()) {
        return 0.0;
    }
    std::nth_element(voiced.begin(), voiced.begin() + voiced.size() / 2, voiced.end());
    return voiced[voiced.size() / 2];
}

// A rough voice's half pitch is raised on the detector's dip where no other voice is heard.
// Where another voice is heard in the pauses, or noise loud enough to hide one, the voice's
// sure pitch may be another's, and the frames stay as heard.
TEST(SoeAudioProfile, RaisesARoughVoiceOnlyWhereNoOtherVoiceIsHeard) {
    std::mt19937 generator(3);
    std::uniform_real_distribution<double> uniform(-1.0, 1.0);
    const auto quiet = [](int) { return 0.0; };
    const auto hiss = [&](int) { return uniform(generator); };
    EXPECT_NEAR(roughStretchHz(soe::profileAudio(roughVoiceOver(quiet, 0.0), kRate, 10)), 100.0,
                5.0);
    const soe::AudioProfile aroundVoice =
        soe::profileAudio(roughVoiceOver(otherVoice, 0.01), kRate, 10);
    EXPECT_EQ(aroundVoice.channel.noiseTrust, 1.0);
    EXPECT_NEAR(roughStretchHz(aroundVoice), 50.0, 5.0) << "another voice in the pauses";
    EXPECT_NEAR(roughStretchHz(soe::profileAudio(roughVoiceOver(hiss, 0.06), kRate, 10)), 50.0, 5.0)
        << "a noisy line";
}

// Half a second of a voice with four harmonics whose pitch at time t (seconds into the voice)
// is `hz(t)`, between two quarter seconds of silence.
template <typename Pitch>
std::vector<int16_t> voiceAt(Pitch hz) {
    std::vector<int16_t> samples(kRate);
    double phase = 0.0;
    for (int i = kRate / 4; i < 3 * kRate / 4; ++i) {
        phase += 2.0 * M_PI * hz(static_cast<double>(i - kRate / 4) / kRate) / kRate;
        double value = 0.0;
        for (int harmonic = 1; harmonic <= 4; ++harmonic) {
            value += 0.15 * std::sin(harmonic * phase) / harmonic;
        }
        samples[static_cast<std::size_t>(i)] = static_cast<int16_t>(value * 32767.0);
    }
    return samples;
}

// An old voice's pitch wavers from one moment to the next; a level tone or a glide, however
// steep, bends little between frames.
TEST(SoeAudioProfile, MeasuresHowMuchTheVoiceFlutters) {
    std::mt19937 generator(5);
    std::uniform_real_distribution<double> uniform(-1.0, 1.0);
    // Each glottal period (about 7 ms) up to a quarter off the voice's pitch: an old voice's
    // wavering, as rough as the pitch detector hears espeak-ng's fluttering voices.
    std::vector<double> wavers(80);
    for (double& waver : wavers) {
        waver = 1.0 + 0.25 * uniform(generator);
    }
    const auto level = [](double) { return 140.0; };
    const auto glide = [](double t) { return 120.0 + 160.0 * t; };
    const auto wavering = [&wavers](double t) {
        return 140.0 * wavers[static_cast<std::size_t>(t / 0.007)];
    };
    EXPECT_LT(soe::profileAudio(voiceAt(level), kRate, 10).pitchFlutter, 0.01);
    EXPECT_LT(soe::profileAudio(voiceAt(glide), kRate, 10).pitchFlutter, 0.01);
    EXPECT_GT(soe::profileAudio(voiceAt(wavering), kRate, 10).pitchFlutter, 0.04);
}

}  // namespace
