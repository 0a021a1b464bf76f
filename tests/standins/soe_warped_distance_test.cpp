#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <random>
#include <vector>

#include "syllable_identity.h"

namespace {

// The warp with each cell's step from the frame distance cepstralDistance gives.
double warpOverCepstralDistance(const std::vector<soe::Cepstrum>& heard,
                                const std::vector<soe::Cepstrum>& spoken) {
    const double none = std::numeric_limits<double>::infinity();
    std::vector<double> previous(spoken.size() + 1, none);
    std::vector<double> current(spoken.size() + 1, none);
    previous[0] = 0.0;
    for (std::size_t i = 1; i <= heard.size(); ++i) {
        current[0] = none;
        for (std::size_t j = 1; j <= spoken.size(); ++j) {
            const double d = soe::cepstralDistance(heard[i - 1], spoken[j - 1]);
            current[j] = std::min({previous[j] + d, current[j - 1] + d, previous[j - 1] + 2.0 * d});
        }
        std::swap(previous, current);
    }
    return previous[spoken.size()] / static_cast<double>(heard.size() + spoken.size());
}

std::vector<soe::Cepstrum> noiseCepstra(std::size_t frames, std::mt19937& generator) {
    std::normal_distribution<float> coefficient(0.0F, 1.0F);
    std::vector<soe::Cepstrum> cepstra(frames);
    for (soe::Cepstrum& cepstrum : cepstra) {
        std::generate(cepstrum.begin(), cepstrum.end(), [&] { return coefficient(generator); });
    }
    return cepstra;
}

// A frame held, then one three apart from it: the path takes the held frame diagonally (twice
// its distance, none) and the other frame's distance once, over the three frames both hold.
TEST(SoeWarpedDistance, TakesTheCheapestSymmetricPathOverBothLengths) {
    soe::Cepstrum held{};
    soe::Cepstrum moved{};
    moved[0] = 3.0F;
    EXPECT_DOUBLE_EQ(soe::warpedDistance(std::vector{held, moved}, std::vector{held}), 1.0);
    EXPECT_DOUBLE_EQ(soe::warpedDistance(std::vector{held}, std::vector{held, moved}), 1.0);
    EXPECT_EQ(soe::warpedDistance({}, std::vector{held}), std::numeric_limits<double>::infinity());
}

// The frame distances are summed side by side, ahead of the warp: the result must be the warp
// over cepstralDistance's own, to the bit, whatever the two lengths.
TEST(SoeWarpedDistance, IsTheWarpOverCepstralDistanceToTheBit) {
    std::mt19937 generator(17);
    const std::pair<std::size_t, std::size_t> shapes[] = {{1, 1}, {1, 7},   {7, 1},
                                                          {5, 9}, {40, 23}, {23, 40}};
    for (const auto& [rows, columns] : shapes) {
        const std::vector<soe::Cepstrum> heard = noiseCepstra(rows, generator);
        const std::vector<soe::Cepstrum> spoken = noiseCepstra(columns, generator);
        EXPECT_EQ(soe::warpedDistance(heard, spoken), warpOverCepstralDistance(heard, spoken))
            << rows << " by " << columns;
    }
}

}  // namespace
