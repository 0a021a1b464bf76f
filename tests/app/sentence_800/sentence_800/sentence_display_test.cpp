/*
 * Exercises a widget that sets a Chinese sentence as a row of cells with pinyin above them, from
 * splitting the pinyin text to the painted pixels. The tests build a display from a pinyin string,
 * a sentence and options, then read back its cells, its cell rectangles and its height for a
 * width. Cells and rectangles share one index, which is the position in the sentence string.
 * Rectangles depend on the current width, so the layout tests resize the display before reading
 * them. The last two tests grab the widget as an image, one to look for colours and one to save
 * its looks.
 */
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QImage>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "page/sentence_800/widgets/sentence_display.h"
#include "sentence_800/sentence_800/sentence_widget_frame.h"
#include "support/controls_grab.h"
#include "theme/kx_theme.h"
#include "widget/text/custom_text.h"

namespace {

using SizeExtension::setWidth;

// fromRgba reads the value as 0xAARRGGBB and keeps the alpha, whereas fromRgb would ignore it. The
// cell colours are compared with operator==, which takes alpha into account.
const QColor kInk = QColor::fromRgba(KXTheme::kBaseTextColor);
const QColor kRed = QColor::fromRgba(0xFFFF5259);
const QColor kTeal = QColor::fromRgba(KXTheme::kAccentColor);

// Options not named here keep their defaults. The list is matched to the characters that take a
// syllable, not to string positions, so punctuation must not be given an entry.
SentenceDisplayOptions coloured(QList<QColor> colours) {
    SentenceDisplayOptions options;
    options.characterColors = std::move(colours);
    return options;
}

// Copies the syllable row in sentence order, with an empty string where a cell has nothing above
// its character.
QStringList syllablesOf(const SentenceDisplay& display) {
    QStringList syllables;
    for (const SentenceDisplay::Cell& cell : display.cells()) {
        syllables.append(cell.syllable);
    }
    return syllables;
}

// Picks one of the two colours a cell holds, so the same table row can check the character row and
// the pinyin row in turn.
QList<QColor> coloursOf(const SentenceDisplay& display, bool pinyin) {
    QList<QColor> colours;
    for (const SentenceDisplay::Cell& cell : display.cells()) {
        colours.append(pinyin ? cell.pinyinColor : cell.color);
    }
    return colours;
}

// Whether some pixel inside `box` of `image` is close to `colour`.
bool showsColourIn(const QImage& image, const QRectF& box, const QColor& colour) {
    // toAlignedRect rounds outward, so partly covered edge pixels are searched too. The
    // intersection keeps the coordinates inside the image, as pixelColor needs valid ones.
    const QRect area = box.toAlignedRect().intersected(image.rect());
    // QRect's bottom and right are the last row and column inside it, hence `<=`. A box outside
    // the image leaves an empty rectangle, the loops do not run and the answer is false.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // Text is antialiased, so an exact match could miss it. Each channel may be off by up
            // to 39: for kRed (255, 82, 89) a pixel of (230, 100, 110) matches, with differences
            // of 25, 18 and 21.
            if (std::abs(pixel.red() - colour.red()) < 40 &&
                std::abs(pixel.green() - colour.green()) < 40 &&
                std::abs(pixel.blue() - colour.blue()) < 40) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

// Runs of spaces, tabs and newlines separate the pieces, and a piece without a Latin letter, such
// as "123" or "—", is dropped. Case and tone marks survive, as "lǜ Lǘ" shows.
TEST(SentenceDisplayTokensTest, KeepsOnlyPiecesWithALatinLetter) {
    const struct {
        QString pinyin;
        QStringList tokens;
    } cases[] = {
        {"nǐ hǎo", {"nǐ", "hǎo"}},       {"  nǐ\t\thǎo \n ma  ", {"nǐ", "hǎo", "ma"}},
        {"nǐ ， hǎo 。", {"nǐ", "hǎo"}}, {"lǜ Lǘ", {"lǜ", "Lǘ"}},
        {"123 ？ — nǐ", {"nǐ"}},         {"", {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SentenceDisplay::_pinyinTokens(c.pinyin), c.tokens) << c.pinyin.toStdString();
    }
    // "ǚ" contains no ASCII letter, so a check limited to a-z would wrongly drop a syllable like
    // this one.
    EXPECT_TRUE(SentenceDisplay::_isPinyinToken(QStringLiteral("ǚ")));
    EXPECT_FALSE(SentenceDisplay::_isPinyinToken(QStringLiteral("，")));
}

// Tokens and colours are handed out along the sentence, and both move on at the same characters.
// In "你，好" with red and teal, 你 takes "nǐ" and red, the comma takes neither and shows itself in
// both rows, and 好 takes "hǎo" and teal.
TEST(SentenceDisplayCellsTest, EachUnitGetsItsSyllableAndColours) {
    // Pinyin over a default-coloured character is drawn in this half-strength ink, even when the
    // colour list names kInk explicitly. Another colour passes to the pinyin unchanged.
    const QColor ink50 = KXTheme::ff203d40With50();
    const struct {
        const char* name;
        QString pinyin;
        QString sentence;
        QList<QColor> colours;
        QStringList syllables;
        QList<QColor> characterColours;
        QList<QColor> pinyinColours;
    } cases[] = {
        {"extra tokens are not shown",
         "nǐ hǎo ma",
         "你好",
         {},
         {"nǐ", "hǎo"},
         {kInk, kInk},
         {ink50, ink50}},
        {"missing tokens leave the row empty",
         "nǐ hǎo",
         "你好吗",
         {},
         {"nǐ", "hǎo", ""},
         {kInk, kInk, kInk},
         {ink50, ink50, ink50}},
        {"a comma token is dropped and the comma shows in both rows",
         "nǐ ， hǎo",
         "你，好",
         {},
         {"nǐ", "，", "hǎo"},
         {kInk, kInk, kInk},
         {ink50, ink50, ink50}},
        {"a blank is a cell with an empty pinyin row",
         "nǐ hǎo",
         "你 好",
         {},
         {"nǐ", "", "hǎo"},
         {kInk, kInk, kInk},
         {ink50, ink50, ink50}},
        {"a short colour list leaves the rest in the default colour",
         "nǐ hǎo ma",
         "你好吗",
         {kRed},
         {"nǐ", "hǎo", "ma"},
         {kRed, kInk, kInk},
         {kRed, ink50, ink50}},
        {"the default colour keeps the pinyin at half",
         "nǐ hǎo",
         "你好",
         {kInk, kTeal},
         {"nǐ", "hǎo"},
         {kInk, kTeal},
         {ink50, kTeal}},
        {"colours skip punctuation",
         "nǐ hǎo",
         "你，好",
         {kRed, kTeal},
         {"nǐ", "，", "hǎo"},
         {kRed, kInk, kTeal},
         {kRed, ink50, kTeal}},
        {"other ideographs and non-BMP characters take no token or colour",
         "nǐ hǎo",
         QStringLiteral("〇你\U00020000好"),
         {kRed, kTeal},
         {"〇", "nǐ", QString(QChar(0xD840)), QString(QChar(0xDC00)), "hǎo"},
         {kInk, kRed, kInk, kInk, kTeal},
         {ink50, kRed, ink50, ink50, kTeal}},
    };
    for (const auto& c : cases) {
        SentenceDisplay display(c.pinyin, c.sentence, true, false, coloured(c.colours));
        // QString::size counts UTF-16 units, so U+20000 fills two cells, one per surrogate, and
        // "〇你\U00020000好" gives 5. A wrong count ends the test here, because the lists compared
        // next would be out of step.
        ASSERT_EQ(display.cells().size(), std::size_t(c.sentence.size())) << c.name;
        EXPECT_EQ(syllablesOf(display), c.syllables) << c.name;
        EXPECT_EQ(coloursOf(display, false), c.characterColours) << c.name;
        EXPECT_EQ(coloursOf(display, true), c.pinyinColours) << c.name;
    }
}

// A cell's width is the largest of its character, its syllable and the minimum, with the extra
// added afterwards. Cell 0 is decided by its syllable and cell 1, the blank, by the minimum.
TEST(SentenceDisplayCellsTest, ACellIsAsWideAsItsWiderTextOrTheMinimumPlusTheExtra) {
    SentenceDisplayOptions options;
    // In this style "zhuàng" comes out wider than its single character, which makes the syllable
    // decide the width. The first expectation below guards that premise.
    options.pinyinStyle = font_config::normal28();
    SentenceDisplay display(QStringLiteral("zhuàng lì"), QStringLiteral("壮 丽"), true, true,
                            options);
    const SentenceDisplay::Cell& wide = display.cells()[0];
    const SentenceDisplay::Cell& blank = display.cells()[1];
    // The options hold design sizes. setWidth brings them to the units the cells are measured in,
    // so the expected sums must go through it too.
    const qreal extra = setWidth(options.extraCellWidth);
    EXPECT_GT(wide.syllableWidth, wide.unitWidth);
    EXPECT_DOUBLE_EQ(wide.width, wide.syllableWidth + extra);
    EXPECT_LT(blank.unitWidth, setWidth(options.minCellWidth));
    EXPECT_DOUBLE_EQ(blank.width, setWidth(options.minCellWidth) + extra);
    // The blank uses up no token, so its syllable text is empty and adds nothing to the width.
    EXPECT_DOUBLE_EQ(blank.syllableWidth, 0);
    // Widths come from the fonts the rows are drawn with.
    const QFontMetricsF pinyinMetrics(
        CustomText::commonStyleOf(QString(), options.pinyinStyle, {}).font());
    EXPECT_DOUBLE_EQ(wide.syllableWidth, pinyinMetrics.horizontalAdvance(QStringLiteral("zhuàng")));
}

// Two displays differ just in whether pinyin is shown. Equal cell widths and left edges mean that
// switching the pinyin changes the height but does not move characters sideways or to another
// line.
TEST(SentenceDisplayLayoutTest, HidingThePinyinKeepsEveryWidthAndLineBreak) {
    const QString pinyin =
        QStringLiteral("wǒ men míng tiān zǎo shang qī diǎn zài xué xiào mén kǒu jiàn");
    const QString sentence = QStringLiteral("我们明天早上七点在学校门口见。");
    SentenceDisplay shown(pinyin, sentence, true, false);
    SentenceDisplay hidden(pinyin, sentence, false, false);
    // The rectangles belong to a given width, so both displays get 320 before they are compared.
    shown.resize(320, shown.heightForWidth(320));
    hidden.resize(320, hidden.heightForWidth(320));
    ASSERT_EQ(shown.cellRects().size(), hidden.cellRects().size());
    int lines = 1;
    for (std::size_t i = 0; i < shown.cellRects().size(); ++i) {
        EXPECT_DOUBLE_EQ(shown.cells()[i].width, hidden.cells()[i].width);
        EXPECT_DOUBLE_EQ(shown.cellRects()[i].left(), hidden.cellRects()[i].left());
        // A top lower down than the previous cell's marks a line break, and the hidden display
        // must break at that same index.
        if (i > 0 && shown.cellRects()[i].top() > shown.cellRects()[i - 1].top()) {
            ++lines;
            EXPECT_GT(hidden.cellRects()[i].top(), hidden.cellRects()[i - 1].top());
        }
    }
    // Keeps the test meaningful: if the sentence fitted on one line, the break check inside the
    // loop would not run at all.
    EXPECT_GT(lines, 1);
    EXPECT_LT(hidden.heightForWidth(320), shown.heightForWidth(320));
}

// Rebuilds the lines from the rectangles alone and checks them against the wrapping rules for both
// alignments and four widths.
TEST(SentenceDisplayLayoutTest, LinesFillTheWidthBetweenTheInsetsAndShareOneBaseline) {
    const QString pinyin =
        QStringLiteral("wǒ men míng tiān zǎo shang qī diǎn zài xué xiào mén kǒu jiàn");
    const QString sentence = QStringLiteral("我们明天早上七点在学校门口见。");
    SentenceDisplayOptions options;
    const qreal inset = setWidth(options.sideInset);
    const qreal spacing = setWidth(options.spacing);
    const qreal runSpacing = setWidth(options.runSpacing);
    for (const bool alignStart : {true, false}) {
        for (const int width : {200, 333, 480, 2000}) {
            SentenceDisplay display(pinyin, sentence, true, alignStart, options);
            display.resize(width, display.heightForWidth(width));
            const auto& rects = display.cellRects();
            const qreal available = width - 2 * inset;
            std::size_t lineStart = 0;
            int lines = 0;
            // The index runs one past the end so that the last line is closed as well. The bounds
            // check comes first in the condition below, which keeps rects[size] from being read.
            for (std::size_t i = 0; i <= rects.size(); ++i) {
                // Cells on one line share the same computed top, so exact comparison is enough to
                // tell lines apart.
                if (i < rects.size() && rects[i].top() == rects[lineStart].top()) {
                    continue;
                }
                // Cells lineStart .. i - 1 form one line.
                ++lines;
                const qreal left = rects[lineStart].left();
                const qreal right = rects[i - 1].right();
                EXPECT_LE(right - left, available + 1e-6);
                if (alignStart) {
                    EXPECT_DOUBLE_EQ(left, inset);
                } else {
                    // A centred line leaves equal free space on both sides, measured from the
                    // insets: left - inset on the left and width - inset - right on the right. The
                    // tolerance absorbs floating-point rounding.
                    EXPECT_NEAR(left - inset, width - inset - right, 1e-6);
                }
                for (std::size_t j = lineStart; j < i; ++j) {
                    EXPECT_DOUBLE_EQ(rects[j].bottom(), rects[lineStart].bottom());
                }
                // The next line's first cell would not have fitted on this one.
                if (i < rects.size()) {
                    // Together with the width limit above, this pins greedy wrapping: a line holds
                    // as many cells as fit and is not broken early.
                    EXPECT_GT(right - left + spacing + rects[i].width(), available);
                    EXPECT_DOUBLE_EQ(rects[i].top(), rects[i - 1].bottom() + runSpacing);
                }
                lineStart = i;
            }
            const qreal cellHeight = rects.front().height();
            // Gaps lie between lines, so three lines have two of them. The widget's height is an
            // integer and is rounded up, as rounding down could cut off the last line.
            EXPECT_EQ(display.heightForWidth(width),
                      qCeil(lines * cellHeight + (lines - 1) * runSpacing))
                << width;
            // Requires the three narrow widths to wrap and 2000 to fit on one line, so both
            // situations are really covered.
            EXPECT_EQ(lines == 1, width == 2000) << width;
        }
    }
}

// The width stays at 300 throughout, so no resize can trigger the new layout. setSentence itself
// has to drop the old rectangles: 2 cells become 10, counting the question mark.
TEST(SentenceDisplayLayoutTest, AnotherSentenceIsLaidOutAfreshAtTheSameWidth) {
    SentenceDisplay display(QStringLiteral("nǐ hǎo"), QStringLiteral("你好"), true, false);
    display.resize(300, display.heightForWidth(300));
    ASSERT_EQ(display.cellRects().size(), 2u);
    const int shortHeight = display.heightForWidth(300);
    display.setSentence(QStringLiteral("qǐng wèn qù huǒ chē zhàn zěn me zǒu"),
                        QStringLiteral("请问去火车站怎么走？"), true, true, coloured({kRed}));
    ASSERT_EQ(display.cellRects().size(), 10u);
    EXPECT_GT(display.heightForWidth(300), shortHeight);
    EXPECT_DOUBLE_EQ(display.cellRects()[0].left(), setWidth(SentenceDisplayOptions().sideInset));
    EXPECT_EQ(display.cells()[0].color, kRed);
    display.setSentence(QStringLiteral("nǐ hǎo"), QStringLiteral("你好"), false, false);
    EXPECT_FALSE(display.showsPinyin());
    // It is the same short sentence at the same width, so the lower height comes from the missing
    // pinyin row.
    EXPECT_LT(display.heightForWidth(300), shortHeight);
}

TEST(SentenceDisplayLayoutTest, ALayoutGivesItTheHeightItsWidthNeeds) {
    QWidget card;
    auto* column = new QVBoxLayout(&card);
    column->setContentsMargins(10, 10, 10, 10);
    auto* display = new SentenceDisplay(QStringLiteral("qǐng wèn qù huǒ chē zhàn zěn me zǒu"),
                                        QStringLiteral("请问去火车站怎么走？"), true, false);
    column->addWidget(display);
    column->addStretch();
    // The column layout passes height-for-width through to the card, so the card asks for what the
    // wrapped sentence needs at its inner width.
    card.resize(260, card.heightForWidth(260));
    card.show();
    // Layout requests are posted events. Sending them here applies the geometry without running an
    // event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // 260 less the two margins of 10 leaves 240.
    EXPECT_EQ(display->width(), 240);
    EXPECT_GE(display->height(), display->heightForWidth(240));
    EXPECT_GT(display->heightForWidth(240), display->heightForWidth(2000));
    EXPECT_LE(display->cellRects().back().bottom(), display->height());
}

// Red is given to the first character alone, so it must appear in both rows of cell 0 and nowhere
// in cell 1.
TEST(SentenceDisplayRenderTest, ColouredCharactersAndTheirPinyinAreDrawnInTheirColour) {
    SentenceDisplay display(QStringLiteral("nǐ hǎo"), QStringLiteral("你好"), true, true,
                            coloured({kRed}));
    display.resize(display.sizeHint());
    const QImage shown = display.grab().toImage();
    const QRectF first = display.cellRects()[0];
    const QRectF second = display.cellRects()[1];
    // The cell is the pinyin row above the character row. Taking the character font's line height
    // from the cell's height leaves the height of the pinyin row, which splits the first cell into
    // two search boxes.
    const qreal pinyinRow =
        first.height() -
        QFontMetricsF(CustomText::commonStyleOf(QString(), font_config::normal28(), {}).font())
            .height();
    const QRectF firstPinyin(first.left(), first.top(), first.width(), pinyinRow);
    const QRectF firstCharacter(first.left(), first.top() + pinyinRow, first.width(),
                                first.height() - pinyinRow);
    EXPECT_TRUE(showsColourIn(shown, firstPinyin, kRed));
    EXPECT_TRUE(showsColourIn(shown, firstCharacter, kRed));
    EXPECT_FALSE(showsColourIn(shown, second, kRed));
    EXPECT_TRUE(showsColourIn(shown, second, kInk));
}

TEST(SentenceDisplayGrabTest, SavesTheLooksOfASentence) {
    const QString pinyin =
        QStringLiteral("jīn tiān tiān qì hěn hǎo ， wǒ men yì qǐ qù gōng yuán sàn bù ba 。");
    const QString sentence = QStringLiteral("今天天气很好，我们一起去公园散步吧。");
    // These 14 colours meet 16 characters that take a syllable, so 步 and 吧 fall back to the
    // default ink. The comma takes none: the ninth entry, red, lands on 一, the tenth character of
    // the string.
    const QList<QColor> colours = {
        kInk, kInk, kRed, kInk, QColor::fromRgba(0xFFFFA501), kInk, kInk, kInk, kRed,
        kInk, kInk, kInk, kInk, QColor::fromRgba(0xFFFFA501)};
    const struct {
        const char* name;
        bool showPinyin;
        bool alignStart;
        QList<QColor> colours;
    } looks[] = {
        {"sentence800_display_centred", true, false, {}},
        {"sentence800_display_centred_coloured", true, false, colours},
        {"sentence800_display_left_coloured", true, true, colours},
        {"sentence800_display_left_pinyin_hidden", false, true, {}},
    };
    for (const auto& look : looks) {
        auto frame =
            sentenceWidgetFrame(new SentenceDisplay(pinyin, sentence, look.showPinyin,
                                                    look.alignStart, coloured(look.colours)),
                                520);
        EXPECT_TRUE(saveControlGrab(*frame, look.name)) << look.name;
    }
}
