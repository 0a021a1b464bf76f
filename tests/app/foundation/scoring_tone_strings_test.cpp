/*
 * Checks the TestUtils helpers that put tone marks on pinyin, read tones back from it and turn
 * engine parameters into a WordDyeParam, plus the shared punctuation list. Tones go both ways:
 * signPinyin takes a bare syllable and a number, while getToneStr and getPinNum take marked
 * syllables parted by commas and give digits, with 0 for an unmarked one. The weighting values
 * arrive as text fields of KtOnlineParamModel, and getWordDyeParam throws std::invalid_argument
 * when one of the tested fields is malformed.
 */
#include <gtest/gtest.h>

#include "entity/kt_online_param_model.h"
#include "entity/word_dye_param.h"
#include "utils/test/test_utils.h"

namespace {

// In iu and ui the mark goes on the second vowel (liú, guì), and lv with tone 3 gives lǚ. Tone 0,
// 5 or none adds no mark, though nv still becomes nü; m, which has no vowel, and an empty syllable
// come back unchanged.
TEST(ScoringToneStringsTest, SignPinyinMarksTheVowelOfTheRest) {
    const struct {
        const char* syllable;
        std::optional<int64_t> tone;
        const char* marked;
    } cases[] = {
        {"liu", 2, "liú"}, {"gui", 4, "guì"},   {"zhuang", 1, "zhuāng"}, {"lve", 4, "lüè"},
        {"lv", 3, "lǚ"},   {"nv", 0, "nü"},     {"er", 4, "èr"},         {"yu", 2, "yú"},
        {"m", 2, "m"},     {"", 3, ""},         {"hao", 3, "hǎo"},       {"xiong", 2, "xióng"},
        {"jiv", 1, "jiū"}, {"shui", 3, "shuǐ"}, {"huar", 1, "huār"},     {"de", std::nullopt, "de"},
        {"ma", 5, "ma"},   {"qu", 4, "qù"},     {"ou", 1, "ōu"},         {"wei", 4, "wèi"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TestUtils::signPinyin(QString::fromUtf8(c.syllable), c.tone),
                  QString::fromUtf8(c.marked))
            << c.syllable << " " << c.tone.value_or(-1);
    }
}

TEST(ScoringToneStringsTest, WordDyeParamFromTheDefaultEngineParameters) {
    const WordDyeParam param = TestUtils::getWordDyeParam(KtOnlineParamModel());
    EXPECT_EQ(param.orangeScore, 80);
    EXPECT_EQ(param.redScore, 60);
    // EXPECT_EQ on doubles wants the exact value, so a ratio reached through arithmetic that
    // rounds differently would fail.
    EXPECT_EQ(param.phone0Ratio, 0.4);
    EXPECT_EQ(param.phone1Ratio, 0.4);
    EXPECT_EQ(param.toneRatio, 0.2);
    EXPECT_EQ(param.toneCoefficient3, 1.65);
    EXPECT_EQ(param.toneCoefficient33, 1.5);
    EXPECT_EQ(param.toneCoefficient0, 1.3);
    EXPECT_EQ(param.lossScore, 5);
    EXPECT_EQ(param.typeFrom, 1);
    EXPECT_EQ(param.subRatio0, 1.3);
    EXPECT_EQ(param.subRatio1, 1.55);
    EXPECT_EQ(param.subRatio2, 1.25);
    EXPECT_EQ(param.subRatio3, 1.25);
    EXPECT_EQ(param.subRatioEffectScore, 70);
    EXPECT_EQ(param.coefficient90a, 1.15);
    EXPECT_EQ(param.coefficient90b, 1.1);
    EXPECT_EQ(param.calculateWordGroupScore, false);
}

TEST(ScoringToneStringsTest, ShortSubRatiosKeepTheRecordDefaults) {
    KtOnlineParamModel engine;
    // Three parts are too few, so none of them is used, not even the first two: all five fields
    // stay as in a default WordDyeParam.
    engine.test_xs_score_sub_549 = QStringLiteral("1.2_1.3_1.4");
    const WordDyeParam param = TestUtils::getWordDyeParam(engine);
    const WordDyeParam defaults;
    EXPECT_EQ(param.subRatio0, defaults.subRatio0);
    EXPECT_EQ(param.subRatio1, defaults.subRatio1);
    EXPECT_EQ(param.subRatio2, defaults.subRatio2);
    EXPECT_EQ(param.subRatio3, defaults.subRatio3);
    EXPECT_EQ(param.subRatioEffectScore, defaults.subRatioEffectScore);

    // The fourth part, 75, becomes the effect score, and the extra fifth part raises no error.
    engine.test_xs_score_sub_549 = QStringLiteral("1.2_1.3_1.4_75_9");
    const WordDyeParam longer = TestUtils::getWordDyeParam(engine);
    EXPECT_EQ(longer.subRatio2, 1.4);
    EXPECT_EQ(longer.subRatio3, 1.4) << "the third part serves both";
    EXPECT_EQ(longer.subRatioEffectScore, 75);
}

TEST(ScoringToneStringsTest, MalformedWeightingParametersFail) {
    const struct {
        const char* name;
        void (*spoil)(KtOnlineParamModel&);
    } cases[] = {
        {"one dye edge", [](KtOnlineParamModel& e) { e.test_dye_xs = "80"; }},
        {"ratio no number", [](KtOnlineParamModel& e) { e.test_ratio_xs = "0.4_x_0.2"; }},
        {"tone coefficient", [](KtOnlineParamModel& e) { e.coefficient_tone_33 = ""; }},
        {"switch not whole",
         [](KtOnlineParamModel& e) { e.test_xs_special_material_switch = "1.5"; }},
        {"sub ratio part", [](KtOnlineParamModel& e) { e.test_xs_score_sub_549 = "1_2_a_4"; }},
        {"one coefficient", [](KtOnlineParamModel& e) { e.test_xs_sub_coefficient_90 = "1.1"; }},
    };
    for (const auto& c : cases) {
        // A fresh engine for each case keeps the other parameters at their defaults, so the one
        // spoiled field must be what throws.
        KtOnlineParamModel engine;
        c.spoil(engine);
        EXPECT_THROW(TestUtils::getWordDyeParam(engine), std::invalid_argument) << c.name;
    }
}

TEST(ScoringToneStringsTest, ToneStrGivesTheTwoTonesOfATwoSyllableWord) {
    // An answer needs two non-empty syllables, so hǎo followed by a bare comma gives an empty text
    // just as one or three syllables do; the unmarked gu in shì,gu counts as tone 0, hence 40.
    const struct {
        std::optional<QString> pinyin;
        const char* tones;
    } cases[] = {
        {QStringLiteral("nǐ,hǎo"), "33"},     {QStringLiteral("shì,gu"), "40"},
        {QStringLiteral("lǜ,chá"), "42"},     {QStringLiteral("hǎo"), ""},
        {QStringLiteral("lěng,bu,fáng"), ""}, {std::nullopt, ""},
        {QStringLiteral("hǎo,"), ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TestUtils::getToneStr(c.pinyin), QString::fromUtf8(c.tones))
            << c.pinyin.value_or("null").toStdString();
    }
}

TEST(ScoringToneStringsTest, PinNumNumbersEverySyllable) {
    // No value gives a single space while an empty text stays empty, so the two are not
    // interchangeable. The ü is written back as v: lǜ becomes lv4.
    const struct {
        std::optional<QString> pinyin;
        const char* numbered;
    } cases[] = {
        {QStringLiteral("zhōng,guó"), "zhong1guo2"},
        {QStringLiteral("lǜ"), "lv4"},
        {QStringLiteral("de"), "de0"},
        {std::nullopt, " "},
        {QString(), ""},
        {QStringLiteral("shì,gu"), "shi4gu0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TestUtils::getPinNum(c.pinyin), QString::fromUtf8(c.numbered))
            << c.pinyin.value_or("null").toStdString();
    }
}

TEST(ScoringToneStringsTest, PunctuationListIsOneListWithItsRepeatedMarks) {
    const QStringList& list = TestUtils::getPunctuations();
    // Equal addresses show that both calls hand out the same list object.
    EXPECT_EQ(&TestUtils::getPunctuations(), &list);
    // This check is fatal because list[20] below must be in range.
    ASSERT_EQ(list.size(), 37);
    EXPECT_EQ(list.count(QStringLiteral("．")), 2);
    EXPECT_EQ(list.count(QStringLiteral("//")), 2);
    EXPECT_TRUE(list.contains(QStringLiteral("/")));
    EXPECT_FALSE(list.contains(QStringLiteral("——")));
    EXPECT_FALSE(list.contains(QStringLiteral("@")));
    EXPECT_FALSE(list.contains(QStringLiteral("\r")));
    EXPECT_EQ(list.first(), u"、");
    EXPECT_EQ(list[20], u"\"");
}

}  // namespace
