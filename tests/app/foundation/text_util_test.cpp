/*
 * Checks the parsing of annotated Chinese text: words with bracketed pinyin, paragraphs, bracketed
 * time stamps and timed lines stored by key. Results keep the order of the text, and pieces that
 * do not fit the expected form are passed over without an error.
 */
#include <gtest/gtest.h>

#include "utils/text_util.h"

namespace {

using std::chrono::milliseconds;

TEST(TextUtilTest, SplittingAWordFromItsPinyin) {
    // A split needs a word before the bracket and the closing bracket at the very end. Other texts
    // come back as one part, and an empty text gives one empty part, not an empty list.
    const std::pair<QString, QStringList> cases[] = {
        {"好(hao)", {"好", "hao"}},
        {"好", {"好"}},
        {"  好  ", {"好"}},
        {"好(hao", {"好(hao"}},
        {"好(hao)啊", {"好(hao)啊"}},
        {"", {""}},
        {"你好 (ni hao)", {"你好 ", "ni hao"}},
        {" (hao)", {" (hao)"}},
    };
    for (const auto& [text, parts] : cases) {
        EXPECT_EQ(TextUtil::splitWordAndPinyin(text), parts) << text.toStdString();
    }
}

TEST(TextUtilTest, ExtractingAnnotatedWords) {
    // 啊 has no brackets and is dropped; the spaces between words, including the wide one below, do
    // not become part of a word.
    EXPECT_EQ(TextUtil::extractWords("你好(ni hao) 世界(shi jie) 啊"),
              (QList<WordPinyin>{{"你好", "ni hao"}, {"世界", "shi jie"}}));
    EXPECT_EQ(TextUtil::extractWords("我(wǒ)\u3000们(men)"),
              (QList<WordPinyin>{{"我", "wǒ"}, {"们", "men"}}));
    EXPECT_EQ(TextUtil::extractWords("字 (zì)"), (QList<WordPinyin>{{"字 ", "zì"}}));  // as written
    EXPECT_TRUE(TextUtil::extractWords("(hao)").isEmpty());
    EXPECT_TRUE(TextUtil::extractWords("").isEmpty());
}

TEST(TextUtilTest, ParagraphsAreTheTrimmedPiecesBetweenBlankLines) {
    // A line of spaces counts as blank, while a single line break stays inside its paragraph.
    EXPECT_EQ(TextUtil::extractParagraphs("  第一段。\n\n   \n\n第二段\n续\n\n"),
              (QStringList{"第一段。", "第二段\n续"}));
    EXPECT_TRUE(TextUtil::extractParagraphs("").isEmpty());
}

TEST(TextUtilTest, TimeStampsAndTheirSpans) {
    // Two digits are needed in each place, so [1:02.50] and [00:01.5] are skipped. The last pair
    // is hundredths after a dot or a colon: 01:02.50 is 62 s + 500 ms = 62500, and 00:03:07 is
    // 3070.
    const QList<milliseconds> stamps = TextUtil::extractTimestampsAsDuration(
        "[01:02.50]a\n[00:03:07]b [1:02.50] [00:01.5] [10:00.00]");
    EXPECT_EQ(stamps,
              (QList<milliseconds>{milliseconds(62500), milliseconds(3070), milliseconds(600000)}));

    // Each stamp is paired with the next, so three stamps give two spans and one gives none.
    // Nothing is sorted: the first span runs backwards.
    const auto spans = TextUtil::convertListToMap(stamps);
    ASSERT_EQ(spans.size(), 2);
    EXPECT_EQ(spans[0], std::make_pair(milliseconds(62500), milliseconds(3070)));
    EXPECT_EQ(spans[1], std::make_pair(milliseconds(3070), milliseconds(600000)));
    EXPECT_TRUE(TextUtil::convertListToMap(QList<int>{1}).isEmpty());
}

TEST(TextUtilTest, TimedTextLinesByKey) {
    const TimedTextMap lines = TextUtil::parseTimedTextToMap(
        "[00:01.50]我(wǒ) 们\n"
        "\n"
        "no key here\n"
        "[title]标(biāo) 题(tí)\n"
        "[00:01.50]你(nǐ)\r\n"
        "  [00:02.00] [x] 好(hǎo)");
    // Six lines leave three entries: the empty line and the one without a key are skipped, and the
    // repeated key shares an entry.
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0].first, "00:01.50");
    EXPECT_EQ(lines[0].second, (QList<WordPinyin>{{"你", "nǐ"}}));  // replaced, first place kept
    EXPECT_EQ(lines[1].first, "title");
    EXPECT_EQ(lines[1].second, (QList<WordPinyin>{{"标", "biāo"}, {"题", "tí"}}));
    EXPECT_EQ(lines[2].first, "00:02.00");
    // The first bracket on the line is the key; the later [x] becomes neither a key nor a word.
    EXPECT_EQ(lines[2].second, (QList<WordPinyin>{{"好", "hǎo"}}));
}

}  // namespace
