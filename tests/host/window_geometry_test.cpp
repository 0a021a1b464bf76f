/*
 * Pins down the integer rounding of the start window's placement, its scaling by DPI and the way
 * back to logical coordinates.
 */
#include <gtest/gtest.h>

#include <string>

#include "window_geometry.h"

namespace {

using host::centredStartOrigin;
using host::kStartWindowSize;
using host::scaleWindowRect;
using host::toLogicalRect;

TEST(WindowGeometry, OriginCentresTheStartSizeTruncatingTowardZero) {
    EXPECT_EQ(centredStartOrigin({1920, 1080}), QPoint(448, 220));
    EXPECT_EQ(centredStartOrigin({1025, 641}), QPoint(0, 0));
    // Screens smaller than the window: negative halves are truncated toward zero.
    EXPECT_EQ(centredStartOrigin({801, 600}), QPoint(-111, -20));
}

struct ScaleCase {
    const char* name;
    int dpi;
    QPoint origin;
    QRect expected;
};

class WindowScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(WindowScale, ScalesOriginAndSizeAlike) {
    const ScaleCase& c = GetParam();
    EXPECT_EQ(scaleWindowRect(c.origin, kStartWindowSize, c.dpi), c.expected);
}

// The factor is dpi / 96, and fractions are cut toward zero: at 144, -111 * 1.5 = -166.5 gives
// -166, and at 120, 3 * 1.25 = 3.75 gives 3.
INSTANTIATE_TEST_SUITE_P(
    Dpi, WindowScale,
    ::testing::Values(ScaleCase{"Dpi96", 96, {448, 220}, {448, 220, 1024, 640}},
                      ScaleCase{"Dpi144", 144, {448, 220}, {672, 330, 1536, 960}},
                      ScaleCase{"Dpi144Negative", 144, {-111, -21}, {-166, -31, 1536, 960}},
                      ScaleCase{"Dpi120", 120, {3, 1}, {3, 1, 1280, 800}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WindowGeometry, PhysicalRectMapsToLogicalCoordinates) {
    // Undoes the 144 DPI case above: 672 / 1.5 = 448 and 1536 / 1.5 = 1024.
    EXPECT_EQ(toLogicalRect({672, 330, 1536, 960}, 1.5), QRect(448, 220, 1024, 640));
    EXPECT_EQ(toLogicalRect({448, 220, 1024, 640}, 1.0), QRect(448, 220, 1024, 640));
}

}  // namespace
