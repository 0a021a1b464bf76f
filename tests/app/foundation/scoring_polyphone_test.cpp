/*
 * Checks how TestUtils::processPolyphoneResult corrects the preset pinyin of words from what the
 * engine heard, and the tables of polyphonic characters and words behind it. Pins and heard
 * characters are walked side by side and both are changed in place: a pin may get a new pinyin, a
 * character a lower tone score or a cleared loss flag. Decisions are also written to the log,
 * which the fixture reads back from a folder made for each test. Failures inside the correction
 * end it with a log line and do not reach the caller.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "entity/dye_word_pin.h"
#include "entity/kt_online_param_model.h"
#include "entity/test_char.h"
#include "utils/test/test_utils.h"
#include "utils/windows_logger.h"

namespace {

std::shared_ptr<DyeWordPin> pin(const char* word, const char* pinyin) {
    auto p = std::make_shared<DyeWordPin>();
    p->word = QString::fromUtf8(word);
    p->pinyin = QString::fromUtf8(pinyin);
    // A filled marker: a test sees that the correction dropped the cached display text when this
    // has become empty.
    p->showPinyinS = QStringLiteral("cached");
    return p;
}

// The initial and the final take the total score, so a score of 0 makes both 0, while the tone
// score is set separately. The loss flag stays unset unless lost is true, because the code tells
// unset from false.
TestChar heard(const char* py, double score, double toneScore = 80, bool lost = false) {
    TestChar c;
    c.py = QString::fromUtf8(py);
    c.score = score;
    c.toneScore = toneScore;
    c.consonantScore = score;
    c.rhymeScore = score;
    c.tone = 2;
    if (lost) {
        c.isLoss = true;
    }
    return c;
}

// Each test's log lines of the correction, read from a log file of its own.
class ScoringPolyphoneTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The counter is raised before use, so each test gets a new folder, and init moves the
        // process-wide logger there. Without this, lines of earlier tests would be read as well.
        const QString folder = logs().filePath(QString::number(++runs()));
        WindowsLogger::instance().init(folder);
    }

    static QStringList correctionLog() {
        // Log lines are written in the background, so reading before the pending writes finish
        // could miss the last ones.
        WindowsLogger::instance().pendingWrites().waitForFinished();
        QFile file(WindowsLogger::instance().logFilePath());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        QStringList lines;
        for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
            // Cuts off whatever the logger puts before the message and skips lines that do not
            // contain this text.
            const qsizetype at = line.indexOf(QStringLiteral("多音"));
            if (at >= 0) {
                lines.append(line.mid(at));
            }
        }
        return lines;
    }

    static QTemporaryDir& logs() {
        static QTemporaryDir folder;  // the process's logger keeps writing there afterwards
        return folder;
    }
    static int& runs() {
        // Static, because gtest builds a new fixture object for each test and a member would start
        // at 0 again.
        static int count = 0;
        return count;
    }

    // New for each test, so a tone ratio set in one does not reach the next.
    KtOnlineParamModel engine;
};

TEST(ScoringPolyphoneTablesTest, TablesHoldEveryRowInOrder) {
    const auto& characters = TestUtils::charactersAndPinyins();
    ASSERT_EQ(characters.size(), 791u);
    std::set<QString> distinct;
    for (const CharacterPinyin& row : characters) {
        distinct.insert(row.character);
    }
    // 791 rows for 365 characters: a character has one row per reading, so code must not expect a
    // single row per character.
    EXPECT_EQ(distinct.size(), 365u);
    EXPECT_EQ(characters.front(), CharacterPinyin("耙", "bà"));
    EXPECT_EQ(characters.back(), CharacterPinyin("仔", "zǐ"));
    const auto& words = TestUtils::polyphonicWords();
    ASSERT_EQ(words.size(), 92u);
    EXPECT_EQ(words.front(), CharacterPinyin("世故", "shì,gu"));
    EXPECT_EQ(words.back(), CharacterPinyin("首饰", "shǒu,shì"));
}

// Readings come in table order and repeats are kept, so 荷 lists hé twice. Words are looked up as a
// whole, with their syllables joined by commas. A text in neither table gives an empty list.
TEST(ScoringPolyphoneTablesTest, ReadingsOfCharactersAndWords) {
    const struct {
        const char* text;
        QStringList readings;
    } cases[] = {
        {"荷", {"hé", "hè", "hé"}},
        {"世故", {"shì,gu", "shì,gù"}},
        {"天", {}},
        {"", {}},
        {"的", {"de", "dí", "dì", "dī"}},
        {"差", {"chā", "chà", "chāi", "chài", "cī"}},
        {"冷不防", {"lěng,bu,fáng", "lěng,bù,fáng"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TestUtils::getAllPinyins(QString::fromUtf8(c.text)), c.readings) << c.text;
    }
    EXPECT_TRUE(TestUtils::haveMoreCharacter(QStringLiteral("的")));
    EXPECT_FALSE(TestUtils::haveMoreCharacter(QString()));
    EXPECT_FALSE(TestUtils::haveMoreCharacter(QStringLiteral("世故")))
        << "words are not characters";
}

// An unlisted reading still returns data, namely the character's first row, háng for 行, so callers
// have to look at matched. A character without a row throws, which makes it necessary to check
// that it is in the table first.
TEST(ScoringPolyphoneTablesTest, FindCharacterPinyinFallsBackToTheFirstRow) {
    const auto listed =
        TestUtils::findCharacterPinyin(QStringLiteral("行"), QStringLiteral("xíng"));
    EXPECT_TRUE(listed.matched);
    EXPECT_EQ(listed.data, CharacterPinyin("行", "xíng"));
    const auto unlisted =
        TestUtils::findCharacterPinyin(QStringLiteral("行"), QStringLiteral("xǐng"));
    EXPECT_FALSE(unlisted.matched);
    EXPECT_EQ(unlisted.data, CharacterPinyin("行", "háng"));
    EXPECT_THROW(TestUtils::findCharacterPinyin(QStringLiteral("天"), QStringLiteral("tiān")),
                 std::invalid_argument);
}

// The tone ratio applies only when the heard reading is not in the table: xǐng falls back to háng
// and the tone drops to 80 × 0.8 = 64. A listed reading replaces the preset with the tone
// untouched, even at ratio 0.8. If the resulting reading equals the preset, the cached text stays.
// A score of 0 means not read, and then, as for a character outside the table, nothing changes.
TEST_F(ScoringPolyphoneTest, SingleCharactersTakeTheReadingTheEngineHeard) {
    const struct {
        const char* name;
        const char* word;
        const char* preset;
        const char* heardPy;
        double score;
        const char* ratio;
        const char* presetAfter;
        double toneAfter;
        bool cacheCleared;
    } cases[] = {
        {"listed, same", "行", "xíng", "xíng", 85, "1", "xíng", 80, false},
        {"listed, other", "行", "xíng", "háng", 85, "0.8", "háng", 80, true},
        {"unlisted reading", "行", "xíng", "xǐng", 85, "0.8", "háng", 64, true},
        {"unlisted, default ratio", "行", "háng", "xǐng", 85, "1", "háng", 80, false},
        {"not read", "好", "hǎo", "hào", 0, "0.5", "hǎo", 80, false},
        {"not in the table", "天", "tiān", "tián", 85, "0.5", "tiān", 80, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto p = pin(c.word, c.preset);
        std::vector<TestChar> chars{heard(c.heardPy, c.score)};
        // The engine object is shared by the rows, so each one has to set its own ratio.
        engine.tone_score_ratio = QString::fromUtf8(c.ratio);
        TestUtils::processPolyphoneResult({p}, chars, engine);
        EXPECT_EQ(p->pinyin, QString::fromUtf8(c.presetAfter));
        EXPECT_DOUBLE_EQ(*chars[0].toneScore, c.toneAfter);
        EXPECT_EQ(chars[0].score, c.score) << "the score is not recomputed";
        EXPECT_EQ(p->showPinyinS.isEmpty(), c.cacheCleared);
    }
}

// Follows one character through its stages: preset and score, heard reading, table lookup, match,
// lowered tone, replacement. Adjacent literals join, so the list holds six lines, and a change of
// wording in the log has to be repeated here.
TEST_F(ScoringPolyphoneTest, LogLinesFollowEachDecision) {
    const auto p = pin("行", "xíng");
    std::vector<TestChar> chars{heard("xǐng", 85)};
    engine.tone_score_ratio = QStringLiteral("0.8");
    TestUtils::processPolyphoneResult({p}, chars, engine);
    EXPECT_EQ(correctionLog(),
              (QStringList{
                  "多音字判断: => 开始判断字 [行], 题库预设拼音: 'xíng', 引擎识别总分: 85.0",
                  "多音字判断: 引擎给出的原始拼音: 'xǐng', 声调: 2, 组装带调拼音: 'xǐng'",
                  "多音字判断: [行] 存在于本地多音字库中，尝试匹配引擎发音 'xǐng'",
                  "多音字判断: 字库匹配结果 -> match=false, 匹配出的标准拼音: 'háng'",
                  "多音字判断: 引擎拼音(xǐng)与标准多音字拼音(háng)存在发音区别(如轻声等)，"
                  "对引擎声调进行扣分降权...",
                  "多音字判断: 【替换成功】将题库预设拼音 'xíng' -> 替换为实际发音对应的拼音 "
                  "'háng'",
              }));
}

// The heard syllables are joined with commas and compared with the rows of the word table: jiào
// and xué spell "jiào,xué" and replace the preset. A match is written back even when it equals the
// preset, which clears the cached text, unlike for single characters. If no row is spelled,
// nothing was heard or the list ends inside the word, the pin keeps both its pinyin and its cache.
TEST_F(ScoringPolyphoneTest, WordsTakeTheWordTableRowTheirSyllablesSpell) {
    const struct {
        const char* name;
        const char* word;
        const char* preset;
        std::vector<TestChar> chars;
        const char* presetAfter;
        bool cacheCleared;
    } cases[] = {
        {"listed reading",
         "教学",
         "jiāo,xué",
         {heard("jiào", 90), heard("xué", 90)},
         "jiào,xué",
         true},
        {"same reading still rewritten",
         "教学",
         "jiāo,xué",
         {heard("jiāo", 90), heard("xué", 90)},
         "jiāo,xué",
         true},
        {"no row spelled",
         "教学",
         "jiāo,xué",
         {heard("jiǎo", 90), heard("xué", 90)},
         "jiāo,xué",
         false},
        {"nothing heard",
         "教学",
         "jiāo,xué",
         {heard("jiào", 0), heard("xué", 0)},
         "jiāo,xué",
         false},
        {"not a polyphonic word",
         "学习",
         "xué,xí",
         {heard("xué", 90), heard("xí", 90)},
         "xué,xí",
         false},
        {"span past the end", "教学", "jiāo,xué", {heard("jiào", 90)}, "jiāo,xué", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto p = pin(c.word, c.preset);
        // The correction changes the list it is given, so it works on a copy of the constant row.
        std::vector<TestChar> chars = c.chars;
        TestUtils::processPolyphoneResult({p}, chars, engine);
        EXPECT_EQ(p->pinyin, QString::fromUtf8(c.presetAfter));
        EXPECT_EQ(p->showPinyinS.isEmpty(), c.cacheCleared);
    }
}

// One character read is enough for the word to count as partly read. Its lost characters then get
// the flag set to false and 0.1 for initial, final and tone, while the total score stays 0. A word
// lost as a whole keeps its flags and its zeros.
TEST_F(ScoringPolyphoneTest, LostCharactersOfAPartlyReadWordCountAsReadWeakly) {
    const auto p = pin("结果", "jié,guǒ");
    std::vector<TestChar> partly{heard("jié", 0, 0, true), heard("guǒ", 90)};
    TestUtils::processPolyphoneResult({p}, partly, engine);
    EXPECT_EQ(partly[0].isLoss, false);
    EXPECT_EQ(partly[0].consonantScore, 0.1);
    EXPECT_EQ(partly[0].rhymeScore, 0.1);
    EXPECT_EQ(partly[0].toneScore, 0.1);
    EXPECT_EQ(partly[0].score, 0.0) << "the score stays";
    EXPECT_EQ(partly[1].consonantScore, 90);

    std::vector<TestChar> allLost{heard("jié", 0, 0, true), heard("guǒ", 0, 0, true)};
    TestUtils::processPolyphoneResult({p}, allLost, engine);
    EXPECT_EQ(allLost[0].isLoss, true);
    EXPECT_EQ(allLost[1].isLoss, true);
    EXPECT_EQ(allLost[0].toneScore, 0.0);
}

// The third pin asks for index 2 in a list of two characters. The correction logs this and
// returns, with the first two replacements kept and the third pin as it was.
TEST_F(ScoringPolyphoneTest, MorePinsThanCharactersEndTheCorrectionWithTheErrorLine) {
    const auto first = pin("行", "xíng");
    const auto second = pin("好", "hǎo");
    const auto third = pin("行", "xíng");
    std::vector<TestChar> chars{heard("háng", 80), heard("hào", 80)};
    TestUtils::processPolyphoneResult({first, second, third}, chars, engine);
    EXPECT_EQ(first->pinyin, u"háng");
    EXPECT_EQ(second->pinyin, u"hào");
    EXPECT_EQ(third->pinyin, u"xíng");
    EXPECT_EQ(correctionLog().last(),
              "多音字判断: 出错了! 解析进度 k(2) 超出了引擎返回字符数 testCharList.length(2)");
}

TEST_F(ScoringPolyphoneTest, ABadToneRatioEndsTheCorrectionAndKeepsEarlierChanges) {
    const auto first = pin("行", "xíng");
    const auto second = pin("行", "xíng");
    std::vector<TestChar> chars{heard("háng", 80), heard("xǐng", 80)};
    // The ratio is converted only when it is needed: háng is a listed reading, so the first pin is
    // corrected without it. The unlisted xǐng of the second needs it, and "low" is not a number.
    // That error is caught and logged, leaving the tone score at 80.
    engine.tone_score_ratio = QStringLiteral("low");
    TestUtils::processPolyphoneResult({first, second}, chars, engine);
    EXPECT_EQ(first->pinyin, u"háng");
    EXPECT_EQ(second->pinyin, u"xíng") << "the failure came before the replacement";
    EXPECT_EQ(chars[1].toneScore, 80);
    EXPECT_TRUE(correctionLog().last().startsWith(
        "多音字判断: 检测时发生异常 - polyphone checking error : tone_score_ratio"));
}

}  // namespace
