#include <gtest/gtest.h>

#include <optional>
#include <tuple>
#include <vector>

#include "fricative_onset.h"

namespace {

constexpr int kOnsetRate = 16000;
constexpr float kLineNoise = 1.0F;

// A syllable's mel spectra, clean: `silentFrames` of nothing, 8 frames of a fricative's noise
// between `fromHz` and `toHz` at `energy`, then a vowel whose energy lies below 900 Hz.
std::vector<soe::MelSpectrum> syllableWithFricative(double fromHz, double toHz, float energy,
                                                    std::size_t silentFrames = 0) {
    const std::array<double, soe::kMelBands> edges = soe::melBandEdges(kOnsetRate);
    std::vector<soe::MelSpectrum> frames(silentFrames, soe::MelSpectrum{});
    for (std::size_t f = 0; f < 28; ++f) {
        soe::MelSpectrum frame{};
        for (std::size_t b = 0; b < soe::kMelBands; ++b) {
            const bool inNoise = edges[b] > fromHz && edges[b] <= toHz;
            frame[b] = f >= 8 ? (edges[b] < 900.0 ? 1000.0F : 1.0F) : (inNoise ? energy : 0.0F);
        }
        frames.push_back(frame);
    }
    return frames;
}

soe::MelSpectrum flatNoise() {
    soe::MelSpectrum noise{};
    noise.fill(kLineNoise);
    return noise;
}

// `frames` as heard on a line whose noise swings from frame to frame by more than a faint
// fricative adds to it, the same swings in every run.
std::vector<soe::MelSpectrum> onANoisyLine(std::vector<soe::MelSpectrum> frames) {
    unsigned state = 12345U;
    for (soe::MelSpectrum& frame : frames) {
        for (float& band : frame) {
            state = state * 1103515245U + 12345U;
            const double swing = 0.4 + 1.2 * static_cast<double>((state >> 16) & 0x7fff) / 32767.0;
            band += static_cast<float>(kLineNoise * swing);
        }
    }
    return frames;
}

std::optional<soe::FricativeOnset> heardOnset(const std::vector<soe::MelSpectrum>& heard) {
    return soe::fricativeOnset(heard, {soe::kMelBands, soe::MelSpectrum{}}, 1.0, kOnsetRate,
                               flatNoise());
}

// A rendering as the reading's channel would carry it: its noise added.
std::optional<soe::FricativeOnset> spokenOnset(const std::vector<soe::MelSpectrum>& spoken) {
    return soe::fricativeOnset(spoken, {soe::kMelBands, flatNoise()}, 1.0, kOnsetRate, flatNoise());
}

// h's noise, in the vowel's formants, and f's, higher, both at half the line's noise: which
// was said shows in what the frames before the vowel add to the noise, the noise's swings
// averaged out.
TEST(SoeFricativeOnset, TellsHFromFUnderTheLinesNoise) {
    const std::vector<soe::MelSpectrum> h = syllableWithFricative(1500.0, 3000.0, 0.5F);
    const std::vector<soe::MelSpectrum> f = syllableWithFricative(3000.0, 7000.0, 0.5F);
    for (const auto& [said, other, what] : {std::tuple{&h, &f, "h"}, std::tuple{&f, &h, "f"}}) {
        const auto heard = heardOnset(onANoisyLine(*said));
        const double toSaid = soe::fricativeOnsetDistance(heard, spokenOnset(*said));
        const double toOther = soe::fricativeOnsetDistance(heard, spokenOnset(*other));
        EXPECT_LT(2.0 * toSaid, toOther) << what;
    }
}

// In noise a reading is taken from where its noise starts, long before its fricative: the
// frames measured are those before the vowel, wherever the reading was cut.
TEST(SoeFricativeOnset, MeasuresBeforeTheVowelWhereverTheReadingStarts) {
    const std::vector<soe::MelSpectrum> h = syllableWithFricative(1500.0, 3000.0, 0.5F);
    const std::vector<soe::MelSpectrum> cutEarly = syllableWithFricative(1500.0, 3000.0, 0.5F, 14);
    EXPECT_LT(soe::fricativeOnsetDistance(spokenOnset(cutEarly), spokenOnset(h)), 1e-6);
}

TEST(SoeFricativeOnset, SaysNothingWithoutFramesBeforeTheVowel) {
    std::vector<soe::MelSpectrum> vowelAtOnce = syllableWithFricative(1500.0, 3000.0, 0.5F);
    vowelAtOnce.erase(vowelAtOnce.begin(), vowelAtOnce.begin() + 8);
    EXPECT_FALSE(spokenOnset(vowelAtOnce));
    EXPECT_FALSE(spokenOnset({}));
    const auto h = spokenOnset(syllableWithFricative(1500.0, 3000.0, 0.5F));
    ASSERT_TRUE(h);
    EXPECT_EQ(soe::fricativeOnsetDistance(std::nullopt, h), 0.0);
    EXPECT_EQ(soe::fricativeOnsetDistance(h, std::nullopt), 0.0);
}

}  // namespace
