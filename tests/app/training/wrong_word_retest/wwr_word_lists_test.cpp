/*
 * Checks how a retest list is picked from practised words and how words ending in 儿 are shortened
 * for display. listPin builds the input and listWords reduces a result to its words, so most
 * expectations compare string lists in which order counts. The selection tests go from the type
 * rule through caps and duplicates to the lowest-score helper; the last two tests cover the 儿
 * step. Where log lines are checked, a ClogTail is created before the call whose lines it must
 * catch.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include <QString>
#include <QStringList>

#include "entity/dye_word_pin.h"
#include "page/exam/wrong_word_retest/wwr_utils.h"
#include "support/clog_tail.h"

namespace {

// Pass std::nullopt for a pin with no dye at all, which is a separate case from an empty string.
// Fields not set here, such as id and pinDye, keep their defaults until a test sets them.
DyeWordPin listPin(const QString& word, const QString& pinyin, std::optional<QString> dye,
                   double score) {
    DyeWordPin pin;
    pin.word = word;
    pin.pinyin = pinyin;
    pin.dye = std::move(dye);
    pin.score = score;
    return pin;
}

// A pin without a word yields "?", so the list keeps one entry per pin and a missing word shows as
// a mismatch, not as a shorter list.
QStringList listWords(const std::vector<DyeWordPin>& pins) {
    QStringList words;
    for (const DyeWordPin& pin : pins) {
        words.append(pin.word.value_or(QStringLiteral("?")));
    }
    return words;
}

// Types 1 and 2 look for their own digit, type 3 accepts either, and type 7 accepts 4 as well. One
// matching digit anywhere is enough: "10" and "20" both meet type 3. Types 0 and 4 match nothing
// even for "12", and a missing or empty dye fails even type 7.
TEST(WwrIsMeetsTypeTest, EachTypeCountsItsColourDigits) {
    struct Case {
        std::optional<QString> dye;
        int64_t type;
        bool meets;
    };
    const std::vector<Case> cases = {
        {"01", 1, true},  {"02", 1, false},         {"02", 2, true},  {"01", 2, false},
        {"10", 3, true},  {"20", 3, true},          {"00", 3, false}, {"4", 3, false},
        {"4", 7, true},   {"40", 7, true},          {"00", 7, false}, {"12", 4, false},
        {"12", 0, false}, {std::nullopt, 7, false}, {"", 7, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WwrUtils::_isMeetsType(c.dye, c.type), c.meets)
            << c.dye.value_or(QStringLiteral("<none>")).toStdString() << " type " << c.type;
    }
}

// 120 candidates: every fourth wrong (30 in all), the others weak; scores all differ.
std::vector<DyeWordPin> oneHundredTwentyCandidates() {
    // 37 and 120 share no factor, so i * 37 % 120 differs for each i and no two weak scores tie.
    // Wrong scores run from 30.0 to 41.6 and weak ones from 60.1 to 71.9, which leaves one right
    // answer for any cut.
    std::vector<DyeWordPin> pins;
    for (int i = 0; i < 120; ++i) {
        const bool wrong = i % 4 == 0;
        // The weak scores fall and rise again, so the lowest are not one block of the text.
        const double score = wrong ? 30.0 + i * 0.1 : 60.0 + ((i * 37) % 120) * 0.1;
        pins.push_back(listPin(QStringLiteral("w%1").arg(i), QStringLiteral("p%1").arg(i),
                               wrong ? QStringLiteral("2") : QStringLiteral("1"), score));
    }
    return pins;
}

// Type 3 takes both dyes, so all 120 pins compete for 100 places. The 30 wrong words go in whole,
// leaving 100 - 30 = 70 places for the 90 weak ones.
TEST(WwrSetWrongWordListTest, ThirtyWrongComeFirstThenTheSeventyLowestWeakInTextOrder) {
    const std::vector<DyeWordPin> pins = oneHundredTwentyCandidates();
    const std::vector<DyeWordPin> chosen = WwrUtils::setWrongWordList(pins, 3, 100);
    ASSERT_EQ(chosen.size(), 100u);

    QStringList wrong;
    std::vector<const DyeWordPin*> weak;
    for (const DyeWordPin& pin : pins) {
        if (pin.dye == u"2") {
            wrong.append(*pin.word);
        } else {
            weak.push_back(&pin);
        }
    }
    // The 70 lowest weak scores, found independently: the 20 highest are left out.
    std::vector<double> weakScores;
    for (const DyeWordPin* pin : weak) {
        weakScores.push_back(*pin->score);
    }
    std::sort(weakScores.begin(), weakScores.end());
    // Index 69 holds the 70th lowest score. As no scores tie, `<= cut` selects exactly 70 words,
    // and walking `weak` again keeps them in text order.
    const double cut = weakScores[69];
    QStringList lowestWeak;
    for (const DyeWordPin* pin : weak) {
        if (*pin->score <= cut) {
            lowestWeak.append(*pin->word);
        }
    }
    ASSERT_EQ(lowestWeak.size(), 70);
    EXPECT_EQ(listWords(chosen), wrong + lowestWeak);
}

TEST(WwrSetWrongWordListTest, CapsKeepTheLowestScoresInTextOrder) {
    struct Case {
        const char* name;
        std::vector<DyeWordPin> pins;
        int64_t type;
        int64_t maxWords;
        QStringList expected;
    };
    std::vector<DyeWordPin> manyWrong;
    QStringList lowestWrong;
    for (int i = 0; i < 150; ++i) {
        // Odd positions score lower: the 75 of them and the 25 lowest even ones stay.
        const double score = i % 2 == 1 ? 10.0 + i * 0.1 : 40.0 + i * 0.1;
        manyWrong.push_back(
            listPin(QStringLiteral("w%1").arg(i), QStringLiteral("p"), QStringLiteral("2"), score));
        // The highest odd score is 24.9 and the lowest even one 40.0, so all 75 odd positions
        // stay. Even scores rise with i, so the 25 lowest are positions 0 to 48.
        if (i % 2 == 1 || i < 50) {
            lowestWrong.append(QStringLiteral("w%1").arg(i));
        }
    }
    // The dye "12" of 丁 counts both ways. Under type 1 it competes as weak: of 70, 60, 65 and 55
    // the two lowest are 戊 and 丙, returned in text order. Under type 3 it is wrong, so 乙 and 丁
    // come first and one place is left for 戊.
    const std::vector<DyeWordPin> mixed = {
        listPin("甲", "jiǎ", "1", 70),  listPin("乙", "yǐ", "2", 50),
        listPin("丙", "bǐng", "1", 60), listPin("丁", "dīng", "12", 65),
        listPin("戊", "wù", "1", 55),   listPin("己", "jǐ", "4", 0),
    };
    // With type 7 and a cap of 1, 乙 at 50 wins although 己 scores 0, because wrong words fill the
    // cap before others are looked at. Within the cap there is no wrong-first grouping: the text
    // order stays.
    const std::vector<Case> cases = {
        {"150 wrong, at most 100", manyWrong, 3, 100, lowestWrong},
        {"type 1 takes the lowest weak", mixed, 1, 2, {"丙", "戊"}},
        {"wrong first, then the lowest weak", mixed, 3, 3, {"乙", "丁", "戊"}},
        {"as many wrong as the cap", mixed, 2, 2, {"乙", "丁"}},
        {"more wrong than the cap", mixed, 7, 1, {"乙"}},
        {"within the cap", mixed, 7, 10, {"甲", "乙", "丙", "丁", "戊", "己"}},
        {"an unknown type chooses nothing", mixed, 5, 10, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(listWords(WwrUtils::setWrongWordList(c.pins, c.type, c.maxWords)), c.expected)
            << c.name;
    }
}

// Word and pinyin together form the key, so 行 stays once for each reading. The third pin repeats 行
// with xíng and is dropped although its 30 is below the first one's 40. An empty word, an empty
// pinyin or a missing dye also drops a pin.
TEST(WwrSetWrongWordListTest, OneCopyPerWordAndPinyinOnlyOfNamedPins) {
    std::vector<DyeWordPin> pins = {
        listPin("行", "xíng", "2", 40), listPin("行", "háng", "2", 45),
        listPin("行", "xíng", "1", 30), listPin("，", "", "2", 0),
        listPin("", "a", "2", 0),       listPin("好", "hǎo", std::nullopt, 10),
    };
    pins[0].id = 7;
    const std::vector<DyeWordPin> chosen = WwrUtils::setWrongWordList(pins, 3, 100);
    ASSERT_EQ(listWords(chosen), (QStringList{"行", "行"}));
    EXPECT_EQ(chosen[0].pinyin, u"xíng");
    EXPECT_EQ(chosen[0].score, 40.0) << "the first of a word and pinyin stays";
    EXPECT_EQ(chosen[1].pinyin, u"háng");

    // The result is made of copies.
    std::vector<DyeWordPin> again = WwrUtils::setWrongWordList(pins, 3, 100);
    again[0].word = QStringLiteral("改");
    EXPECT_EQ(pins[0].word, u"行");
    EXPECT_EQ(pins[0].id, 7);
}

// The numbers follow one run: 120 exceeds 100, the filter finds 30 wrong words, asks the
// lowest-score helper for 70 and ends with 100. Whole lists are compared, so an additional
// matching line fails the test too.
TEST(WwrSetWrongWordListTest, TheStepsAreLogged) {
    ClogTail tail;
    const std::vector<DyeWordPin> pins = oneHundredTwentyCandidates();
    WwrUtils::setWrongWordList(pins, 3, 100);
    EXPECT_EQ(tail.linesWith(QStringLiteral("setWrongWordList: start")),
              QStringList{"setWrongWordList: start ----- maxWords 100 size 120 type 3"});
    EXPECT_EQ(tail.linesWith(QStringLiteral("字数过多")),
              QStringList{"setWrongWordList: 去重后还是字数过多 120"});
    EXPECT_EQ(tail.linesWith(QStringLiteral("filterWrongWordList:")),
              (QStringList{"filterWrongWordList: 开始过滤薄弱词 maxWords 100 size 120",
                           "filterWrongWordList: 过滤薄弱词后，已满足需求 30 ,若数量不够，"
                           "还得从薄弱词中选获取几个分数最低的",
                           "filterWrongWordList: filterLowestList.size 70 result1.size 100"}));
    EXPECT_EQ(tail.linesWith(QStringLiteral("getBottomMaxWordsKeepOrder")),
              QStringList{"getBottomMaxWordsKeepOrder: 获取分数最低的几个 maxWords 70"});
}

// Without a score c counts as 0 and beats d at 30, so c and b are the two lowest and come back as
// b, c. A limit above the size returns the whole list.
TEST(WwrBottomWordsTest, TheLowestScoresInTextOrderNoScoreCountingAsZero) {
    std::vector<DyeWordPin> pins = {listPin("a", "a", "1", 50), listPin("b", "b", "1", 20),
                                    listPin("c", "c", "1", 90), listPin("d", "d", "1", 30)};
    pins[2].score.reset();
    EXPECT_EQ(listWords(WwrUtils::_getBottomMaxWordsKeepOrder(pins, 2)), (QStringList{"b", "c"}));
    EXPECT_EQ(listWords(WwrUtils::_getBottomMaxWordsKeepOrder(pins, 9)),
              (QStringList{"a", "b", "c", "d"}));
    EXPECT_TRUE(WwrUtils::_getBottomMaxWordsKeepOrder({}, 3).empty());
}

// A final r joins the syllable before it (kuài and r give kuàir) unless that one already ends in
// r; a final ér is dropped. The two-character 哪儿 stays whole, and so does 一块儿 when it has only two
// syllables for its three characters.
TEST(WwrErhuaDisplayTest, AnErhuaWordIsShownOneSyllableShorter) {
    struct Case {
        QString word;
        QString pinyin;
        QString shownWord;
        QString shownPinyin;
    };
    const std::vector<Case> cases = {
        {"一块儿", "yí,kuài,r", "一块", "yí,kuàir"},
        {"一块儿", "yí,kuài,ér", "一块", "yí,kuài"},
        {"一块儿", "yí,kuàir,r", "一块", "yí,kuàir"},
        {"小脸儿", "xiǎo,liǎn,r", "小脸", "xiǎo,liǎnr"},
        {"这一块儿", "zhè,yí,kuài,r", "这一块", "zhè,yí,kuàir"},
        {"哪儿", "nǎ,r", "哪儿", "nǎ,r"},
        {"儿子", "ér,zi", "儿子", "ér,zi"},
        {"一块儿", "yí,kuàir", "一块儿", "yí,kuàir"},
        {"一块", "yí,kuài", "一块", "yí,kuài"},
        {"儿", "ér", "儿", "ér"},
    };
    for (const Case& c : cases) {
        // The dye has one digit per original character, so a shown 一块 still carries three. Code
        // that pairs colours with shown characters must expect the surplus digit.
        DyeWordPin pin = listPin(c.word, c.pinyin, QString(c.word.size(), u'0'), 80);
        pin.pinDye = QStringLiteral("000,000,000");
        const std::vector<DyeWordPin> shown = WwrUtils::getParsedErDwpList({pin});
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].word, c.shownWord) << c.word.toStdString();
        EXPECT_EQ(shown[0].pinyin, c.shownPinyin) << c.word.toStdString();
        EXPECT_EQ(shown[0].dye, pin.dye) << "the colours keep their length";
        EXPECT_EQ(shown[0].pinDye, pin.pinDye);
    }
}

TEST(WwrErhuaDisplayTest, EachCallerWritesItsOwnStartLineForWordsWithAnEr) {
    ClogTail tail;
    DyeWordPin erhua = listPin("一块儿", "yí,kuài,r", "010", 80);
    erhua.pinDye = QStringLiteral("000,010,000");
    WwrUtils::getParsedErDwpList({erhua, listPin("你好", "nǐ,hǎo", "00", 90)});
    EXPECT_EQ(tail.linesWith(QStringLiteral("getParsedErDwpList start")),
              QStringList{"getParsedErDwpList start 一块儿-yí,kuài,r-000,010,000 ,[一, 块, 儿] "
                          "[yí, kuài, r]"});
    // One line is the list function's own, matched above; the other comes from a second start line
    // for the same word.
    EXPECT_EQ(tail.linesWith(QStringLiteral("start 一块儿-")).size(), 2);
    EXPECT_EQ(tail.linesWith(QStringLiteral("end 一块-yí,kuàir")).size(), 1);

    QStringList told;
    const WwrUtils::ErhuaStartLog tell = [&told](const QStringList& characters,
                                                 const QStringList& syllables) {
        told.append(characters.join(QString()) + u'|' + syllables.join(u' '));
    };
    for (const DyeWordPin& pin :
         {listPin("哪儿", "nǎ,r", "00", 80), listPin("儿子", "ér,zi", "00", 80),
          listPin("你好", "nǐ,hǎo", "00", 80), listPin("哪儿", "nǎr", "0", 80)}) {
        WwrUtils::parsedErDwp(pin, tell);
    }
    // The callback runs for 哪儿 and 儿子 although neither is shortened. It is not called for 你好,
    // which has no 儿, nor for 哪儿 with "nǎr", where two characters meet one syllable.
    EXPECT_EQ(told, (QStringList{"哪儿|nǎ r", "儿子|ér zi"}));
}

}  // namespace
