// Where the tone changes of 一, 不 and two third tones stop: a paper's marks, a passage's engine
// text and its 400-character text change a word on its own, so a change across two words must be
// written in the text (a sentence of the 800 changes across its words up to a pause).
#include <gtest/gtest.h>

#include "entity/dye_word_pin.h"
#include "utils/string_utils.h"

namespace {

struct AcrossWordsCase {
    const char* text;
    const char* expected;
};

QString markPinyin(const char* word, const char* pinyin) {
    DyeWordPin pin;
    pin.word = QString::fromUtf8(word);
    pin.pinyin = QString::fromUtf8(pinyin);
    return pin.showPinyin();
}

TEST(ToneChangeAcrossWords, AMarkChangesWithinItsOwnWordOnly) {
    const struct {
        const char* word;
        const char* pinyin;
        const char* shown;
    } cases[] = {
        {"一阵", "yī,zhèn", "yí,zhèn"},
        // Written apart, 一 is a word of one character and keeps what the text says.
        {"一", "yī", "yī"},
        {"不", "bù", "bù"},
        // At a word's end 一 reads yī, whatever word follows.
        {"统一", "tǒng,yī", "tǒng,yī"},
        {"不要", "bù,yào", "bú,yào"},
        // Marks leave third tones as they are.
        {"你好", "nǐ,hǎo", "nǐ,hǎo"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(markPinyin(c.word, c.pinyin), QString::fromUtf8(c.shown)) << c.word;
    }
}

TEST(ToneChangeAcrossWords, APassagesEngineTextChangesWithinEachWord) {
    const AcrossWordsCase cases[] = {
        {"一阵(yī zhèn)风(fēng)", "一(yi2)阵(zhen4),风(feng1)"},
        {"一(yī)阵(zhèn)风(fēng)", "一(yi1),阵(zhen4),风(feng1)"},
        {"不(bù)要(yào)", "不(bu4),要(yao4)"},
        {"你好(nǐ hǎo)", "你(ni2)好(hao3)"},
        {"很(hěn)好(hǎo)", "很(hen3),好(hao3)"},
        {"第一(dì yī)次(cì)", "第(di4)一(yi1),次(ci4)"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StringUtils::processSubtitle(QString::fromUtf8(c.text)),
                  QString::fromUtf8(c.expected))
            << c.text;
    }
}

// The passage test keeps a reading only on a 一 or 不 annotated on its own; inside a word the
// engine is given the characters alone.
TEST(ToneChangeAcrossWords, ThePassageTestKeepsTheWrittenReadingOfALone一Or不) {
    const AcrossWordsCase cases[] = {
        {"一(yī@yí)阵(zhèn)风(fēng)", "一(yi2)阵风"},
        {"一(yī)阵(zhèn)风(fēng)", "一(yi1)阵风"},
        {"一阵(yí zhèn)风(fēng)", "一阵风"},
        {"不(bù@bú)要(yào)", "不(bu2)要"},
        {"很(hěn)好(hǎo)", "很好"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StringUtils::get400WordFromRawString(QString::fromUtf8(c.text)),
                  QString::fromUtf8(c.expected))
            << c.text;
    }
}

}  // namespace
