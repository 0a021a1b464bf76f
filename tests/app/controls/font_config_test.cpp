/*
 * Checks the font sizes, weights and families that font_config hands out, both as style maps and
 * as QFont objects. The last test goes further and lays out text, to see which installed face
 * really draws it.
 */
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QGlyphRun>
#include <QGuiApplication>
#include <QRawFont>
#include <QScreen>
#include <QTextLayout>

#include "config/font_config.h"

namespace {

// The design size is in the style's name: normal14 gives 14 x 1.05 = 14.7, then 14.7 x 1.2 =
// 17.64. The medium styles carry weight 600, not 500.
TEST(FontConfigTest, NamedStylesScaleTheDesignSizeByOnePointZeroFiveThenOnePointTwo) {
    const struct {
        QVariantMap (*style)();
        double fontSize;
        int fontWeight;
    } cases[] = {
        {&font_config::normal14, 17.64, 400}, {&font_config::bold36, 45.36, 700},
        {&font_config::normal7, 8.82, 400},   {&font_config::medium16, 20.16, 600},
        {&font_config::medium38, 47.88, 600}, {&font_config::bold8, 10.08, 700},
        {&font_config::normal36, 45.36, 400}, {&font_config::bold23, 28.98, 700},
    };
    for (const auto& c : cases) {
        const QVariantMap style = c.style();
        EXPECT_EQ(style.size(), 2);
        EXPECT_DOUBLE_EQ(style.value(font_config::kFontSizeKey).toDouble(), c.fontSize);
        EXPECT_EQ(style.value(font_config::kFontWeightKey).toInt(), c.fontWeight);
    }
}

TEST(FontConfigTest, TextStyleTakesAnySizeAndWeight) {
    const QVariantMap style = font_config::textStyle(500, 21);
    EXPECT_DOUBLE_EQ(style.value(QStringLiteral("fontSize")).toDouble(), 21 * 1.05 * 1.2);
    EXPECT_EQ(style.value(QStringLiteral("fontWeight")).toInt(), 500);
}

TEST(FontConfigTest, FontsAreSizedInLogicalPixelsWithTheirWeight) {
    const QFont font = font_config::font({}, 14.4, font_config::kMediumWeight);
    const qreal dpi = QGuiApplication::primaryScreen()->logicalDotsPerInchY();
    // QFont stores points, so the pixel size is converted back through the screen's dpi. At 96
    // dpi, 14.4 pixels are 10.8 points.
    EXPECT_DOUBLE_EQ(font.pointSizeF() * dpi / 72, 14.4);
    EXPECT_EQ(font.weight(), QFont::DemiBold);
    EXPECT_EQ(font.families().front(), QStringLiteral("NotoSansSC"));
    EXPECT_EQ(font_config::font(QStringLiteral("DIN"), 12, 400).families().front(),
              QStringLiteral("DIN"));
}

// Hanzi drawn through the configured families must take the Simplified Chinese face: the
// generic fallback would give them Japanese shapes.
TEST(FontConfigTest, ChineseTextResolvesToASimplifiedChineseFamily) {
    for (const QString& family : {QString(), QStringLiteral("DIN")}) {
        QTextLayout layout(QStringLiteral("骨直述"), font_config::font(family, 16, 400));
        // Glyph runs exist only for lines that have been laid out; without createLine() the list
        // would be empty.
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        const QList<QGlyphRun> runs = layout.glyphRuns();
        ASSERT_FALSE(runs.isEmpty());
        // Fallback can split the text into several runs with different fonts, so each run has to
        // name the expected family.
        for (const QGlyphRun& run : runs) {
            EXPECT_EQ(run.rawFont().familyName(), QStringLiteral("Noto Sans CJK SC"))
                << family.toStdString();
        }
    }
}

}  // namespace
