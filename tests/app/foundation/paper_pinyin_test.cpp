/*
 * Converts pinyin between tone marks and tone numbers, applies the tone changes of connected
 * speech to whole words, and checks the marked pinyin and group code a TestChar derives from its
 * fields. Word cases pass one comma-separated syllable list together with the characters, because
 * some rules depend on the word and not on the tones alone. In the numbered forms ü is written v
 * and a syllable without a tone mark gets 0.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "entity/test_char.h"
#include "utils/ai_paper_utils.h"
#include "utils/string_utils.h"

namespace {

struct PaperPinyinCase {
    const char* input;
    const char* expected;
};

TEST(PaperPinyinForms, NumberedAndMarkedSyllables) {
    // Only tone marks are read, so the digit in "hao3" is dropped and the result is hao0. "er:1"
    // already has the split form and passes unchanged. A combining macron on n counts as tone 1.
    const PaperPinyinCase numbered[] = {
        {"lǜ", "lv4"},    {"zi", "zi0"},   {"ér", "er2"},     {"huār", "hua1)(er:1"},
        {"er:1", "er:1"}, {"hǎo", "hao3"}, {"n\u0304", "n1"}, {"hao3", "hao0"},
    };
    for (const auto& c : numbered) {
        EXPECT_EQ(StringUtils::removeToneAndAddNumber(QString::fromUtf8(c.input)),
                  QString::fromUtf8(c.expected))
            << c.input;
    }
    // With false the trailing r stays in the same string and gets a 0 of its own, instead of the
    // split "hua1)(er:1".
    EXPECT_EQ(StringUtils::removeToneAndAddNumber(QStringLiteral("huār"), false),
              QStringLiteral("hua1r0"));

    // In iu and ui the mark goes on the second vowel. A v without a number still becomes ü, and m
    // with tone 1 comes back as a bare m.
    const PaperPinyinCase marked[] = {
        {"liu2", "liú"}, {"gui4", "guì"}, {"lv3", "lǚ"}, {"lv", "lü"},
        {"n2", "ń"},     {"m1", "m"},     {"", ""},      {"hao3", "hǎo"},
    };
    for (const auto& c : marked) {
        EXPECT_EQ(StringUtils::removeNumberAndAddTone(QString::fromUtf8(c.input)),
                  QString::fromUtf8(c.expected))
            << c.input;
    }
    EXPECT_EQ(StringUtils::getToneNumber(QStringLiteral("lǜ")), 4);
    EXPECT_EQ(StringUtils::getToneNumber(QStringLiteral("de")), 0);
    EXPECT_EQ(StringUtils::getToneNumber(QStringLiteral("m\u0304")), 1);

    const PaperPinyinCase paperForm[] = {
        {"nǚ", "nv3"}, {"lüè", "lve4"}, {"de", "de0"}, {"zhōng", "zhong1"}, {"", ""}, {"mǎ", "ma3"},
    };
    for (const auto& c : paperForm) {
        EXPECT_EQ(AiPaperUtils::pinTone2num(QString::fromUtf8(c.input)),
                  QString::fromUtf8(c.expected))
            << c.input;
    }
}

TEST(PaperPinyinForms, ToneChangesOfWords) {
    // 一 becomes yí before a fourth tone and yì before the others, but stays yī at the end of a
    // word or in an exempt word such as 一流. In a row of five, all but the last stand before a
    // first tone, so four change. Of three third tones either the first two change (展览馆) or just
    // the middle one (纸老虎). The r is split off in 一点儿 but not in 好玩儿.
    const struct {
        const char* pinyin;
        const char* word;
        const char* expected;
    } cases[] = {
        {"yī,gè", "一个", "yí,gè"},
        {"yī,tiān", "一天", "yì,tiān"},
        {"dì,yī", "第一", "dì,yī"},
        {"kàn,bù,kàn", "看不看", "kàn,bu,kàn"},
        {"bù,duì", "不对", "bú,duì"},
        {"nǐ,hǎo", "你好", "ní,hǎo"},
        {"zhǎn,lǎn,guǎn", "展览馆", "zhán,lán,guǎn"},
        {"zhǐ,lǎo,hǔ", "纸老虎", "zhǐ,láo,hǔ"},
        {"yī,liú", "一流", "yī,liú"},
        {"yī,diǎnr", "一点儿", "yì,diǎn,r"},
        {"hǎo,wánr", "好玩儿", "hǎo,wánr"},
        {"hǎo,rén", "好人", "hǎo,rén"},
        {"hǎo", "好", "hǎo"},
        {"", "好", ""},
        {"nǐ,hǎo,ma", "你好吗", "ní,hǎo,ma"},
        {"yī,yī,yī,yī,yī", "一一一一一", "yì,yì,yì,yì,yī"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(
            StringUtils::toneChangePinyin(QString::fromUtf8(c.pinyin), QString::fromUtf8(c.word)),
            QString::fromUtf8(c.expected))
            << c.word;
    }
    EXPECT_EQ(
        StringUtils::toneChangePinyin(QStringLiteral("nǐ,hǎo"), QStringLiteral("你好"), false),
        QStringLiteral("nǐ,hǎo"));
    // A remote value replaces the built-in lists whole: a missing key is an empty list.
    const auto onlyExempt = [] {
        return nlohmann::ordered_json{{"noToneChangeWords", "一流_一扫而空"}};
    };
    // With only the exempt words supplied, 展览馆 loses its special treatment and changes just its
    // middle syllable, like 纸老虎.
    EXPECT_EQ(StringUtils::toneChangePinyin(QStringLiteral("zhǎn,lǎn,guǎn"),
                                            QStringLiteral("展览馆"), true, onlyExempt),
              QStringLiteral("zhǎn,lán,guǎn"));
}

TEST(PaperPinyinEngineChar, MarkedPinyinAndGroupCode) {
    // A py that already carries a mark is returned as it is, even when tone disagrees: zhuàng with
    // tone 1 keeps its fourth-tone mark. A v becomes ü, except after x, where it is written u.
    const struct {
        const char* py;
        int64_t tone;
        const char* expected;
    } cases[] = {
        {"zhang", 1, "zhāng"}, {"liu", 2, "liú"}, {"gui", 4, "guì"}, {"lve", 4, "lüè"},
        {"xv", 3, "xǔ"},       {"nv", 3, "nǚ"},   {"er", 2, "ér"},   {"hǎo", 3, "hǎo"},
        {"nǐ", 3, "nǐ"},       {"ma", 0, "ma"},   {"lǜ", 4, "lǜ"},   {"zhuàng", 1, "zhuàng"},
        {"lü", 3, "lü"},
    };
    for (const auto& c : cases) {
        TestChar testChar;
        testChar.py = QString::fromUtf8(c.py);
        testChar.tone = c.tone;
        EXPECT_EQ(testChar.signPinyin(), QString::fromUtf8(c.expected)) << c.py;
    }

    // A missing consonant is allowed and the code then comes from the rhyme alone. An unknown
    // rhyme gives "0" and no error.
    const struct {
        std::optional<QString> consonant;
        std::optional<QString> rhyme;
        const char* expected;
    } groups[] = {
        {QStringLiteral("b"), QStringLiteral("a"), "17"},
        {QStringLiteral("zh"), QStringLiteral("ang"), "412"},
        {std::nullopt, QStringLiteral("er"), "7"},
        {QStringLiteral("y"), QStringLiteral("xx"), "0"},
    };
    for (const auto& g : groups) {
        TestChar testChar;
        testChar.consonant = g.consonant;
        testChar.rhyme = g.rhyme;
        EXPECT_EQ(testChar.getType(), QString::fromUtf8(g.expected));
    }
}

}  // namespace
