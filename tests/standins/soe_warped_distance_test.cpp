#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "syllable_identity.h"

namespace {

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

}  // namespace
