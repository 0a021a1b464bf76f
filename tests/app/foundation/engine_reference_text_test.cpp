/*
 * Drives StringUtils with tables of Chinese words and tone-marked pinyin and compares the whole
 * text it gives back. That text puts a numbered-tone syllable after each character, as in 我(wo3),
 * and writes an added r as (er:1). The first tests start from marked-up text, the next from a
 * single DyeWordPin, and the later ones cover the two spellings of an r-coloured syllable and the
 * plain words.
 */
#include <gtest/gtest.h>

#include <memory>

#include "entity/dye_word_pin.h"
#include "utils/string_utils.h"

namespace {

// The literals hold Chinese characters and tone marks, so both go through fromUtf8; a Latin-1
// conversion would split them into wrong characters.
DyeWordPin referenceMark(const char* word, const char* pinyin) {
    DyeWordPin mark;
    mark.word = QString::fromUtf8(word);
    mark.pinyin = QString::fromUtf8(pinyin);
    return mark;
}

struct ReferenceCase {
    const char* input;
    const char* expected;
};

// Units follow one another without a separator in the input and come out with one blank between
// them. The tone mark turns into a digit and ü into v, so lǚ becomes lv3. Text that holds no unit
// gives an empty string.
TEST(EngineReferenceText, CharactersPartUnits) {
    const ReferenceCase cases[] = {
        {"我{1}(wǒ)", "我(wo3)"},
        {"我{1}(wǒ)天{2,3}(tiān)", "我(wo3) 天(tian1)"},
        // A listed polyphone is left to the engine.
        {"我{1}(wǒ)长{1}(cháng,zhǎng)", "我(wo3) 长"},
        // The first reading of several counts; a unit without a brace group is dropped.
        {"吕{1}(lǚ,lǘ)字(zì)", "吕(lv3)"},
        {"", ""},
        {"没有单元", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StringUtils::getKTWordTestString(QString::fromUtf8(c.input)),
                  QString::fromUtf8(c.expected))
            << c.input;
    }
}

// Here the brace group may be missing, and commas and blanks both part syllables: the first two
// rows give the same text. Tones change with the next syllable: yī before diǎn becomes yi4, and nǐ
// before hǎo becomes ni2. A syllable without a tone mark gets 0, as in zi0.
TEST(EngineReferenceText, TermsPartUnits) {
    const ReferenceCase cases[] = {
        {"词语{1,2}(cí,yǔ) 一点儿{1}(yī diǎnr)", "词(ci2)语(yu3) 一(yi4)点(dian3)(er:1)"},
        {"词语(cí yǔ) 一点儿(yī diǎnr)", "词(ci2)语(yu3) 一(yi4)点(dian3)(er:1)"},
        {"儿子{1}(ér,zi)", "儿(er2)子(zi0)"},
        {"花儿{1}(huā,r)", "花(hua1)(er:1)"},
        {"你好{1}(nǐ hǎo)", "你(ni2)好(hao3)"},
        // Only as far as the syllables reach.
        {"图书馆{1}(tú,shū)", "图(tu2)书(shu1)"},
        {"#天气{1}\n(tiān qì)", "天(tian1)气(qi4)"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StringUtils::getKTSingleTermTestString(QString::fromUtf8(c.input)),
                  QString::fromUtf8(c.expected))
            << c.input;
    }
}

TEST(EngineReferenceText, TextOfOneMark) {
    const struct {
        const char* word;
        const char* pinyin;
        // When true, a character with several readings is written bare: 长 with cháng gives 长, and
        // with false it gives 长(chang2).
        bool checkMultiPy;
        const char* expected;
    } cases[] = {
        {"花儿", "huā,r", false, "花(hua1)(er:1)"},
        {"花儿", "huār", false, "花(hua1)(er:1)"},
        {"一会儿", "yī,huì,r", false, "一(yi2)会(hui4)(er:1)"},
        {"你好", "nǐ,hǎo", false, "你(ni2)好(hao3)"},
        {"长", "cháng", true, "长"},
        {"长", "cháng", false, "长(chang2)"},
        // No syllable is a neutral one.
        {"我", "", false, "我(0)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StringUtils::getTestStringFromDyeWordPin(referenceMark(c.word, c.pinyin),
                                                           c.checkMultiPy),
                  QString::fromUtf8(c.expected))
            << c.word;
    }
    EXPECT_EQ(StringUtils::getTestStringFromDyeWordPin(DyeWordPin{}), QString());
}

// The merged form keeps r on the last syllable, and the split form makes it an item of its own, so
// that items and characters match in number: 花儿 has two characters and huā,r two items. Two
// functions split and the third merges back.
TEST(EngineReferenceText, ErhuaFormsBothWays) {
    const struct {
        const char* word;
        const char* merged;
        const char* split;
    } cases[] = {
        {"花儿", "huār", "huā,r"},
        {"一点儿", "yī,diǎnr", "yī,diǎn,r"},
        {"小孩儿", "xiǎo,háir", "xiǎo,hái,r"},
    };
    for (const auto& c : cases) {
        const QString word = QString::fromUtf8(c.word);
        EXPECT_EQ(StringUtils::getSplitErHuaPy(word, QString::fromUtf8(c.merged)),
                  QString::fromUtf8(c.split));
        EXPECT_EQ(StringUtils::getTestErHuaNewPy(word, QString::fromUtf8(c.merged)),
                  QString::fromUtf8(c.split));
        EXPECT_EQ(StringUtils::parsedDye2TestErHua(word, QString::fromUtf8(c.split)),
                  QString::fromUtf8(c.merged));
    }
    // What is not the other form comes back unchanged.
    const struct {
        // 花 has no 儿 to carry the r, 女儿 reads 儿 as the full syllable ér, and the last row is
        // already split.
        const char* word;
        const char* pinyin;
    } unchanged[] = {{"花", "huār"}, {"好人", "hǎo,rén"}, {"女儿", "nǚ,ér"}, {"花儿", "huā,r"}};
    for (const auto& c : unchanged) {
        const QString pinyin = QString::fromUtf8(c.pinyin);
        EXPECT_EQ(StringUtils::getSplitErHuaPy(QString::fromUtf8(c.word), pinyin), pinyin);
    }
    EXPECT_EQ(StringUtils::parsedDye2TestErHua(QStringLiteral("花"), QStringLiteral("huā,r")),
              QStringLiteral("huā,r"));
    EXPECT_EQ(StringUtils::parsedDye2TestErHua(QStringLiteral("好人"), QStringLiteral("hǎo,rén")),
              QStringLiteral("hǎo,rén"));

    DyeWordPinList marks{std::make_shared<DyeWordPin>(referenceMark("花儿", "huār")),
                         std::make_shared<DyeWordPin>(referenceMark("好", "hǎo"))};
    // Changes the marks in place through their shared pointers, so the list is read again
    // afterwards.
    StringUtils::parsedTest2DyeErHuaList(marks);
    EXPECT_EQ(marks[0]->pinyin, QStringLiteral("huā,r"));
    EXPECT_EQ(marks[1]->pinyin, QStringLiteral("hǎo"));
}

TEST(EngineReferenceText, PlainTextOfMarks) {
    DyeWordPinList marks{std::make_shared<DyeWordPin>(referenceMark("你", "nǐ")),
                         std::make_shared<DyeWordPin>(referenceMark("，", "")),
                         std::make_shared<DyeWordPin>(referenceMark("好", "hǎo"))};
    EXPECT_EQ(StringUtils::getWordTestFormWordPin(marks), QStringLiteral("你，好"));
    // A default-made mark makes the whole join throw; it is not skipped, while the comma with
    // empty pinyin above passes.
    marks.push_back(std::make_shared<DyeWordPin>());
    EXPECT_THROW(StringUtils::getWordTestFormWordPin(marks), std::invalid_argument);
}

}  // namespace
