/*
 * Checks text styling and layout: the size and weight the style lookups give, the font families a
 * common style names, and how text views and span layouts break lines. The style tests read values
 * straight out of variant maps. The layout tests measure real fonts, so they compare heights and
 * widths with each other instead of with fixed pixel counts.
 */
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <map>
#include <memory>

#include "config/font_config.h"
#include "lib_base/widgets/text_span_layout.h"
#include "widget/text/custom_text.h"
#include "widget/text/font_style.h"

namespace {

// A style without the size key yields 0, because the map then gives an invalid variant.
qreal sizeOf(const QVariantMap& style) {
    return style.value(font_config::kFontSizeKey).toReal();
}

TEST(FontStyleTest, ArticleSizesFollowTheSettings) {
    struct Case {
        const char* name;
        QVariantMap style;
        qreal designSize;
    };
    const Case cases[] = {
        {"characters, no setting", getFontStyleByCf(std::nullopt, std::nullopt), 14},
        {"characters, large article", getFontStyleByCf(std::nullopt, FontStyleType::large), 20},
        {"characters, small test size wins",
         getFontStyleByCf(ChangeTextSize::small, FontStyleType::superLarge), 14},
        {"characters, normal test size", getFontStyleByCf(ChangeTextSize::normal, std::nullopt),
         18},
        {"characters, large test size", getFontStyleByCf(ChangeTextSize::large, std::nullopt), 22},
        {"characters, extra large test size",
         getFontStyleByCf(ChangeTextSize::extraLarge, std::nullopt), 26},
        {"word, super large", getFontStyleWord(FontStyleType::superLarge), 24},
        {"pinyin, normal", getFontStylePy(FontStyleType::normal), 11},
        {"pinyin, large", getFontStylePy(FontStyleType::large), 15},
        {"pinyin, super large", getFontStylePy(FontStyleType::superLarge), 17},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The expectation is relative to normal14, so it holds whatever size that style carries:
        // if it gave 28, a design size of 20 would have to come out as 40.
        EXPECT_DOUBLE_EQ(sizeOf(c.style), sizeOf(font_config::normal14()) * c.designSize / 14);
        EXPECT_EQ(c.style.value(font_config::kFontWeightKey).toInt(), font_config::kNormalWeight);
    }
}

TEST(CommonTextStyleTest, NamesItsFamilyThenTheFallbacks) {
    // With an empty family the default NotoSansSC stands twice in the list, once as the family and
    // once as the first fallback.
    for (const QString& family : {QString(), QStringLiteral("Din")}) {
        CustomText::Options options;
        options.fontFamily = family;
        const CommonTextStyle style = CustomText::commonStyleOf(QStringLiteral("字"), {}, options);
        const QString expected = family.isEmpty() ? QStringLiteral("NotoSansSC") : family;
        EXPECT_EQ(style.defaultFontFamily(), expected);
        EXPECT_EQ(style.fontFamilies(), (QStringList{expected, "NotoSansSC", "Microsoft YaHei",
                                                     "PingFang SC", "Noto Sans CJK SC"}));
        EXPECT_EQ(style.fontWeight, font_config::kNormalWeight);
        EXPECT_DOUBLE_EQ(style.fontSize, sizeOf(font_config::normal14()));
    }
}

TEST(CustomTextTest, StaysOnOneLineWithAnEllipsisUnlessItWraps) {
    const QString text = QStringLiteral("普通话水平测试的朗读短文一共四百字左右");
    CustomText cut(text, font_config::normal14(), QColor(Qt::black));
    cut.resize(80, cut.heightForWidth(80));
    EXPECT_TRUE(cut.displayedText().endsWith(QChar(0x2026)));

    CustomText::Options wrapping;
    wrapping.softWrap = true;
    CustomText wrapped(text, font_config::normal14(), wrapping);
    EXPECT_GT(wrapped.heightForWidth(80), cut.heightForWidth(80));
}

// A view keeps the lines of the widths it was asked for last: whatever the order of the
// questions, each answer is the one a fresh view gives.
TEST(CustomTextTest, EachWidthKeepsItsOwnHeightWhateverWasAskedBefore) {
    const QString text = QStringLiteral("普通话水平测试的朗读短文一共四百字左右，读完再答题");
    CustomText::Options wrapping;
    wrapping.softWrap = true;
    // A new view has no earlier widths to remember, so its answers serve as the reference.
    const auto fresh = [&] {
        return std::make_unique<CustomText>(text, font_config::normal14(), wrapping);
    };
    const QSize natural = fresh()->sizeHint();
    // Widths return after others were asked, 60 three times, so an answer kept under the wrong
    // width would show up.
    const int widths[] = {60, 120, 200, 400, 60, 400, 120, 200, 60};
    std::map<int, int> heights;
    for (const int width : widths) {
        heights[width] = fresh()->heightForWidth(width);
    }
    // If the widths gave equal heights, a view that mixed them up would pass unnoticed.
    ASSERT_GT(heights[60], heights[400]);

    const auto view = fresh();
    for (const int width : widths) {
        SCOPED_TRACE(width);
        EXPECT_EQ(view->heightForWidth(width), heights[width]);
        EXPECT_EQ(view->sizeHint(), natural);
    }
}

// A link keeps to one line however narrow the text, and a tab is a blank, not a wide stop.
TEST(TextSpanLayoutTest, ALinkIsNeverBrokenAndATabIsABlank) {
    TextSpan line;
    line.children.push_back({QStringLiteral("我已阅读并同意《用户注册协议》和"), {}, {}, {}});
    // The callable in the last member makes this child the link; the first child leaves it empty.
    line.children.push_back({QStringLiteral("《隐私政策》"), {}, {}, [] {}});
    const TextSpanLayout text(line, {});
    // From the narrowest width the link fits in.
    for (int width = 100; width <= 320; width += 10) {
        SCOPED_TRACE(width);
        const TextSpanLayout::Lines lines = text.layOut(width);
        const QString laidOut = lines.layout->text();
        // The text before the link has a bracket pair of its own, which may break, so the last
        // pair is the one to look up.
        const int open = int(laidOut.lastIndexOf(u'《'));
        const int close = int(laidOut.lastIndexOf(u'》'));
        EXPECT_EQ(lines.layout->lineForTextPosition(open).lineNumber(),
                  lines.layout->lineForTextPosition(close).lineNumber());
        // Whatever the layout does to keep the link whole, the text given back must equal the
        // source, with nothing added or lost.
        EXPECT_EQ(TextSpanLayout::shownText(lines),
                  QStringLiteral("我已阅读并同意《用户注册协议》和《隐私政策》"));
    }

    TextSpan padded;
    padded.text = QStringLiteral("\t\t\t\t提交\t\t\t\t");
    const TextSpanLayout button(padded, {});
    const TextSpanLayout::Lines natural = button.layOut(1e6);
    const QFontMetricsF metrics(natural.layout->font());
    // Eight tabs drawn as blanks take the width of eight spaces; the ninth is slack for rounding.
    // Tabs widened to tab stops would exceed the limit.
    EXPECT_LT(
        natural.layout->lineAt(0).naturalTextWidth(),
        metrics.horizontalAdvance(QStringLiteral("提交")) + 9 * metrics.horizontalAdvance(u' '));
}

}  // namespace
