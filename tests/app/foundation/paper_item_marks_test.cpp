/*
 * Feeds small hand-written paper items to the AiPaperUtils builders and compares the word, pinyin
 * and type of the marks that come back. Further tests regroup finished marks into lines and
 * paragraphs, where the marks are shared and not copied, and one parses timed subtitle strings.
 * Small helpers build the arguments from UTF-8 literals and flatten the results into plain text,
 * so each expectation can be read beside its input.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "entity/dye_word_pin.h"
#include "entity/line_content_entity.h"
#include "entity/video_course/subtitle.h"
#include "utils/ai_paper_utils.h"

namespace {

// A null pinyin or type stands for an unset optional, while "" stands for one that is set but
// empty. expectMarks keeps the two apart.
struct ExpectedMark {
    const char* word;
    const char* pinyin;
    const char* type;
};

void expectMarks(const DyeWordPinList& marks, std::initializer_list<ExpectedMark> expected) {
    // This guards the indexing below, but a fatal assertion leaves only this helper; the calling
    // test goes on with its next statement.
    ASSERT_EQ(marks.size(), expected.size());
    std::size_t i = 0;
    for (const auto& e : expected) {
        // i has already moved on when a failure prints it, so the printed position counts from
        // one.
        const auto& mark = *marks[i++];
        EXPECT_EQ(mark.word, QString::fromUtf8(e.word)) << i;
        EXPECT_EQ(mark.pinyin.value_or(QStringLiteral("unset")),
                  QString::fromUtf8(e.pinyin ? e.pinyin : "unset"))
            << e.word;
        EXPECT_EQ(mark.type.value_or(QStringLiteral("unset")),
                  QString::fromUtf8(e.type ? e.type : "unset"))
            << e.word;
        EXPECT_EQ(mark.isAccent, false);
        EXPECT_EQ(mark.isModulation, false);
        EXPECT_TRUE(mark.showPinyinS.isEmpty());
    }
}

// The parameter order differs from PaperItemArgs, which starts with index and count. A count of -1
// leaves the list uncut.
PaperItemArgs oneItem(const char* item, int64_t count = -1, int64_t index = 0) {
    return {index, count, {QString::fromUtf8(item)}};
}

TEST(PaperItemMarks, CharactersPart) {
    // A position past the end means the last paper.
    expectMarks(AiPaperUtils::get24DyeWordPins({5, 100, {QStringLiteral("你(nǐ)好(hǎo)")}}),
                {{"你", "nǐ", ""}, {"好", "hǎo", ""}});
    // Empty braces let the builder work out the type. The r of huìr becomes a syllable of its own,
    // so three characters get three syllables, and the split gives type ",1". A full ér is not
    // split and its type stays empty.
    expectMarks(AiPaperUtils::get24DyeWordPins(oneItem("一会儿{}(yí huìr) 儿{}(ér)")),
                {{"一会儿", "yí,huì,r", ",1"}, {"儿", "ér", ""}});
    // Text inside the braces is passed on as the type, and white space between units is dropped.
    expectMarks(AiPaperUtils::get24DyeWordPins(oneItem("女儿{2}(nǚ,ér)\n 字{1,2}(zì)")),
                {{"女儿", "nǚ,ér", "2"}, {"字", "zì", "1,2"}});
    // The item holds ten units, and the count of 3 cuts the result to the first three.
    const auto first = AiPaperUtils::get24DyeWordPins(
        oneItem("甲(jiǎ)乙(yǐ)丙(bǐng)丁(dīng)戊(wù)己(jǐ)庚(gēng)辛(xīn)壬(rén)癸(guǐ)", 3));
    EXPECT_EQ(first.size(), 3u);
    EXPECT_EQ(AiPaperUtils::get24DyeWordPins({1, -1, {"甲{}(jiǎ)", "乙{}(yǐ)"}})[0]->word,
              QStringLiteral("乙"));
}

TEST(PaperItemMarks, TermsPart) {
    expectMarks(AiPaperUtils::get24DyeTermPins(oneItem("花儿{}(huār) 词语{1}(cí,yǔ)")),
                {{"花儿", "huā,r", ",1"}, {"词语", "cí,yǔ", "1"}});
    expectMarks(AiPaperUtils::get24DyeTermPins(oneItem("女儿{1}(nǚ,ér)二{2}(èr)")),
                {{"女儿", "nǚ,ér", "1"}, {"二", "èr", "2"}});
    // Each split r adds one ",1": the three syllables given become five, one per character, and
    // the type is ",1,1".
    expectMarks(AiPaperUtils::get24DyeTermPins(oneItem("小孩儿玩儿{}(xiǎo,háir,wánr)")),
                {{"小孩儿玩儿", "xiǎo,hái,r,wán,r", ",1,1"}});
}

TEST(PaperItemMarks, PassagePart) {
    // The title in 《》 yields no mark. The opening "#*" becomes two marks, while a later "#*" stays
    // joined to the punctuation before it. Passage marks leave type unset, not empty.
    expectMarks(
        AiPaperUtils::get24DyeArticlePins(oneItem("《标题》#*你(nǐ)好(hǎo)。#*世(shì)界(jiè)")),
        {{"#", nullptr, nullptr},
         {"*", nullptr, nullptr},
         {"你", "nǐ", nullptr},
         {"好", "hǎo", nullptr},
         {"。#*", nullptr, nullptr},
         {"世", "shì", nullptr},
         {"界", "jiè", nullptr}});
    // Passages keep diǎnr and the paired reading yī@yí whole, unlike the character and term parts.
    // The closing 。 yields no mark.
    expectMarks(AiPaperUtils::get24DyeArticlePins(
                    oneItem("《题》#*有(yǒu)点(diǎnr)，//@一(yī@yí)个(gè)。")),
                {{"#", nullptr, nullptr},
                 {"*", nullptr, nullptr},
                 {"有", "yǒu", nullptr},
                 {"点", "diǎnr", nullptr},
                 {"，//", nullptr, nullptr},
                 {"一", "yī@yí", nullptr},
                 {"个", "gè", nullptr}});
    expectMarks(AiPaperUtils::get24DyeArticlePins(oneItem("《题》#*好(hǎo)......#*")),
                {{"#", nullptr, nullptr},
                 {"*", nullptr, nullptr},
                 {"好", "hǎo", nullptr},
                 {".....", nullptr, nullptr}});
    // An index past the end falls back to the last paper here too: 9 with two papers gives the
    // second.
    EXPECT_EQ(AiPaperUtils::get24ArticleRawString({9, -1, {"甲", "乙"}}), QStringLiteral("乙"));
}

TEST(PaperItemMarks, BadItemsAreTheCallersError) {
    // Character units may all go without braces, as in the ten-unit item of CharactersPart, but
    // mixing the two styles in one item is refused. A term without braces is refused outright.
    const struct {
        const char* what;
        // The three mark builders share this signature, so one loop can drive them.
        // get24ArticleRawString returns text instead, so it is checked after the loop.
        DyeWordPinList (*builder)(const PaperItemArgs&);
        PaperItemArgs args;
    } cases[] = {
        {"no items", AiPaperUtils::get24DyeWordPins, {0, -1, {}}},
        {"no items", AiPaperUtils::get24DyeTermPins, {0, -1, {}}},
        {"no items", AiPaperUtils::get24DyeArticlePins, {0, -1, {}}},
        {"a negative index", AiPaperUtils::get24DyeWordPins, {-1, -1, {"字{}(zì)"}}},
        {"a term without braces", AiPaperUtils::get24DyeTermPins, oneItem("词语(cí,yǔ)")},
        {"a unit without braces among braced ones", AiPaperUtils::get24DyeWordPins,
         oneItem("字{1}(zì)词(cí)")},
        {"a brace left open", AiPaperUtils::get24DyeTermPins, oneItem("词语{1(cí,yǔ)")},
        {"a bracket left open", AiPaperUtils::get24DyeWordPins, oneItem("字{1}(zì")},
        {"a passage bracket left open", AiPaperUtils::get24DyeArticlePins,
         oneItem("《题》#*字(zì 好")},
    };
    for (const auto& c : cases) {
        EXPECT_THROW(c.builder(c.args), std::invalid_argument) << c.what;
    }
    EXPECT_THROW(AiPaperUtils::get24ArticleRawString({0, -1, {}}), std::invalid_argument);
}

// Each word gets its own newly made mark with nothing but the word set, so pointer comparisons
// between marks mean something.
DyeWordPinList wordMarks(std::initializer_list<const char*> words) {
    DyeWordPinList marks;
    for (const char* word : words) {
        auto mark = std::make_shared<DyeWordPin>();
        mark->word = QString::fromUtf8(word);
        marks.push_back(std::move(mark));
    }
    return marks;
}

// The space between words keeps mark borders visible, so "你 好" is two marks and "你好" would be one.
QString lineWords(const LineContentEntity& line) {
    QStringList words;
    for (const auto& mark : line.wordList) {
        words << mark->word.value_or(QStringLiteral("?"));
    }
    return words.join(u' ');
}

TEST(PaperItemMarks, LinesAtParagraphMarks) {
    const auto marks = wordMarks({"你", "好", "。#*", "我"});
    const auto first = AiPaperUtils::dyeWordPinConvertToLineContent(marks);
    ASSERT_EQ(first.size(), 2u);
    // By default the punctuation in front of "#*" stays on the line it closes, and the "#*" itself
    // is gone.
    EXPECT_EQ(lineWords(first[0]), QStringLiteral("你 好 。"));
    EXPECT_EQ(lineWords(first[1]), QStringLiteral("我"));
    const auto after = AiPaperUtils::dyeWordPinConvertToLineContent(marks, false);
    ASSERT_EQ(after.size(), 2u);
    EXPECT_EQ(lineWords(after[0]), QStringLiteral("你 好"));
    // With false, 。 appears on neither line and the "*" opens the next one. This call still finds
    // "#*" in the same marks, so the first call did not rewrite them.
    EXPECT_EQ(lineWords(after[1]), QStringLiteral("* 我"));
    EXPECT_EQ(marks[0]->word, QStringLiteral("你"));
    // Lines hold the caller's own mark objects, so a change made through a line shows up in the
    // source list too.
    EXPECT_EQ(first[0].wordList[0].get(), marks[0].get());

    // A paragraph mark on an empty line is dropped; a lone "#" starts nothing.
    const auto leading =
        AiPaperUtils::dyeWordPinConvertToLineContent(wordMarks({"#*", "甲", "", "#", "乙"}), false);
    // Neither the empty word nor the "#" turns up in a line.
    ASSERT_EQ(leading.size(), 2u);
    EXPECT_EQ(lineWords(leading[0]), QStringLiteral("甲"));
    EXPECT_EQ(lineWords(leading[1]), QStringLiteral("乙"));
    EXPECT_TRUE(AiPaperUtils::dyeWordPinConvertToLineContent({}).empty());
}

TEST(PaperItemMarks, ParagraphsAtHashMarks) {
    const auto paragraphs =
        AiPaperUtils::dyeWordPinConvertToParagraphs(wordMarks({"a", "#", "b", "c", "#", "#", "d"}));
    // Two "#" in a row leave no empty paragraph between them, so the words group as a, b c and d.
    ASSERT_EQ(paragraphs.size(), 3u);
    EXPECT_EQ(lineWords(paragraphs[0].at(0)), QStringLiteral("a"));
    EXPECT_EQ(lineWords(paragraphs[1].at(0)), QStringLiteral("b c"));
    EXPECT_EQ(lineWords(paragraphs[2].at(0)), QStringLiteral("d"));
    for (const auto& paragraph : paragraphs) {
        EXPECT_EQ(paragraph.size(), 1u);
    }
}

TEST(PaperItemMarks, CompareSubtitles) {
    using namespace std::chrono_literals;
    const auto subtitles = AiPaperUtils::getCompareVideoSubtitle(
        {QStringLiteral("[0:0:1.5-0:0:3.25]你好"), QStringLiteral("[0:0:1-0:0:2]乙"),
         QStringLiteral("前[0:1:2.0005-0:1:3.9999] 甲 "), QString()});
    // Four strings give two subtitles: the second, whose times have no decimals, and the last one
    // yield none.
    ASSERT_EQ(subtitles.size(), 2u);
    EXPECT_EQ(subtitles[0].start, 1500ms);
    EXPECT_EQ(subtitles[0].end, 3250ms);
    EXPECT_EQ(subtitles[0].text, QStringLiteral("你好"));
    // Times are cut to whole milliseconds, not rounded: 1 min 2.0005 s is 62000 ms and 1 min
    // 3.9999 s is 63999 ms. Text before the bracket is dropped and the rest is trimmed.
    EXPECT_EQ(subtitles[1].start, 62000ms);
    EXPECT_EQ(subtitles[1].end, 63999ms);
    EXPECT_EQ(subtitles[1].text, QStringLiteral("甲"));
}

}  // namespace
