/*
 * Checks how annotated Chinese passages become reference text, timed segments, milliseconds, a
 * short extract and display text. Most tests are tables of literal inputs and outputs fed to
 * stateless calls, so the cases do not depend on each other. The small helper at the top builds
 * the word marks for the tests that start from marks instead of raw text. Tone numbers follow
 * spoken Mandarin, so an expected tone can differ from the accent in the input.
 */
#include <gtest/gtest.h>

#include <memory>

#include "entity/dye_word_pin.h"
#include "entity/line_content_entity.h"
#include "entity/video_course/subtitle.h"
#include "utils/essay_utils.h"
#include "utils/string_utils.h"

namespace {

using namespace std::chrono_literals;

// Without a pinyin argument the field keeps its default, while "" sets an empty string. The tests
// use both.
std::shared_ptr<DyeWordPin> passageMark(const char* word, const char* pinyin = nullptr) {
    auto mark = std::make_shared<DyeWordPin>();
    mark->word = QString::fromUtf8(word);
    if (pinyin) {
        mark->pinyin = QString::fromUtf8(pinyin);
    }
    return mark;
}

// Only characters with a bracketed reading survive, joined by "," per bracket. Two third tones in
// a row turn the first into a second, so nǐ hǎo gives ni2 hao3. 一 becomes yi2 before a fourth tone
// and yi4 before a third. A neutral tone is written 0, ü is written v, and a bare r becomes
// "(er:1)" without its character.
TEST(PassageText, ReferenceTextOfAnnotatedRawText) {
    const struct {
        const char* raw;
        const char* expected;
    } cases[] = {
        {"[00:01.20]《春》盼望着(pàn wàng zhe)，东风来了(dōng fēng lái le)",
         "盼(pan4)望(wang4)着(zhe0),东(dong1)风(feng1)来(lai2)了(le0)"},
        {"你好(nǐ hǎo)", "你(ni2)好(hao3)"},
        {"花儿(huār)", "花(hua1)(er:1)"},
        {"一点儿(yī diǎn r)", "一(yi4)点(dian3)(er:1)"},
        {"女儿(nǚ ér)", "女(nv3)儿(er2)"},
        // Characters past the syllables are read "(0)".
        {"图书馆(tú shū)", "图(tu2)书(shu1)馆(0)"},
        {"没有读音的字", ""},
        // Blanks between a word and its bracket keep the word; a line break does not.
        {"学习 (xue2 xi2) 朋友(peng2 you3)", "学(xue2)习(xi2),朋(peng2)友(you3)"},
        {"快乐\t  (kuai4 le4)", "快(kuai4)乐(le4)"},
        {"快乐\n(kuai4 le4)", ""},
        // Syllables part at ASCII blanks; only a plain blank reads as a syllable break for the
        // tone changes, and an ideographic space parts nothing.
        {"你好(nǐ\t\thǎo)", "你(ni3)好(hao3)"},
        {"你好(nǐ\u3000hǎo)", "你(ni\u3000hao3)好(0)"},
        {"一样(yī yàng)一起(yī qǐ)", "一(yi2)样(yang4),一(yi4)起(qi3)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StringUtils::processSubtitle(QString::fromUtf8(c.raw)),
                  QString::fromUtf8(c.expected))
            << c.raw;
    }
}

TEST(PassageText, ReferenceTextOfMarks) {
    // A comma separates syllables inside a mark, and a space separates marks in the result. Marks
    // with no pinyin or an empty one vanish, while the single-syllable 长 comes out as the bare
    // character.
    const DyeWordPinList marks{passageMark("你好", "nǐ,hǎo"), passageMark("，"),
                               passageMark("长", "cháng"),    passageMark("天", ""),
                               passageMark("花儿", "huā,r"),  passageMark("我们", "wǒ,men")};
    EXPECT_EQ(StringUtils::processSubtitleByDwpList(marks),
              QStringLiteral("你(ni2)好(hao3) 长 花(hua1)(er:1) 我(wo3)们(men0)"));
}

// Text before the first stamp is dropped, and so is the blank segment at 00:00:02. A stamp that
// occurs twice keeps its later text, so 我 replaces 你 under 00:00:01.
TEST(PassageText, SegmentsByStamp) {
    const auto segments = StringUtils::processSubtitleBySegment(
        QString::fromUtf8("前言[00:00:01]你(nǐ)[00:00:02]  [00:00:03]好(hǎo)[00:00:01]我(wǒ)"));
    ASSERT_EQ(segments.size(), 2u);
    EXPECT_EQ(segments[0].first, QStringLiteral("00:00:01"));
    EXPECT_EQ(segments[0].second, QStringLiteral("我(wo3)"));
    EXPECT_EQ(segments[1].first, QStringLiteral("00:00:03"));
    EXPECT_EQ(segments[1].second, QStringLiteral("好(hao3)"));
}

TEST(PassageText, TimeStamps) {
    // "01:02.50" is 60000 + 2000 + 50 * 10 = 62500. Malformed text and values past int64 give 0.
    // The last row is the largest whole minute that fits: 153722867280912 * 60000 leaves room for
    // 55807 ms, so adding 56 seconds overflows.
    const struct {
        const char* text;
        int64_t ms;
    } times[] = {{"01:02.50", 62500},
                 {"01:02:50", 62500},
                 {"00:00.00", 0},
                 {"abc", 0},
                 {"01:02", 0},
                 {"", 0},
                 {"999999999999999:00.00", 0},
                 {"153722867280912:56.00", 0},
                 {"00:9223372036854775807.00", 0},
                 {"00:00.922337203685477581", 0},
                 {"153722867280912:00.00", 9223372036854720000}};
    for (const auto& c : times) {
        EXPECT_EQ(essay_utils::str2time(QString::fromUtf8(c.text)), c.ms) << c.text;
    }
    // The brackets are required here; the bare form accepted by str2time throws.
    EXPECT_EQ(essay_utils::convertTimeString2Milliseconds(QStringLiteral("[01:02.50]")), 62500ms);
    EXPECT_THROW(essay_utils::convertTimeString2Milliseconds(QStringLiteral("01:02.50")),
                 std::invalid_argument);

    // The part after the second colon counts hundredths: 00:02:05 is 2000 + 5 * 10 = 2050.
    EXPECT_EQ(essay_utils::getTimestampFromRawString(QStringLiteral("[00:01:20]甲[00:02:05]乙")),
              (std::vector<int64_t>{1200, 2050}));
    // With a dotted stamp in the text, the colon stamp adds nothing to the list.
    EXPECT_EQ(essay_utils::getTimestampFromRawString(QStringLiteral("[00:01.20]甲[00:09:99]乙")),
              (std::vector<int64_t>{1200}));
    // The result is the stamp alone, rewritten with a dot; the text around it is gone.
    EXPECT_EQ(essay_utils::checkSourceData(QStringLiteral("x[00:01:20]y")),
              QStringLiteral("[00:01.20]"));

    // Digits after the dot are whole milliseconds here, so .45 adds 45 and .450 adds 450. str2time
    // reads the same place as hundredths, so the two parsers are not interchangeable.
    EXPECT_EQ(StringUtils::getTimestampFromWord400(QString()), 0ms);
    EXPECT_EQ(StringUtils::getTimestampFromWord400(QStringLiteral("01:23.45")), 83045ms);
    EXPECT_EQ(StringUtils::getTimestampFromWord400(QStringLiteral("01:23.450")), 83450ms);
    EXPECT_THROW(StringUtils::getTimestampFromWord400(QStringLiteral("约01:23.45秒")),
                 std::invalid_argument);
}

TEST(PassageText, TheFirst400CharactersKeepTheReadingsOf1And4) {
    // The reading after "@" wins, and the text from "//" on is cut off.
    EXPECT_EQ(StringUtils::get400WordFromRawString(QString::fromUtf8("我们一(yī@yì)起走。//后面")),
              QStringLiteral("我们一(yi4)起走。"));
    // Stamps, title marks, line breaks, Latin letters and the readings of other characters go,
    // while the title's own text and Chinese punctuation stay.
    EXPECT_EQ(StringUtils::get400WordFromRawString(
                  QString::fromUtf8("[00:01.00]《题》不(bù@bú)是(shì)\r\nabc@，好(hǎo)")),
              QStringLiteral("题不(bu2)是，好"));
    // Twelve kept readings, each at its own place, and a text that spells a placeholder's
    // characters itself.
    QString raw;
    QString expected;
    // Twelve rounds take the count past ten, where place 1 could be confused with 10 or 11. The
    // digits added to the input are absent from the expected text.
    for (int n = 0; n < 12; ++n) {
        const bool fourth = n % 2 == 0;
        raw += QString::fromUtf8(fourth ? "一(yī@yí)个" : "一(yī@yì)天") + QString::number(n);
        expected += QString::fromUtf8(fourth ? "一(yi2)个" : "一(yi4)天");
    }
    raw += QStringLiteral("零止");
    expected += QStringLiteral("零止");
    EXPECT_EQ(StringUtils::get400WordFromRawString(raw), expected);
}

TEST(PassageText, ParagraphOfThe400Cut) {
    // Each inner list becomes a paragraph of one line, and its marks carry that paragraph's index.
    const auto paragraphs = [](std::initializer_list<std::initializer_list<const char*>> lines) {
        ArticleParagraphs result;
        int64_t index = 0;
        for (const auto& words : lines) {
            LineContentEntity line;
            for (const char* word : words) {
                auto mark = passageMark(word);
                mark->paragraphIndex = index;
                // Comparing through string_view checks the characters; comparing the raw pointers
                // would check addresses.
                mark->isEndMark = std::string_view(word) == "末";
                line.wordList.push_back(mark);
            }
            result.push_back({line});
            ++index;
        }
        return result;
    };
    // Counting starts at the end mark 末 and needs a "//" as well. The first sentence end after
    // them is "？" in paragraph 2. If 末, "//" or a later sentence end is absent, the answer is -1.
    EXPECT_EQ(essay_utils::getWord400MoreIndexFromParagraph(
                  paragraphs({{"甲", "。"}, {"末", "//", "乙"}, {"丙", "？"}})),
              2);
    // A full stop before the end mark does not count.
    EXPECT_EQ(
        essay_utils::getWord400MoreIndexFromParagraph(paragraphs({{"。", "末", "//"}, {"乙"}})),
        -1);
    EXPECT_EQ(essay_utils::getWord400MoreIndexFromParagraph(paragraphs({{"甲", "//", "。"}})), -1);
    EXPECT_EQ(essay_utils::getWord400MoreIndexFromParagraph(paragraphs({{"末", "。"}})), -1);
}

TEST(PassageText, TitlesAndDisplayText) {
    EXPECT_EQ(essay_utils::extractLastBookTitle(QStringLiteral("《甲》和《乙》")),
              QStringLiteral("乙"));
    EXPECT_EQ(essay_utils::extractLastBookTitle(QStringLiteral("没有书名")), std::nullopt);
    // A title is removed only when it opens the text and its closing mark is present; otherwise
    // the text comes back unchanged.
    EXPECT_EQ(essay_utils::removeFirstBookTitle(QStringLiteral("正文《甲》")),
              QStringLiteral("正文《甲》"));
    EXPECT_EQ(essay_utils::removeFirstBookTitle(QStringLiteral("《甲》正文")),
              QStringLiteral("正文"));
    EXPECT_EQ(essay_utils::removeFirstBookTitle(QStringLiteral("《甲正文")),
              QStringLiteral("《甲正文"));
    // Display text loses every bracketed reading and the stray "@", whichever character they
    // belong to.
    EXPECT_EQ(StringUtils::cleanDisplayArticleText(QStringLiteral("一(yī@yì)起(qǐ)走@")),
              QStringLiteral("一起走"));
}

}  // namespace
