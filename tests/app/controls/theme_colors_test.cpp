/*
 * Compares theme colours and parsed colour texts with exact ARGB values. The first two tests walk
 * tables of inputs and wanted results. The last one feeds malformed texts and out-of-range
 * opacities and wants std::invalid_argument for each.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "lib_base/extension/string_extension.h"
#include "theme/kx_theme.h"

namespace {

TEST(ThemeColorsTest, TranslucentVariantsRoundTheirAlphaHalfAwayFromZero) {
    const struct {
        const QColor& (*color)();
        QRgb argb;
    } cases[] = {
        {&KXTheme::ff203d40With75, 0xBF203D40}, {&KXTheme::ff203d40With50, 0x80203D40},
        {&KXTheme::ff203d40With25, 0x40203D40}, {&KXTheme::white80, 0xCCFFFFFF},
        {&KXTheme::white10, 0x1AFFFFFF},        {&KXTheme::blackOpacity04, 0x0A000000},
        {&KXTheme::blackOpacity50, 0x80000000}, {&KXTheme::fffcd300With50, 0x80FCD300},
    };
    // Alpha is the opacity times 255: 0.5 gives 127.5, which must become 128 (0x80), while 0.04
    // gives 10.2 and stays at 10 (0x0A).
    for (const auto& c : cases) {
        EXPECT_EQ(c.color().rgba(), c.argb) << std::hex << c.argb;
    }
}

TEST(ThemeColorsTest, ColourTextsGiveOpaqueOrTranslucentColours) {
    const struct {
        const char* text;
        qreal opacity;
        QRgb argb;
    } cases[] = {
        {"#203D40", 1, 0xFF203D40},
        {"#203D40", 0.5, 0x80203D40},
        {"#2bc5d6", 1, 0xFF2BC5D6},
        {"#000000", 0, 0x00000000},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StringExtension::toColor(QString::fromLatin1(c.text), c.opacity).rgba(), c.argb)
            << c.text;
    }
}

TEST(ThemeColorsTest, OtherColourTextsAndOpacitiesAreRefused) {
    // "##203D4" has the right length and the right first character, so a check of those two alone
    // would let it through.
    for (const char* text : {"203D40", "#FFF", "#GGGGGG", "", "#203D40 ", "#FF203D40", "##203D4"}) {
        EXPECT_THROW(StringExtension::toColor(QString::fromLatin1(text)), std::invalid_argument)
            << text;
    }
    for (const qreal opacity : {-0.1, 1.5}) {
        EXPECT_THROW(KXTheme::withOpacity(KXTheme::kAccentColor, opacity), std::invalid_argument);
    }
}

}  // namespace
