/*
 * Checks DyeWordPin, a word with its pinyin and scores, from construction to output. The tests
 * build marks through the named constructors, from practice words and from two JSON forms, then
 * look at which optional fields are set. Others follow the pinyin: the tone-changed display form
 * that is computed once and cached, the reference text with tone numbers, the coloured runs picked
 * by the dye digits, and the short JSON form that is written out.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "entity/dye_word_pin.h"
#include "entity/test_word.h"
#include "generated/json/base/json_convert.h"
#include "theme/dye_text_run.h"

using Json = nlohmann::ordered_json;

namespace {

DyeWordPin paperMark(const char* word, const char* pinyin) {
    return DyeWordPin::fromWordAndPinyin(QString::fromUtf8(word), QString::fromUtf8(pinyin));
}

TEST(PaperMarkConstructors, EachSetsOnlyItsFields) {
    const DyeWordPin some = DyeWordPin::withSome(QStringLiteral("你好"), {});
    EXPECT_EQ(some.word, QStringLiteral("你好"));
    EXPECT_EQ(some.correct, 0);
    EXPECT_EQ(some.ending, 0);
    EXPECT_EQ(some.index, 0);
    EXPECT_EQ(some.start, 0);
    EXPECT_EQ(some.sub, 0);
    EXPECT_EQ(some.termIndex, 0);
    EXPECT_EQ(some.score, 0.0);
    // An optional counts as true in || as soon as it holds a value, even 0 or false, so this asks
    // that none of them is set.
    EXPECT_FALSE(some.id || some.collect || some.isEr || some.time || some.tone || some.crt);
    EXPECT_EQ(some.isAccent, false);

    DyeWordPin scored = paperMark("好", "hǎo");
    scored.paperId = QStringLiteral("p");
    scored.type = QStringLiteral("35");
    scored.score = 88.0;
    scored.dye = QStringLiteral("0");
    scored.recTone = QStringLiteral("3");
    const DyeWordPin fresh = DyeWordPin::copy(scored);
    EXPECT_EQ(fresh.paperId, QStringLiteral("p"));
    EXPECT_EQ(fresh.type, QStringLiteral("35"));
    EXPECT_EQ(fresh.recTone, QStringLiteral("3"));
    EXPECT_FALSE(fresh.score.has_value());
    EXPECT_FALSE(fresh.dye.has_value());

    scored.crt = QStringLiteral("111");
    scored.termIndex = 4;
    scored.showPinyinS = QStringLiteral("hǎo");
    // copyWith carries the cached display pinyin along even when the word is replaced, so the new
    // mark for 号 still shows what was cached for 好; crt and termIndex stay as well.
    const DyeWordPin renamed = scored.copyWith(QStringLiteral("号"));
    EXPECT_EQ(renamed.word, QStringLiteral("号"));
    EXPECT_EQ(renamed.crt, scored.crt);
    EXPECT_EQ(renamed.termIndex, 4);
    EXPECT_EQ(renamed.showPinyinS, scored.showPinyinS);
    EXPECT_EQ(scored.copyWith().word, QStringLiteral("好"));

    TestWord word;
    word.word = QStringLiteral("一样");
    word.pinyin = QStringLiteral("yī,yàng");
    word.score = 71.5;
    word.collect = 1;
    const DyeWordPin fromWord = DyeWordPin::fromTestWord(word);
    EXPECT_EQ(fromWord.pinyin, word.pinyin);
    EXPECT_EQ(fromWord.score, 71.5);
    EXPECT_EQ(fromWord.collect, 1);
    EXPECT_FALSE(fromWord.type.has_value());
}

TEST(PaperMarkConstructors, FullyDescribedMarkKeepsTheRestAtStart) {
    const DyeWordPin bare = DyeWordPin::withAll({});
    EXPECT_FALSE(bare.word || bare.score || bare.correct || bare.index || bare.start || bare.isEr);
    EXPECT_EQ(bare.isAccent, false);

    // Designated initialisers must follow the order in which the members are declared, so a field
    // added here has to go in at its declared place.
    const DyeWordPin mark = DyeWordPin::withAll({.collect = 1,
                                                 .consonantScore = QStringLiteral("80"),
                                                 .correct = 1,
                                                 .ending = 900,
                                                 .id = 4,
                                                 .isEr = true,
                                                 .paperId = QStringLiteral("p"),
                                                 .paragraphIndex = 2,
                                                 .pinyin = QStringLiteral("huār"),
                                                 .score = 91.5,
                                                 .sentenceIndex = 3,
                                                 .start = 300,
                                                 .time = 600,
                                                 .type = QStringLiteral("4"),
                                                 .word = QStringLiteral("花儿")});
    EXPECT_EQ(mark.word, QStringLiteral("花儿"));
    EXPECT_EQ(mark.pinyin, QStringLiteral("huār"));
    EXPECT_EQ(mark.type, QStringLiteral("4"));
    EXPECT_EQ(mark.id, 4);
    EXPECT_EQ(mark.isEr, true);
    EXPECT_EQ(mark.paragraphIndex, 2);
    EXPECT_EQ(mark.sentenceIndex, 3);
    EXPECT_EQ(mark.time, 600);
    EXPECT_EQ(mark.score, 91.5);
    EXPECT_FALSE(mark.recTone || mark.termIndex || mark.crt || mark.tone || mark.sub);
}

TEST(PaperMarkConstructors, PracticeWordsBecomeOneMarkEach) {
    TestWord longWord;
    longWord.word = QStringLiteral("一模一样");
    longWord.pinyin = QStringLiteral("yī,mú,yī,yàng");
    longWord.type = QStringLiteral("2");
    longWord.score = 64.0;
    longWord.collect = 1;
    // Planted to show that the conversion leaves the display cache behind: the new mark starts
    // with it empty and computes its own when asked.
    longWord.showPinyinS = QStringLiteral("cached");
    TestWord single;
    single.word = QStringLiteral("好");
    single.pinyin = QStringLiteral("hǎo");

    const DyeWordPinList marks = toDyeWordPins({longWord, single}, QStringLiteral("g1"));
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_EQ(marks[0]->word, longWord.word);
    EXPECT_EQ(marks[0]->pinyin, longWord.pinyin);
    EXPECT_EQ(marks[0]->type, QStringLiteral("2"));
    EXPECT_EQ(marks[0]->score, 64.0);
    EXPECT_EQ(marks[0]->collect, 1);
    EXPECT_TRUE(marks[0]->showPinyinS.isEmpty());
    EXPECT_EQ(marks[1]->word, QStringLiteral("好"));
    EXPECT_FALSE(marks[1]->type.has_value());
    for (const auto& mark : marks) {
        EXPECT_EQ(mark->paperId, QStringLiteral("g1"));
        EXPECT_EQ(mark->isWrong, false);
        EXPECT_FALSE(mark->index || mark->dye || mark->start);
    }
    EXPECT_TRUE(toDyeWordPins({}, QStringLiteral("g1")).empty());
}

TEST(PaperMarkPinyin, DisplayPinyinIsComputedOnce) {
    // The first call applies the tone change and caches it: yī before the fourth-tone gè becomes
    // yí. Changing pinyin afterwards does not touch the cache, so the old text comes back. The
    // copy starts without the cache, computes anew and turns yī before the first-tone tiān into
    // yì.
    DyeWordPin mark = paperMark("一个", "yī,gè");
    EXPECT_EQ(mark.showPinyin(), QStringLiteral("yí,gè"));
    mark.pinyin = QStringLiteral("yī,tiān");
    EXPECT_EQ(mark.showPinyin(), QStringLiteral("yí,gè"));
    EXPECT_EQ(mark.copy().showPinyin(), QStringLiteral("yì,tiān"));
    // Without the third-tone change: the page shows what the learner reads.
    EXPECT_EQ(paperMark("你好", "nǐ,hǎo").showPinyin(), QStringLiteral("nǐ,hǎo"));
}

TEST(PaperMarkPinyin, EngineReferenceText) {
    // A syllable is matched to each character and written behind it with its tone as a number,
    // after the tone change: yī,yàng gives yi2 and yang4, and ü is written v. With one syllable
    // for two characters it goes behind the whole word; with three for two, or none, the word
    // comes back bare. So does nǐ,hǎo, where no tone is written at all.
    const struct {
        const char* word;
        const char* pinyin;
        const char* expected;
    } cases[] = {
        {"一样", "yī,yàng", "一(yi2)样(yang4)"},
        {"一天", "yī,tiān", "一(yi4)天(tian1)"},
        {"你好", "nǐ,hǎo", "你好"},
        {"不对", "bù,duì", "不(bu2)对(dui4)"},
        {"不行", "bù,xíng", "不(bu4)行(xing2)"},
        {"马", "mǎ", "马(ma3)"},
        {"女", "nǚ", "女(nv3)"},
        {"你们", "nǐ", "你们(ni3)"},
        {"你们", "nǐ,men,a", "你们"},
        {"好", "", "好"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(paperMark(c.word, c.pinyin).getTestWordPin(), QString::fromUtf8(c.expected))
            << c.word;
    }
    DyeWordPin bare;
    EXPECT_EQ(bare.getTestWordPin(), QString());
}

TEST(PaperMarkRuns, DigitsPickTheThemeRoles) {
    const DyeColors theme{QColor(Qt::blue), QColor(Qt::red), QColor(Qt::green)};
    const QColor base(Qt::gray);
    DyeWordPin mark = paperMark("你好吗了", "nǐ,hǎo,ma,le");

    EXPECT_EQ(getDyePinSpan(mark, theme, base).text, QStringLiteral("nǐhǎomale"));
    mark.dye = QStringLiteral("1");
    // A single digit colours the whole pinyin as one run, which keeps the commas that the undyed
    // text above drops.
    EXPECT_EQ(getDyePinSpan(mark, theme, base).color, theme.secondary);
    EXPECT_EQ(getDyePinSpan(mark, theme, base).text, QStringLiteral("nǐ,hǎo,ma,le"));
    // Several digits give one child per digit, here five for four syllables. In the pinyin 0 picks
    // the base colour, 1 secondary, 2 error, and 4 and 5 black; the digit left without a syllable
    // colours a space.
    mark.dye = QStringLiteral("01245");
    const DyeTextRun run = getDyePinSpan(mark, theme, base);
    ASSERT_EQ(run.children.size(), 5u);
    const QColor expected[] = {base, theme.secondary, theme.error, Qt::black, Qt::black};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(run.children[i].color, expected[i]) << i;
    }
    EXPECT_EQ(run.children[4].text, QStringLiteral(" "));  // more digits than syllables

    // The characters read the digits differently from the pinyin: 1 and 2 both give the error
    // colour, 3 primary and 0 black.
    mark.dye = QStringLiteral("1230");
    const DyeTextRun word = getDyedWordSpan(mark, theme);
    ASSERT_EQ(word.children.size(), 4u);
    EXPECT_EQ(word.children[0].color, theme.error);
    EXPECT_EQ(word.children[1].color, theme.error);
    EXPECT_EQ(word.children[2].color, theme.primary);
    EXPECT_EQ(word.children[3].color, QColor(Qt::black));
    EXPECT_EQ(word.children[2].text, QStringLiteral("吗"));
    mark.pinyin.reset();
    EXPECT_TRUE(getDyePinSpan(mark, theme, base).children.empty());
    EXPECT_TRUE(getDyePinSpan(mark, theme, base).text.isEmpty());
}

TEST(PaperMarkShortForm, PunctuationAndChosenPinyin) {
    for (const char* word : {"，", "//", "@", "——", "“"}) {
        DyeWordPin mark = paperMark(word, "x");
        mark.score = 50.0;
        const Json expected = {{"w", word}};
        EXPECT_EQ(mark.toJsonOss(), expected) << word;
    }
    DyeWordPin letter = paperMark("A", "a");
    EXPECT_TRUE(letter.toJsonOss().contains("p"));

    DyeWordPin mark = paperMark("一个", "yī,gè");
    DyeWordPin::OssOptions show;
    show.useShowPinyin = true;
    // Asking for the display pinyin also fills the cache of the mark, so writing the short form
    // changes the object.
    EXPECT_EQ(mark.toJsonOss(show)["p"], "yí,gè");
    EXPECT_EQ(mark.showPinyinS, QStringLiteral("yí,gè"));

    DyeWordPin changed = paperMark("一个", "yī,gè");
    changed.newPinyin = QStringLiteral("yī,ge");
    // Both options are on now, and newPinyin wins over the display pinyin. With default options
    // neither is used and the plain pinyin is written.
    show.uploadNewPinyin = true;
    EXPECT_EQ(changed.toJsonOss(show)["p"], "yī,ge");
    EXPECT_EQ(changed.showPinyinS, QStringLiteral("yí,gè"));  // computed all the same
    EXPECT_EQ(changed.toJsonOss()["p"], "yī,gè");
}

TEST(PaperMarkReaders, ShortKeyFormTakesValuesOfTheirKind) {
    // The trailing tone digit is cut from p, testIndex wins over index, and numbers in co and rt
    // turn into text. A missing rhyme score reads as "0", whereas a missing recRhyme stays unset.
    const DyeWordPin mark = DyeWordPin::fromJsonOss(Json::parse(
        R"({"w":"女","p":"nü3","testIndex":2,"index":9,"sc":90,"co":85.5,"rt":3,"isEr":false})"));
    EXPECT_EQ(mark.pinyin, QStringLiteral("nü"));
    EXPECT_EQ(mark.index, 2);
    EXPECT_EQ(mark.score, 90.0);
    EXPECT_EQ(mark.consonantScore, QStringLiteral("85.5"));
    EXPECT_EQ(mark.rhymeScore, QStringLiteral("0"));
    EXPECT_EQ(mark.recTone, QStringLiteral("3"));
    EXPECT_FALSE(mark.recRhyme.has_value());
    EXPECT_EQ(mark.isEr, false);
    EXPECT_FALSE(mark.isAccent.has_value());  // absent in the file, absent in the mark

    // Values of the wrong kind throw rather than being converted; 1 for isEr fails here although
    // the row form accepts it.
    for (const char* bad :
         {R"({"w":5})", R"({"s":"12"})", R"({"p":3})", R"({"isEr":1})", R"({"sc":"90"})", "[]"}) {
        EXPECT_THROW(DyeWordPin::fromJsonOss(Json::parse(bad)), JsonConvertError) << bad;
    }
}

TEST(PaperMarkReaders, RowFormReadsItsColumns) {
    // Flags are numbers in this form: 1 and 7 read as true, 0 as false, and the absent isEndMark
    // as false too. chapterIndex wins over index.
    const DyeWordPin mark = DyeWordPin::fromJsonDB(Json::parse(
        R"({"word":"女","pinyin":"nü3","chapterIndex":2,"index":9,"isEr":1,"isAccent":0,
            "isSub":"","isWrong":7,"consonantScore":85,"tone":"3","termIndex":1,"crt":"1"})"));
    EXPECT_EQ(mark.pinyin, QStringLiteral("nü"));
    EXPECT_EQ(mark.index, 2);
    EXPECT_EQ(mark.isEr, true);
    EXPECT_EQ(mark.isAccent, false);
    EXPECT_EQ(mark.isSub, false);
    EXPECT_EQ(mark.isWrong, true);
    EXPECT_EQ(mark.isEndMark, false);
    EXPECT_EQ(mark.consonantScore, QStringLiteral("85"));
    EXPECT_EQ(mark.toneScore, QStringLiteral("0"));
    // All three are in the row above and still stay unset, since this reader does not take them.
    EXPECT_FALSE(mark.tone || mark.termIndex || mark.crt);

    for (const char* bad : {R"({"start":"12"})", R"({"word":1})", R"({"score":"9"})"}) {
        EXPECT_THROW(DyeWordPin::fromJsonDB(Json::parse(bad)), JsonConvertError) << bad;
    }
}

}  // namespace
