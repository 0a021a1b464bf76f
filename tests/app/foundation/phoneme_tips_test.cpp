/*
 * Pins the fixed texts that explain pronunciation terms, phonemes and tones. A term goes through
 * PhonemeTipsModel::getPhonemeModel, which answers with a model, while the two PhonemeTextTable
 * lookups answer with an optional text. In both, the key has to match exactly, so blanks, partial
 * words and differently encoded letters miss. The tip table also has a fixed order, which is read
 * through entries().
 */
#include <gtest/gtest.h>

#include <QSet>

#include "entity/phoneme_tips_model.h"

namespace {

// Looks like ü on screen but is two code units, u and a combining diaeresis. QString compares code
// units without normalizing, so this key differs from the single-character ü in the tables.
const QString kCombiningU = QStringLiteral("u") + QChar(0x0308);

// Several terms may lead to one entry: 乡音 and 方言腔 both give the title 方言色彩.
TEST(PhonemeTips, TermsMatchWholeAndExactly) {
    const struct {
        QString term;
        QString title;
    } cases[] = {
        {QStringLiteral("唇音"), QStringLiteral("唇音 b,p,m,f")},
        {QStringLiteral("乡音"), QStringLiteral("方言色彩")},
        {QStringLiteral("方言腔"), QStringLiteral("方言色彩")},
        {QStringLiteral("方言色彩"), QStringLiteral("方言色彩")},
        {QStringLiteral("后鼻"), QStringLiteral("后鼻 ang,eng,iang,uang,ing,ueng,ong,iong")},
        {QStringLiteral("唇音 "), QString()},
        {QStringLiteral(" 唇音"), QString()},
        {QStringLiteral("唇"), QString()},
        {QString(), QString()},
    };
    for (const auto& c : cases) {
        const PhonemeTipsModel tip = PhonemeTipsModel::getPhonemeModel(c.term);
        EXPECT_EQ(tip.title, c.title) << c.term.toStdString();
        // A miss is reported as a model whose title and content are both empty, so the two have to
        // be empty together.
        EXPECT_EQ(tip.content.isEmpty(), c.title.isEmpty()) << c.term.toStdString();
    }
    EXPECT_EQ(PhonemeTipsModel::getPhonemeModel(QStringLiteral("舌位")).content,
              QStringLiteral("声韵母发音时舌头摆放的位置。"));
}

TEST(PhonemeTips, PronunciationTipsCoverEveryPhonemeAndTone) {
    const PhonemeTextTable& tips = pronunciationTipMap();
    // Stops the test here on a wrong size, before front() and the index 5 below are used on the
    // entries.
    ASSERT_EQ(tips.size(), 64);
    EXPECT_EQ(tips.entries().front().first, QStringLiteral("a"));
    EXPECT_EQ(tips.entries()[5].first, QStringLiteral("ü"));
    EXPECT_EQ(tips.entries().back().first, QStringLiteral("第四声"));
    // Collecting the keys in a set exposes duplicates: a repeated key would leave fewer than 64
    // members.
    QSet<QString> keys;
    for (const auto& [key, text] : tips.entries()) {
        keys.insert(key);
        // The tone entries, whose keys start with 第, describe pitch and so lack the opening that
        // the phoneme texts share.
        if (!key.startsWith(QStringLiteral("第"))) {
            EXPECT_TRUE(text.startsWith(QStringLiteral("发音时，"))) << key.toStdString();
        }
    }
    EXPECT_EQ(keys.size(), 64);
    EXPECT_EQ(tips.value(QStringLiteral("y")), tips.value(QStringLiteral("i")));
    EXPECT_EQ(tips.value(QStringLiteral("w")), tips.value(QStringLiteral("u")));
    EXPECT_EQ(
        tips.value(QStringLiteral("b")),
        QStringLiteral("发音时，双唇紧闭，阻碍气流，然后双唇突然放开，让气流冲出，读音轻短。"));
    EXPECT_EQ(tips.value(QStringLiteral("第三声")),
              QStringLiteral("五度标记法：214。声带从略微有些紧张开始，再松弛下来，稍稍延长，"
                             "然后迅速绷紧。要注意先落再抬。"));
}

// The same key can hit in one table and miss in the other, so each row names its table; nullopt
// stands for a miss, which differs from an empty text.
TEST(PhonemeTips, LookupsMissNearKeys) {
    const struct {
        const PhonemeTextTable& table;
        QString key;
        std::optional<QString> value;
    } cases[] = {
        {voiceStudyInfo(), QStringLiteral("ü"), QStringLiteral("yu")},
        {voiceStudyInfo(), QStringLiteral("iu"), QStringLiteral("you")},
        {voiceStudyInfo(), QStringLiteral("ueng"), QStringLiteral("weng")},
        {voiceStudyInfo(), QStringLiteral("uen"), std::nullopt},
        {voiceStudyInfo(), QStringLiteral("第一声"), std::nullopt},
        {voiceStudyInfo(), QStringLiteral("zh "), std::nullopt},
        {voiceStudyInfo(), kCombiningU, std::nullopt},
        {pronunciationTipMap(), kCombiningU, std::nullopt},
        {pronunciationTipMap(), QStringLiteral("a "), std::nullopt},
        {pronunciationTipMap(), QStringLiteral("v"), std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.table.value(c.key), c.value) << c.key.toStdString();
    EXPECT_EQ(voiceStudyInfo().size(), 59);
}

}  // namespace
