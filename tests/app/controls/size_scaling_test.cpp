/*
 * Pins the scale factors for sizes: 1.2 in the application, 0.9 in the base library and none for
 * edge insets.
 */
#include <gtest/gtest.h>

#include "config/size_extension.h"
#include "lib_base/extension/edge_insets_scale.h"
#include "lib_base/extension/int_extension.h"

namespace {

TEST(SizeScalingTest, ApplicationSizesScaleByOnePointTwoWhateverTheSpelling) {
    // The five functions share one signature, so one loop covers them. Fractions are kept: 1024 ×
    // 1.2 is 1228.8, not 1229.
    for (const auto scale : {&SizeExtension::sw, &SizeExtension::sh, &SizeExtension::sr,
                             &SizeExtension::ssp, &SizeExtension::setWidth}) {
        EXPECT_DOUBLE_EQ(scale(10), 12);
        EXPECT_DOUBLE_EQ(scale(1024), 1228.8);
        EXPECT_DOUBLE_EQ(scale(0.5), 0.6);
    }
}

TEST(SizeScalingTest, BaseLibrarySizesScaleByPointNine) {
    EXPECT_DOUBLE_EQ(IntExtension::w(10), 9);
    EXPECT_DOUBLE_EQ(IntExtension::w(20), 18);
    // Negative sizes scale as well, without being clamped to zero.
    EXPECT_DOUBLE_EQ(IntExtension::w(-3), -2.7);
}

TEST(SizeScalingTest, EdgeInsetsPassUnscaled) {
    const QMarginsF insets(10, 20, 30, 40);
    EXPECT_EQ(EdgeInsetsScale::conversion(insets), insets);
    EXPECT_EQ(EdgeInsetsScale::conversionNull(insets), insets);
    // A missing inset stays missing instead of turning into zero margins.
    EXPECT_EQ(EdgeInsetsScale::conversionNull(std::nullopt), std::nullopt);
}

}  // namespace
