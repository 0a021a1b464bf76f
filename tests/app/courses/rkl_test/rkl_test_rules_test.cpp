/*
 * Checks the rules of the rkl test against fixed tables: text cleaning, the time limit, the clock
 * text, reading speed, engine errors and the split of a line into rows. Most tests walk a table of
 * cases and compare one rkl_test function with the expected value. The limit is tested twice, once
 * on lines built by hand with the helpers below and once on raw text run through
 * WordUtil::itemRaw2words, so the second test also depends on how that parser groups words and
 * lines. No state is shared between the tests.
 */
#include <gtest/gtest.h>

#include <memory>

#include "page/exam/normal_exam/rkl_course/utils/word_util.h"
#include "page/windows/practice/page/normal_exam/rkl_course/rkl_course_chapter_page/rkl_test_rules.h"

namespace {

// A line of one word per character.
rkl::LineContentEntity lineOf(const QString& characters) {
    rkl::LineContentEntity line;
    for (const QChar character : characters) {
        // Each character becomes a word of its own, punctuation included, so the word count of the
        // line equals the length of the string.
        line.words.push_back(
            std::make_shared<DyeWordPin>(DyeWordPin::fromWord(QString(character))));
    }
    return line;
}

// `count` lines of `words` one-character words each.
rkl::LineContentList linesOf(int count, int words) {
    rkl::LineContentList lines;
    for (int i = 0; i < count; ++i) {
        lines.push_back(lineOf(QString(words, QChar(u'八'))));
    }
    return lines;
}

// The cases that stay unchanged matter as much as the removals, since they fix how narrow the tag
// pattern is: two-digit minutes, seconds, and an optional fraction after a dot. In the joined case
// the @ goes as a mark, and what is left, "[00:01.5000:03.20]", has a second colon and so is still
// no tag.
TEST(RklTestRules, CleaningRemovesTagsPinyinTitlesAndMarksAndKeepsTheRestInOrder) {
    const struct {
        const char* name;
        const char* text;
        const char* cleaned;
    } cases[] = {
        {"a tag with hundredths", "[00:01.50]八百标兵", "八百标兵"},
        {"a tag without fraction", "[12:05]奔北坡", "奔北坡"},
        {"a long fraction", "[00:01.5000]坡", "坡"},
        {"pinyin in parentheses", "八百(bā bǎi)标兵(biāo bīng)", "八百标兵"},
        {"a title", "《八百标兵》\n八百标兵", "八百标兵"},
        {"marks and line breaks", "八#百@标\r\n兵", "八百标兵"},
        {"punctuation and blanks stay", "八百标兵，奔北坡。 炮兵", "八百标兵，奔北坡。 炮兵"},
        {"a tag with a third field stays", "[00:01:50]八", "[00:01:50]八"},
        {"a start and end joined by @ loses only the @", "[00:01.50@00:03.20]八",
         "[00:01.5000:03.20]八"},
        {"one-digit minutes stay", "[0:01.50]八", "[0:01.50]八"},
        {"a full-width parenthesis stays", "八（bā）", "八（bā）"},
        {"empty", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rkl_test::cleanText(QString::fromUtf8(c.text)), QString::fromUtf8(c.cleaned));
    }
}

// The limit is (words - lines) × 800 ms: 4 lines of 10 words give (40 - 4) × 800 = 28800. When the
// difference is zero or negative, as with 5 words on 5 lines or 3 lines without words, the
// fallback applies, so the result is never zero or below.
TEST(RklTestRules, TheLimitIs800MsForEveryCharacterBeyondOneALineWithAMinuteOtherwise) {
    const struct {
        const char* name;
        int lines;
        int words;
        int64_t limit;
    } cases[] = {
        {"4 lines of 10 words", 4, 10, 28800},
        {"1 line of 2 words", 1, 2, 800},
        {"one word a line", 5, 1, rkl_test::kFallbackLimitMs},
        {"no lines", 0, 0, rkl_test::kFallbackLimitMs},
        {"lines without words", 3, 0, rkl_test::kFallbackLimitMs},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rkl_test::getMaxTestTime(linesOf(c.lines, c.words)), c.limit);
    }
    // The table uses the constant by name, so its value is pinned separately here.
    EXPECT_EQ(rkl_test::kFallbackLimitMs, 60000);
}

// Groups must be counted by character and punctuation marks count too. The long text has four
// lines of seven characters and one mark: 32 - 4 = 28, and 28 × 800 = 22400, which shows that its
// title adds neither words nor a line. A title alone leaves nothing to count and gets the
// fallback.
TEST(RklTestRules, ATongueTwisterOfWordGroupsGetsItsCharactersTime) {
    const struct {
        const char* name;
        const char* text;
        int64_t limit;
    } cases[] = {
        // 19 characters and marks on 2 lines: 17 × 800.
        {"吃葡萄 in word groups",
         "[00:00.00]《吃葡萄》\n[00:02.08]吃葡萄(chī pú tao)不吐(bù tǔ)葡萄皮(pú tao pí)，\n"
         "[00:05.68]不吃葡萄(bù chī pú tao)倒吐(dào tǔ)葡萄皮(pú tao pí)。",
         13600},
        {"one group per character counts the same",
         "[00:00.00]吃(chī)葡(pú)萄(tao)，[00:01.00]不(bù)吐(tǔ)皮(pí)。", 4800},
        {"a line break inside a line splits nothing",
         "[00:01.00]四是四(sì shì sì)，\n十是十(shí shì shí)。", 5600},
        {"an erhua group is two characters", "[00:02.47]小花儿(xiǎo huār)「1」红(hóng)，", 3200},
        {"a short line", "[00:00.00]八百(bā bǎi)", 800},
        {"a long text",
         "[00:00.00]《八百标兵》[00:03.00]八百标兵(bā bǎi biāo bīng)奔北坡(bēn běi pō)，"
         "[00:07.02]炮兵(pào bīng)并排(bìng pái)北边跑(běi biān pǎo)。"
         "[00:11.00]炮兵怕把标兵碰(pào bīng pà bǎ biāo bīng pèng)，"
         "[00:15.00]标兵怕碰炮兵炮(biāo bīng pà pèng pào bīng pào)。",
         22400},
        {"one character a line", "[00:00.00]八(bā)[00:01.00]百(bǎi)", rkl_test::kFallbackLimitMs},
        {"only a title", "[00:00.00]《八百标兵》", rkl_test::kFallbackLimitMs},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(rkl_test::getMaxTestTime(WordUtil::itemRaw2words(QString::fromUtf8(c.text))),
                  c.limit);
    }
}

// Minutes are not carried into hours, so 6000000 ms reads 100:00.00. For 83450 ms the parts are 1
// minute, 23 seconds and 45 hundredths.
TEST(RklTestRules, TheClockShowsMinutesSecondsAndHundredths) {
    const struct {
        int64_t ms;
        const char* text;
    } cases[] = {{0, "00:00.00"},      {150, "00:00.15"},     {13050, "00:13.05"},
                 {60000, "01:00.00"},  {83450, "01:23.45"},   {28800, "00:28.80"},
                 {599990, "09:59.99"}, {6000000, "100:00.00"}};
    for (const auto& c : cases) {
        EXPECT_EQ(rkl_test::formatTime(c.ms), QString::fromLatin1(c.text)) << c.ms;
    }
}

// The speed is characters × 60000 / ms, with times under a second raised to 1000 ms: 5 characters
// in 600 ms give 300, not 500. Zero time is not raised but gives 0. One character in 8000 ms is
// 7.5 and becomes 8, while 0.25 and 0.33 become 0.
TEST(RklTestRules, SpeedIsCharactersPerMinuteRoundedHalfUpWithAtLeastASecond) {
    const struct {
        int64_t ms;
        int64_t characters;
        int64_t speed;
    } cases[] = {
        {9000, 30, 200}, {600, 5, 300},  {400, 12, 720}, {0, 12, 0},    {9000, 0, 0},
        {1000, 1, 60},   {7000, 10, 86}, {8000, 1, 8},   {16000, 1, 4}, {45000, 1, 1},
        {240000, 1, 0},  {180000, 1, 0}, {1500, 1, 40},  {999, 3, 180},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rkl_test::getRklSpeed(c.ms, c.characters), c.speed)
            << c.characters << " in " << c.ms;
    }
}

// The word is found in either case and inside longer words such as "engineError". Text that is not
// JSON is no error by itself; it has to be blank or contain the word.
TEST(RklTestRules, BlankResultsAndAnyErrorWordAreEngineErrors) {
    const struct {
        const char* result;
        bool error;
    } cases[] = {
        {"Error: the recorder did not start", true},
        {"", true},
        {"   \n\t ", true},
        {"{\"msg\":\"ERROR\"}", true},
        {"{\"code\":\"engineError\"}", true},
        {"{\"overall\":90}", false},
        {"not json at all", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(rkl_test::isEngineResultError(EngineReply::read(QString::fromUtf8(c.result))),
                  c.error)
            << c.result;
    }
}

TEST(RklTestRules, LinesLongerThanSixteenCharactersAreTwoRows) {
    const QString sixteen = QStringLiteral("八百标兵奔北坡炮兵并排北边跑炮兵");
    ASSERT_EQ(sixteen.size(), 16);
    EXPECT_EQ(rkl_test::lineRows(lineOf(sixteen)), QStringList{sixteen});
    EXPECT_EQ(rkl_test::lineRows(lineOf(sixteen + QStringLiteral("怕把"))),
              (QStringList{sixteen, QStringLiteral("怕把")}));
    // "，" and "。" are no characters of the line text, but they are words.
    EXPECT_EQ(rkl_test::lineRows(lineOf(QStringLiteral("八百标兵，奔北坡。"))),
              QStringList{QStringLiteral("八百标兵奔北坡")});
    // Longer than 16 characters in fewer than 16 words: one row.
    rkl::LineContentEntity wide;
    // Six words of four characters make 24 characters, yet they stay together, so a break needs
    // enough words and not just enough characters.
    for (int i = 0; i < 6; ++i) {
        wide.words.push_back(
            std::make_shared<DyeWordPin>(DyeWordPin::fromWord(QStringLiteral("八百标兵"))));
    }
    EXPECT_EQ(rkl_test::lineRows(wide), QStringList{wide.lineText()});
}

}  // namespace
