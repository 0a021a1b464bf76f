/*
 * Parses annotated Chinese passages into paragraphs, lines and word marks, then cuts the first
 * part out of such a structure. The parser tests feed raw text and compare the marks, readings,
 * positions and times that come back. The cutting tests build their paragraphs by hand through
 * cutParagraphs, so they do not depend on the parser. A last test damages a passage at random and
 * accepts either paragraphs or std::invalid_argument.
 */
#include <gtest/gtest.h>

#include <random>
#include <stdexcept>

#include "entity/dye_word_pin.h"
#include "entity/line_content_entity.h"
#include "entity/video_course/subtitle.h"
#include "utils/ai_paper_utils.h"

namespace {

// Joining with a space makes the split visible: 你好 as one mark reads differently from 你 好 as two.
// A mark without a word shows as "?", so the comparison fails with a readable text.
QString paragraphWords(const LineContentEntity& line) {
    QStringList words;
    for (const auto& mark : line.wordList) {
        words << mark->word.value_or(QStringLiteral("?"));
    }
    return words.join(u' ');
}

TEST(ArticleParagraphs, OneTimedLineWithMarksAndReadingFlags) {
    const auto paragraphs = AiPaperUtils::getArticleParagraphsByRawString(
        QString::fromUtf8("[00:01.00@00:03.50]你好(nǐ hǎo)「1」，世界(shì jiè)。"));
    // The size checks are ASSERTs because the indexing below would run past the end of an empty
    // result.
    ASSERT_EQ(paragraphs.size(), 1u);
    ASSERT_EQ(paragraphs[0].size(), 1u);
    const LineContentEntity& line = paragraphs[0][0];
    // Times are in milliseconds: 00:01.00 gives 1000, and the part behind @, 00:03.50, gives 3500.
    EXPECT_EQ(line.time, 1000);
    EXPECT_EQ(line.time1, 3500);
    EXPECT_EQ(line.startIndex, 0);
    // endIndex is inclusive and punctuation counts as a mark: 你好 is 0, the comma 1, 世界 2 and the
    // full stop 3.
    EXPECT_EQ(line.endIndex, 3);
    EXPECT_EQ(paragraphWords(line), QStringLiteral("你好 ， 世界 。"));
    const auto& marks = line.wordList;
    // Syllables parted by a space in the text come back parted by a comma.
    EXPECT_EQ(marks[0]->pinyin, QStringLiteral("nǐ,hǎo"));
    EXPECT_EQ(marks[0]->isAccent, true);
    // A word with a reading but no changed one holds an empty newPinyin, while the comma mark
    // below holds no value at all. Code that tests for presence sees the two differently.
    EXPECT_EQ(marks[0]->newPinyin, QString());
    EXPECT_EQ(marks[1]->pinyin, QString());
    EXPECT_FALSE(marks[1]->newPinyin);
    EXPECT_EQ(marks[2]->pinyin, QStringLiteral("shì,jiè"));
    EXPECT_EQ(marks[2]->isAccent, false);
    for (const auto& mark : marks) {
        EXPECT_EQ(mark->sentenceIndex, 0);
        EXPECT_EQ(mark->paragraphIndex, 0);
    }
}

// Slashes become marks of their own. An r closing the last syllable is split off when the word has
// one more character than syllables: 一会儿 with "yí huìr" gives yí,huì,r, while 花 with "huār" keeps
// its single syllable. Text without a reading falls apart into single characters, and a reading
// with no word before it is dropped.
TEST(ArticleParagraphs, WordPieces) {
    const struct {
        const char* raw;
        const char* words;
        const char* lastPinyin;
    } cases[] = {
        {"好(hǎo)//我(wǒ)", "好 // 我", "wǒ"},
        {"好(hǎo)/我(wǒ)", "好 / 我", "wǒ"},
        {"一会儿(yí huìr)", "一会儿", "yí,huì,r"},
        {"女儿(nǚ ér)", "女儿", "nǚ,ér"},
        {"花(huār)", "花", "huār"},
        {"没有拼音", "没 有 拼 音", ""},
        {"(yī)一", "一", ""},
        {"有点(yǒu diǎn)好(hǎo)", "有点 好", "hǎo"},
    };
    for (const auto& c : cases) {
        const auto paragraphs =
            AiPaperUtils::getArticleParagraphsByRawString(QString::fromUtf8(c.raw));
        ASSERT_EQ(paragraphs.size(), 1u) << c.raw;
        ASSERT_EQ(paragraphs[0].size(), 1u) << c.raw;
        const auto& line = paragraphs[0][0];
        EXPECT_EQ(paragraphWords(line), QString::fromUtf8(c.words)) << c.raw;
        EXPECT_EQ(line.wordList.back()->pinyin, QString::fromUtf8(c.lastPinyin)) << c.raw;
    }
    // Inside the parentheses @ parts the written reading from the one spoken in context, so yī@yí
    // fills both fields and sets isModulation.
    const auto changed =
        AiPaperUtils::getArticleParagraphsByRawString(QString::fromUtf8("一(yī@yí)个(gè)"));
    const auto& yi = *changed[0][0].wordList[0];
    EXPECT_EQ(yi.pinyin, QStringLiteral("yī"));
    EXPECT_EQ(yi.newPinyin, QStringLiteral("yí"));
    EXPECT_EQ(yi.isModulation, true);
    EXPECT_EQ(changed[0][0].wordList[1]->isModulation, false);
}

TEST(ArticleParagraphs, LinesParagraphsAndInsertedEr) {
    const auto two = AiPaperUtils::getArticleParagraphsByRawString(
        QString::fromUtf8("[00:01.00]甲(jiǎ)。[00:02.00]乙(yǐ)。"));
    // Each time stamp opens a new line in the same paragraph. Positions run on across lines: 甲 and
    // its full stop take 0 and 1, so the second line starts at 2.
    ASSERT_EQ(two.at(0).size(), 2u);
    EXPECT_EQ(two[0][0].startIndex, 0);
    EXPECT_EQ(two[0][1].startIndex, 2);
    EXPECT_EQ(two[0][1].lineIndex, 1);
    EXPECT_EQ(two[0][1].time, 2000);
    EXPECT_EQ(two[0][1].wordList[0]->sentenceIndex, 1);

    // Each # starts a paragraph, so the text before the first one yields an empty paragraph 0. One
    // asterisk right after # is swallowed; with #** the second one stays as a mark. 点 standing as
    // its own mark after 有 gets a 儿 added, unlike the two-character word 有点 in the table above.
    const auto paragraphs = AiPaperUtils::getArticleParagraphsByRawString(
        QString::fromUtf8("#*[00:01.00]《春》有(yǒu)点(diǎn)甜(tián)。#**[00:02.00]好(hǎo)"));
    ASSERT_EQ(paragraphs.size(), 3u);
    EXPECT_TRUE(paragraphs[0].empty());
    const auto& titled = paragraphs[1].at(0);
    EXPECT_EQ(titled.title, QStringLiteral("《春》"));
    EXPECT_EQ(titled.paragraphIndex, 1);
    EXPECT_EQ(paragraphWords(titled), QStringLiteral("有 点 儿 甜 。"));
    // The inserted 儿 is not counted in the positions.
    EXPECT_EQ(titled.endIndex, 3);
    // The added 儿 sits at list place 2, so the list holds five marks while endIndex is 3. From
    // there on, a list place and a position differ by one.
    EXPECT_EQ(titled.wordList[2]->pinyin, QStringLiteral("r"));
    EXPECT_EQ(paragraphWords(paragraphs[2].at(0)), QStringLiteral("* 好"));
    EXPECT_EQ(paragraphs[2][0].time, 2000);

    // Here line breaks part the paragraphs. The line of blanks and the final break add none, and
    // blanks around 乙 are trimmed.
    const auto byLine = AiPaperUtils::getArticleParagraphsByLineBreak(
        QString::fromUtf8("甲(jiǎ)\r\n   \n 乙(yǐ) \n"));
    ASSERT_EQ(byLine.size(), 2u);
    EXPECT_EQ(paragraphWords(byLine[1].at(0)), QStringLiteral("乙"));
}

TEST(ArticleParagraphs, UnpairedMarkersAreTheCallersError) {
    // The three texts leave a reading open, leave a flag open, and close a time stamp before one
    // was opened.
    for (const char* raw : {"你好(nǐ hǎo", "你好(nǐ hǎo)「1，世界", "]甲(jiǎ)[00:01.00]乙(yǐ)"}) {
        EXPECT_THROW(AiPaperUtils::getArticleParagraphsByRawString(QString::fromUtf8(raw)),
                     std::invalid_argument)
            << raw;
    }
    // An unclosed title is logged and the line read on; a stamp that is no time gives 0.
    const auto untitled =
        AiPaperUtils::getArticleParagraphsByRawString(QString::fromUtf8("[xx]《春甲(jiǎ)"));
    EXPECT_EQ(untitled.at(0).at(0).time, 0);
    EXPECT_TRUE(untitled[0][0].title.isEmpty());
}

// The nesting of the braces is paragraphs, lines, words. Only fields the cutting tests look at are
// set.
ArticleParagraphs cutParagraphs(
    std::initializer_list<std::initializer_list<std::initializer_list<const char*>>> text) {
    ArticleParagraphs paragraphs;
    for (const auto& lines : text) {
        ArticleParagraph paragraph;
        for (const auto& words : lines) {
            LineContentEntity line;
            // A time other than 0 shows whether a cut resets the time or carries it over.
            line.time = 7;
            for (const char* word : words) {
                auto mark = std::make_shared<DyeWordPin>();
                mark->word = QString::fromUtf8(word);
                // The view compares the characters; == on two plain char pointers would compare
                // addresses.
                mark->isEndMark = std::string_view(word) == "末";
                line.wordList.push_back(std::move(mark));
            }
            paragraph.push_back(std::move(line));
        }
        paragraphs.push_back(std::move(paragraph));
    }
    return paragraphs;
}

TEST(ArticleParagraphs, TheFirstPartUpToTheSlash) {
    const auto source = cutParagraphs({{{" 甲 ", "乙"}, {"丙", "/", "丁"}, {"戊"}}, {{"己"}}});
    // With 1 the copy ends before the slash and nothing is added. Line times are reset to 0.
    const auto cut = AiPaperUtils::copyParagraphsWith400Words(source, 1);
    ASSERT_EQ(cut.size(), 1u);
    ASSERT_EQ(cut[0].size(), 2u);
    EXPECT_EQ(paragraphWords(cut[0][1]), QStringLiteral("丙"));
    EXPECT_EQ(cut[0][0].time, 0);
    // The lines are copied but the marks are shared pointers. Trimming " 甲 " to "甲" therefore
    // shows in the source as well, although it is const here.
    EXPECT_EQ(cut[0][0].wordList[0].get(), source[0][0].wordList[0].get());
    EXPECT_EQ(source[0][0].wordList[0]->word, QStringLiteral("甲"));

    // With 2 a mark of five dots closes the last line, also when there was no slash to cut at. A
    // line already ending in six dots gets no second ellipsis.
    const auto passage = AiPaperUtils::copyParagraphsWith400Words(source, 2);
    EXPECT_EQ(paragraphWords(passage[0][1]), QStringLiteral("丙 ....."));
    const auto ellipsis =
        AiPaperUtils::copyParagraphsWith400Words(cutParagraphs({{{"甲", "......", "/"}}}), 2);
    EXPECT_EQ(paragraphWords(ellipsis[0][0]), QStringLiteral("甲 ......"));
    const auto whole =
        AiPaperUtils::copyParagraphsWith400Words(cutParagraphs({{{"甲"}}, {{"乙"}}}), 2);
    EXPECT_EQ(whole.size(), 2u);
    EXPECT_EQ(paragraphWords(whole[1][0]), QStringLiteral("乙 ....."));
    // A last line without marks gets no ellipsis.
    const auto bare = AiPaperUtils::copyParagraphsWith400Words(cutParagraphs({{{"甲"}, {"/"}}}), 2);
    EXPECT_TRUE(bare.at(0).at(1).wordList.empty());
    EXPECT_EQ(paragraphWords(bare[0][0]), QStringLiteral("甲"));
    EXPECT_TRUE(AiPaperUtils::copyParagraphsWith400Words({}, 2).empty());
}

TEST(ArticleParagraphs, TheFirstPartUpToTheSentenceAfterTheCut) {
    const auto source = cutParagraphs(
        {{{"。", "甲", "末"}, {"乙", "//", "丙"}}, {{"丁", "。", "戊"}, {"己"}}, {{"庚"}}});
    // The full stop and the end mark before the double slash do not stop the copy; the first
    // sentence end after it does, here in the next paragraph. The double slash stays in the text
    // and the times stay at 7.
    const auto cut = AiPaperUtils::copyParagraphsWith400MoreWords(source);
    ASSERT_EQ(cut.size(), 2u);
    ASSERT_EQ(cut[1].size(), 1u);
    EXPECT_EQ(paragraphWords(cut[1][0]), QStringLiteral("丁 。"));
    EXPECT_EQ(paragraphWords(cut[0][1]), QStringLiteral("乙 // 丙"));
    EXPECT_EQ(cut[0][0].time, 7);
    // A full stop directly behind the double slash does not end the copy, so the second paragraph
    // is kept too.
    const auto whole = AiPaperUtils::copyParagraphsWith400MoreWords(
        cutParagraphs({{{"甲", "//", "。"}}, {{"乙"}}}));
    EXPECT_EQ(whole.size(), 2u);
}

// Random damage to an annotated passage gives paragraphs or the parser's error, never a
// crash or a hang.
TEST(ArticleParagraphs, DamagedTextGivesParagraphsOrAnError) {
    const QString seed = QString::fromUtf8(
        "#*[00:01.00@00:02.00]《春》盼(pàn)望(wàng)着(zhe)「1,4」，一(yī@yí)个(gè)有(yǒu)点(diǎn)//"
        "。"
        "#**[00:03.00]花儿(huār)");
    const QString alphabet = QString::fromUtf8("()[]「」《》#*@/, .:0甲r");
    // The fixed seed gives the same sequence on each run, so a failing round can be repeated.
    std::mt19937 random(7);
    for (int round = 0; round < 500; ++round) {
        QString text = seed;
        // The bound is drawn again at each check, so every round makes at least one edit and at
        // most five.
        for (int edit = 0; edit < 1 + static_cast<int>(random() % 5); ++edit) {
            // The extra 1 allows a place behind the last character, where an insert appends and a
            // remove does nothing. It also keeps the divisor above zero once the text is empty.
            const auto at = static_cast<qsizetype>(random() % (text.size() + 1));
            if (random() % 2) {
                text.insert(at, alphabet[static_cast<qsizetype>(random() % alphabet.size())]);
            } else {
                text.remove(at, 1 + static_cast<qsizetype>(random() % 3));
            }
        }
        try {
            const auto paragraphs = AiPaperUtils::getArticleParagraphsByRawString(text);
            // A text of n characters holds at most n paragraph signs, hence at most n + 1
            // paragraphs. An exception of another type is not caught here and fails the test.
            EXPECT_LE(paragraphs.size(), static_cast<std::size_t>(text.size() + 1));
        } catch (const std::invalid_argument&) {
        }
    }
}

}  // namespace
