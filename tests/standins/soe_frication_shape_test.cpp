#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "frication_shape.h"

namespace {

constexpr int kSyllableRate = 16000;

// A syllable's mel spectra: `noiseFrames` frames of noise between `fromHz` and `toHz`, then a
// vowel whose energy lies below 900 Hz.
std::vector<soe::MelSpectrum> fricativeSyllable(double fromHz, double toHz, std::size_t noiseFrames,
                                                float noiseEnergy = 1.0F) {
    const std::array<double, soe::kMelBands> edges = soe::melBandEdges(kSyllableRate);
    std::vector<soe::MelSpectrum> frames;
    for (std::size_t f = 0; f < noiseFrames + 20; ++f) {
        soe::MelSpectrum frame{};
        for (std::size_t b = 0; b < soe::kMelBands; ++b) {
            const bool vowel = f >= noiseFrames;
            const bool inNoise = edges[b] > fromHz && edges[b] <= toHz;
            frame[b] =
                vowel ? (edges[b] < 900.0 ? 100.0F : 0.01F) : (inNoise ? noiseEnergy : 0.001F);
        }
        frames.push_back(frame);
    }
    return frames;
}

std::optional<soe::FricationShape> fricationOf(const std::vector<soe::MelSpectrum>& frames,
                                               double gain = 1.0,
                                               std::size_t bands = soe::kMelBands) {
    return soe::fricationShape(frames, {bands, soe::MelSpectrum{}}, gain, kSyllableRate,
                               soe::MelSpectrum{});
}

// The place of a fricative is told by where its noise lies, whatever the level it was recorded
// at: s's noise lies above sh's.
TEST(SoeFricationShape, TellsWhereTheNoiseLiesWhateverTheLevel) {
    const auto s = fricationOf(fricativeSyllable(4000.0, 7000.0, 8));
    const auto sLouder = fricationOf(fricativeSyllable(4000.0, 7000.0, 8), 10.0);
    const auto sh = fricationOf(fricativeSyllable(2000.0, 4000.0, 8));
    ASSERT_TRUE(s && sLouder && sh);
    EXPECT_LT(soe::fricationDistance(s, sLouder), 1e-6);
    EXPECT_GT(soe::fricationDistance(s, sh), 1.0);
}

// Noise under the vowel's band (a hum, pink noise) is there from the start: the vowel's onset is
// found in what lies above the recording's noise, and the fricative before it is still heard.
TEST(SoeFricationShape, NoiseUnderTheVowelDoesNotHideWhereItStarts) {
    const std::array<double, soe::kMelBands> edges = soe::melBandEdges(kSyllableRate);
    soe::MelSpectrum noise{};
    for (std::size_t b = 0; b < soe::kMelBands; ++b) {
        noise[b] = edges[b] < 900.0 ? 20.0F : 0.0F;
    }
    std::vector<soe::MelSpectrum> noisy = fricativeSyllable(4000.0, 7000.0, 8);
    for (soe::MelSpectrum& frame : noisy) {
        for (std::size_t b = 0; b < soe::kMelBands; ++b) {
            frame[b] += noise[b];
        }
    }
    const auto clean = fricationOf(fricativeSyllable(4000.0, 7000.0, 8));
    EXPECT_FALSE(fricationOf(noisy)) << "the noise alone reaches the vowel's level";
    const auto heard =
        soe::fricationShape(noisy, {soe::kMelBands, soe::MelSpectrum{}}, 1.0, kSyllableRate, noise);
    ASSERT_TRUE(clean && heard);
    EXPECT_LT(soe::fricationDistance(clean, heard), 1e-6);
}

TEST(SoeFricationShape, NoFricationWithoutNoiseBeforeTheVowelOrWithoutTheBandsToHearIt) {
    struct Case {
        const char* what;
        std::vector<soe::MelSpectrum> frames;
        std::size_t bands;
    };
    const Case cases[] = {
        {"a vowel from the start", fricativeSyllable(4000.0, 7000.0, 0), soe::kMelBands},
        {"a channel cut off at 1.6 kHz", fricativeSyllable(4000.0, 7000.0, 8), 18},
        {"no frames", {}, soe::kMelBands},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(fricationOf(c.frames, 1.0, c.bands)) << c.what;
    }
}

// A fricative heard is far from a rendering without one; none heard says nothing, as a line or
// noise swallows a faint f.
TEST(SoeFricationShape, OnlyAFricativeHeardTellsRenderingsApart) {
    const auto s = fricationOf(fricativeSyllable(4000.0, 7000.0, 8));
    EXPECT_GT(soe::fricationDistance(s, std::nullopt), soe::fricationDistance(s, s) + 1.0);
    EXPECT_EQ(soe::fricationDistance(std::nullopt, s), 0.0);
    EXPECT_EQ(soe::fricationDistance(std::nullopt, std::nullopt), 0.0);
}

}  // namespace
