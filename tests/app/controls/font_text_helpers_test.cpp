/*
 * Covers the helpers that turn strings, integers and doubles into TextView widgets, from the
 * resolved style down to painted pixels. The helpers multiply the given size by 0.9, so expected
 * sizes differ from the arguments. Tap tests send mouse events straight to a laid-out view, line
 * tests wrap a long text at a fixed width, and the render test counts coloured pixels in a grab.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <memory>
#include <stdexcept>

#include "lib_base/extension/double_extension.h"
#include "lib_base/extension/int_extension.h"
#include "lib_base/extension/string_extension.h"
#include "lib_base/widgets/text_view.h"

namespace {

const QColor kTextColor(0xFF203D40);
const QColor kLinkColor(0xFF2BC5D6);
const QString kLongText =
    QStringLiteral("普通话水平测试是对应试人运用普通话所达到的规范程度的测查和评定");

// The helpers return a bare pointer to a view that has no parent here, so the test has to own and
// delete it.
std::unique_ptr<TextView> own(TextView* view) {
    return std::unique_ptr<TextView>(view);
}

TEST(FontTextHelpersTest, StringTextScalesByPointNineWithTheDefaultFamily) {
    StringExtension::TextOptions options;
    options.color = kTextColor;
    options.maxLines = 2;
    options.overflow = TextOverflow::ellipsis;
    options.textAlign = Qt::AlignHCenter;
    options.height = 1.5;
    const auto view = own(StringExtension::toText(QStringLiteral("标题"), 16, options));
    const TextStyle& style = view->resolvedStyle();
    // 16 x 0.9 = 14.4; a caller passes the design size and never the scaled one.
    EXPECT_DOUBLE_EQ(*style.fontSize, 14.4);
    EXPECT_EQ(*style.fontWeight, 400);
    EXPECT_EQ(*style.fontFamily, QStringLiteral("NotoSansSC"));
    EXPECT_EQ(*style.color, kTextColor);
    EXPECT_DOUBLE_EQ(*style.height, 1.5);
    // Not set in the options above, so this is the value the helper fills in.
    EXPECT_DOUBLE_EQ(*style.decorationThickness, 1.0);
    EXPECT_EQ(view->options().maxLines, 2);
    EXPECT_EQ(view->options().overflow, TextOverflow::ellipsis);
    EXPECT_EQ(view->options().alignment, Qt::AlignHCenter);
    EXPECT_EQ(view->displayedText(), QStringLiteral("标题"));
}

// Bold means weight 600 and overrides even a heavier request: bold with 700 still gives 600.
// Without bold the given weight counts, and 400 stands in when there is none.
TEST(FontTextHelpersTest, BoldWinsOverTheGivenWeight) {
    const struct {
        bool bold;
        std::optional<int> fontWeight;
        int expected;
    } cases[] = {
        {true, 700, 600}, {true, std::nullopt, 600}, {false, 700, 700}, {false, std::nullopt, 400}};
    for (const auto& c : cases) {
        StringExtension::TextOptions options;
        options.bold = c.bold;
        options.fontWeight = c.fontWeight;
        const auto view = own(StringExtension::toText(QStringLiteral("字"), 14, options));
        EXPECT_EQ(*view->resolvedStyle().fontWeight, c.expected);
    }
}

TEST(FontTextHelpersTest, AGivenFamilyReplacesTheDefault) {
    StringExtension::TextOptions options;
    options.fontFamily = QStringLiteral("DIN");
    options.decoration = TextDecoration::underline;
    options.decorationColor = kLinkColor;
    const auto view = own(StringExtension::toText(QStringLiteral("85"), 14, options));
    EXPECT_EQ(*view->resolvedStyle().fontFamily, QStringLiteral("DIN"));
    EXPECT_EQ(*view->resolvedStyle().decoration, TextDecoration::underline);
    EXPECT_EQ(*view->resolvedStyle().decorationColor, kLinkColor);
}

TEST(FontTextHelpersTest, NumbersShowTheirDecimalAndRoundTripTexts) {
    const auto integer = own(IntExtension::toText(85, kTextColor, 20, true));
    EXPECT_EQ(integer->displayedText(), QStringLiteral("85"));
    EXPECT_DOUBLE_EQ(*integer->resolvedStyle().fontSize, 18);
    EXPECT_EQ(*integer->resolvedStyle().fontWeight, 600);

    // A whole double keeps its decimal, so 90.0 shows as "90.0" and not "90", unlike the integer
    // above.
    for (const auto& [value, text] : {std::pair{92.5, "92.5"}, std::pair{90.0, "90.0"}}) {
        const auto real = own(DoubleExtension::toText(value, kTextColor));
        EXPECT_EQ(real->span().text, QString::fromLatin1(text));
        // No size is passed, so this is the default of 24 after scaling: 24 x 0.9 = 21.6. The
        // default weight is 500, not the 400 of plain strings.
        EXPECT_DOUBLE_EQ(*real->resolvedStyle().fontSize, 21.6);
        EXPECT_EQ(*real->resolvedStyle().fontWeight, 500);
        EXPECT_EQ(real->options().overflow, TextOverflow::ellipsis);
    }
}

TEST(FontTextHelpersTest, RichTextChildrenInheritTheRootStyle) {
    std::vector<TextSpan> children;
    // This child has an empty style and so takes everything from the root.
    children.push_back(TextSpan{QStringLiteral("，其余"), {}, {}, {}});
    children.push_back(StringExtension::toTextSpan(QStringLiteral("查看"), kLinkColor, 12, [] {}));
    const auto view = own(StringExtension::toRichText(QStringLiteral("得分"), std::move(children),
                                                      kTextColor, 20, true));
    const TextStyle& root = view->resolvedStyle();
    EXPECT_DOUBLE_EQ(*root.fontSize, 18);
    EXPECT_EQ(*root.fontWeight, 600);
    EXPECT_DOUBLE_EQ(*root.height, 1.8);
    EXPECT_EQ(*root.color, kTextColor);
    // The root's own text comes first, then the children in their order.
    EXPECT_EQ(view->displayedText(), QStringLiteral("得分，其余查看"));

    const TextSpan& link = view->span().children[1];
    // The child's size is scaled from its own argument, 12 x 0.9 = 10.8, and does not depend on
    // the root's 18. It also has its own line height, 1.2 against the root's 1.8.
    EXPECT_DOUBLE_EQ(*link.style.fontSize, 10.8);
    EXPECT_DOUBLE_EQ(*link.style.height, 1.2);
    EXPECT_EQ(*link.style.color, kLinkColor);
    EXPECT_FALSE(link.style.fontWeight.has_value());  // taken from the root

    const auto plain = own(StringExtension::toRichText(QStringLiteral("得分"), {}, kTextColor, 20));
    EXPECT_EQ(*plain->resolvedStyle().fontWeight, 400);
}

// A rich text "说明" followed by a tappable "查看", laid out on one line.
class FontTextTapTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::vector<TextSpan> children;
        // The handler captures the fixture and counts calls, so a test can tell a single tap from
        // a double report.
        children.push_back(StringExtension::toTextSpan(QStringLiteral("查看"), kLinkColor, 20,
                                                       [this] { ++taps_; }));
        view_ = own(StringExtension::toRichText(QStringLiteral("说明"), std::move(children),
                                                kTextColor, 20));
        // At its size hint the view fits the text tightly, so the link ends at the right edge.
        // linkPoint() depends on that.
        view_->resize(view_->sizeHint());
    }

    // Sends a press and a release at one point. The release reports no button as held, as Qt does,
    // because the button is already up by then.
    void click(QPointF position) {
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, position, view_->mapToGlobal(position), Qt::LeftButton,
                              type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                              Qt::NoModifier);
            QApplication::sendEvent(view_.get(), &event);
        }
    }

    void hover(QPointF position) {
        QMouseEvent event(QEvent::MouseMove, position, view_->mapToGlobal(position), Qt::NoButton,
                          Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(view_.get(), &event);
    }

    // Both points lie 3 pixels in from a side at half height: the left one hits the root text, the
    // right one the link.
    QPointF rootPoint() const { return {3, view_->height() / 2.0}; }
    QPointF linkPoint() const { return {view_->width() - 3.0, view_->height() / 2.0}; }

    int taps_ = 0;
    std::unique_ptr<TextView> view_;
};

TEST_F(FontTextTapTest, TappingTheSpanCallsItsHandler) {
    click(linkPoint());
    EXPECT_EQ(taps_, 1);
    // A click on the root text must leave the count at 1.
    click(rootPoint());
    EXPECT_EQ(taps_, 1);
}

TEST_F(FontTextTapTest, ThePointerTurnsIntoAHandOverTheSpan) {
    hover(linkPoint());
    EXPECT_EQ(view_->cursor().shape(), Qt::PointingHandCursor);
    hover(rootPoint());
    EXPECT_EQ(view_->cursor().shape(), Qt::ArrowCursor);
}

// The press lands on the link and the release on the root text. A tap needs both on the span, so
// the user can still slide off to cancel.
TEST_F(FontTextTapTest, APressThatEndsOutsideTheSpanIsNoTap) {
    QMouseEvent press(QEvent::MouseButtonPress, linkPoint(), linkPoint(), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view_.get(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, rootPoint(), rootPoint(), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view_.get(), &release);
    EXPECT_EQ(taps_, 0);
}

// Wraps the long text at 120 pixels and takes the height that width asks for, so the height shows
// how many lines were allowed. No value for maxLines means no limit.
std::unique_ptr<TextView> longText(std::optional<int> maxLines, TextOverflow overflow) {
    StringExtension::TextOptions options;
    options.maxLines = maxLines;
    options.overflow = overflow;
    auto view = own(StringExtension::toText(kLongText, 20, options));
    view->resize(120, view->heightForWidth(120));
    return view;
}

// Hanzi are about as wide as the font size, here 20 x 0.9 = 18, so a line of 120 pixels holds
// about six. The 31 characters need well over two lines, and both limits really cut.
TEST(FontTextLinesTest, LineLimitEndsInAnEllipsisOrACut) {
    const auto all = longText(std::nullopt, TextOverflow::ellipsis);
    const auto ellipsis = longText(2, TextOverflow::ellipsis);
    const auto clip = longText(2, TextOverflow::clip);
    const auto single = longText(1, TextOverflow::clip);

    EXPECT_EQ(all->displayedText(), kLongText);
    EXPECT_GT(all->height(), ellipsis->height());
    EXPECT_EQ(ellipsis->height(), clip->height());
    // One pixel of tolerance, since two lines rounded together can differ from twice one rounded
    // line.
    EXPECT_NEAR(clip->height(), 2 * single->height(), 1);

    const QString shown = ellipsis->displayedText();
    ASSERT_TRUE(shown.endsWith(QChar(0x2026)));
    // Without its ellipsis the shown text must be an unchanged beginning of the full text.
    EXPECT_TRUE(kLongText.startsWith(shown.chopped(1)));
    EXPECT_LT(shown.size(), kLongText.size());

    EXPECT_FALSE(clip->displayedText().endsWith(QChar(0x2026)));
    EXPECT_TRUE(kLongText.startsWith(clip->displayedText()));
    EXPECT_LT(clip->displayedText().size(), kLongText.size());
}

TEST(FontTextLinesTest, LineHeightIsAMultipleOfTheFontSize) {
    StringExtension::TextOptions options;
    options.height = 2;
    const auto tall = own(StringExtension::toText(QStringLiteral("一行"), 20, options));
    // 500 pixels are ample for two characters, so this is the height of a single line.
    EXPECT_EQ(tall->heightForWidth(500), 36);  // 2 x 18
    EXPECT_EQ(tall->sizeHint().height(), 36);
}

// A limit of 0 is an error and not another way to say "no limit", which is an absent value.
TEST(FontTextLinesTest, ALimitOfNoLinesIsRefused) {
    EXPECT_THROW(
        TextView(TextSpan{QStringLiteral("x"), {}, {}, {}}, TextViewOptions{Qt::AlignLeft, 0}),
        std::invalid_argument);
}

TEST(FontTextRenderTest, DecorationIsDrawnInItsColour) {
    const QColor red(0xFFFF0000);
    // Paints the text with one decoration and counts the pixels in the decoration's colour. The
    // text has a different colour, so its glyphs add nothing.
    const auto countRed = [&](TextDecoration decoration) {
        StringExtension::TextOptions options;
        options.color = kTextColor;
        options.decoration = decoration;
        options.decorationColor = red;
        const auto view = own(StringExtension::toText(QStringLiteral("下划线"), 30, options));
        view->resize(view->sizeHint());
        const QImage image = view->grab().toImage();
        int reds = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                // Adds 1 for an exact match only; pixels blended at an edge do not count.
                reds += image.pixelColor(x, y) == red;
            }
        }
        return reds;
    };
    EXPECT_EQ(countRed(TextDecoration::none), 0);
    // A loose lower bound: three characters at 30 x 0.9 = 27 pixels make a line of about 81, so
    // font differences do not matter.
    EXPECT_GT(countRed(TextDecoration::underline), 20);
    EXPECT_GT(countRed(TextDecoration::lineThrough), 20);
}

}  // namespace
