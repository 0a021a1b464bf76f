/*
 * Checks how essay_utils handles erhua, the r colouring of a syllable, in plain text and in lists
 * of marks. markErhua writes it into a reference text, applyErhuaByAppendEr inserts extra 儿 marks
 * in place, and the result functions fold such marks into the syllable before them or drop
 * redundant ones. The two helpers build mark lists from literals and print them as word/pinyin
 * pairs, so whole lists compare as one string.
 */
#include <gtest/gtest.h>

#include <memory>

#include "entity/dye_word_pin.h"
#include "entity/line_content_entity.h"
#include "entity/video_course/subtitle.h"
#include "utils/essay_utils.h"

namespace {

DyeWordPinList erhuaMarks(std::initializer_list<std::pair<const char*, const char*>> marks) {
    DyeWordPinList list;
    for (const auto& [word, pinyin] : marks) {
        auto mark = std::make_shared<DyeWordPin>();
        mark->word = QString::fromUtf8(word);
        // A null pinyin leaves the optional unset, while "" sets it to an empty string.
        if (pinyin) {
            mark->pinyin = QString::fromUtf8(pinyin);
        }
        list.push_back(std::move(mark));
    }
    return list;
}

QString erhuaWords(const DyeWordPinList& marks) {
    QString words;
    for (const auto& mark : marks) {
        // An unset word prints as ?, but unset and empty pinyin look alike: both give 伙/.
        words += mark->word.value_or(QStringLiteral("?")) + u'/' +
                 mark->pinyin.value_or(QString()) + u' ';
    }
    return words.trimmed();
}

TEST(PassageErhua, ReferenceTextMarks) {
    // Listed words get (er:1) appended, and a written 儿 is replaced by it, so 有点儿 ends up with
    // two. In 一(yi2)块 the inserted reading splits the word, so it gets no mark.
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"我们去公园", "我们去公园"},           {"有点儿", "有点(er:1)(er:1)"},
        {"蒜瓣和花儿", "蒜瓣(er:1)和花(er:1)"}, {"一(yi2)块石缝", "一(yi2)块石缝(er:1)"},
        {"一块一块", "一块(er:1)一块(er:1)"},   {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(essay_utils::markErhua(QString::fromUtf8(c.text)), QString::fromUtf8(c.expected))
            << c.text;
    }
    EXPECT_EQ(essay_utils::erhuaWordList().size(), 20);
}

TEST(PassageErhua, InsertedErMarks) {
    auto marks = erhuaMarks({{"有", "yǒu"}, {"点", "diǎn"}, {"好", "hǎo"}});
    // The return value is the number of marks inserted; the list itself grows.
    EXPECT_EQ(essay_utils::applyErhuaByAppendEr(marks), 1);
    EXPECT_EQ(erhuaWords(marks), QStringLiteral("有/yǒu 点/diǎn 儿/r 好/hǎo"));
    EXPECT_EQ(marks[2]->isEndMark, false);
    EXPECT_FALSE(marks[2]->paragraphIndex);

    // Each occurrence counts: two hits turn four marks into six.
    auto twice = erhuaMarks({{"一", "yí"}, {"块", "kuài"}, {"一", "yí"}, {"块", "kuài"}});
    EXPECT_EQ(essay_utils::applyErhuaByAppendEr(twice), 2);
    EXPECT_EQ(twice.size(), 6u);

    // Even before a written 儿; a word cut off at the end does not count.
    auto written = erhuaMarks({{"有", "yǒu"}, {"点", "diǎn"}, {"儿", "r"}, {"石", "shí"}});
    EXPECT_EQ(essay_utils::applyErhuaByAppendEr(written), 1);
    EXPECT_EQ(erhuaWords(written), QStringLiteral("有/yǒu 点/diǎn 儿/r 儿/r 石/shí"));
}

TEST(PassageErhua, ResultFoldsTheErhuaIntoTheSyllable) {
    const auto marks = erhuaMarks({{"有", "yǒu"}, {"点", "diǎn"}, {"儿", "r"}, {"好", "hǎo"}});
    const auto folded = essay_utils::buildArticleResultErhuaDyeWordPins(marks);
    EXPECT_EQ(erhuaWords(folded), QStringLiteral("有/yǒu 点/diǎnr 好/hǎo"));
    // The input keeps its pinyin, and even the unchanged 有 is a new object in the result.
    EXPECT_EQ(marks[1]->pinyin, QStringLiteral("diǎn"));
    EXPECT_NE(folded[0].get(), marks[0].get());

    // A syllable that already ends in r gets no second one, and an empty pinyin stays empty.
    const auto already = erhuaMarks({{"有", "yǒu"}, {"点", "diǎnr"}, {"大", "dà"}, {"伙", ""}});
    EXPECT_EQ(erhuaWords(essay_utils::buildArticleResultErhuaDyeWordPins(already)),
              QStringLiteral("有/yǒu 点/diǎnr 大/dà 伙/"));
}

TEST(PassageErhua, RedundantErMarksAreLeftOut) {
    // Only the 儿/r right after diǎnr goes, as that syllable already carries the r. After ér or
    // another bare r it stays, so seven marks become six.
    const auto marks = erhuaMarks({{"儿", "ér"},
                                   {"点", "diǎnr"},
                                   {"儿", "r"},
                                   {"女", "nǚ"},
                                   {"儿", "ér"},
                                   {"儿", "r"},
                                   {"儿", "r"}});
    EXPECT_EQ(erhuaWords(essay_utils::filterArticleResultErhuaEr(marks)),
              QStringLiteral("儿/ér 点/diǎnr 女/nǚ 儿/ér 儿/r 儿/r"));

    // An r counts as its own comma-separated part, blanks ignored, or as the ending of another
    // syllable. The full syllables ér and èr don't count.
    const struct {
        std::optional<QString> pinyin;
        bool erhua;
    } cases[] = {{QStringLiteral("huā,r"), true}, {QStringLiteral("diǎnr"), true},
                 {QStringLiteral("ér"), false},   {QStringLiteral("hǎo"), false},
                 {QStringLiteral("èr"), false},   {QString(), false},
                 {std::nullopt, false},           {QStringLiteral("hǎo, r "), true}};
    for (const auto& c : cases) {
        EXPECT_EQ(essay_utils::isErhuaPinyin(c.pinyin), c.erhua)
            << c.pinyin.value_or("none").toStdString();
    }
}

}  // namespace
