/*
 * Checks how marks from a reading test become rankings of weak sounds and of easily confused sound
 * pairs. A mark's pinyin is split into syllables, each initial and final is matched by position
 * with its score, and the scores are averaged per sound or per pair and sorted with the weakest
 * first. The tests go from whole rankings down to the helpers that read scores and map sound
 * names, then to the catalogue and the result file reader. Pairs and single sounds treat missing
 * or unreadable scores differently, so a change to one path should not be copied to the other
 * unchecked.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include <QString>
#include <QStringList>

#include "entity/dye_word_pin.h"
#include "generated/json/base/dart_number.h"
#include "new/model/home_model.h"
#include "page/home/weak_sound_ranking.h"
#include "support/sound_score_texts.h"

namespace {

// The ü here is a plain u followed by the combining mark U+0308. `QString` compares code units, so
// this key does not equal the same text written with the single character U+00FC.
const QString kIeUe = QStringLiteral("ie-u\u0308e");

// Optional arguments let a test leave out the pinyin or a score altogether, which differs from
// passing a text that holds no number.
DyeWordPin markOf(std::optional<QString> pinyin, std::optional<QString> initialScores,
                  std::optional<QString> finalScores) {
    DyeWordPin mark;
    mark.pinyin = std::move(pinyin);
    mark.consonantScore = std::move(initialScores);
    mark.rhymeScore = std::move(finalScores);
    return mark;
}

// Each case ranks a single mark, so an average is just that syllable's score. One sound may feed
// several pairs: the l of liang puts 60 into both n-l and r-l. For "zhong,guo" the pairs get 90
// from zh and 60 from ong, while the 80 and 70 of guo go nowhere, because neither g nor uo belongs
// to a pair. For "si,shi" with the one score 90, s-sh stays at 90.0; counting the missing second
// score as 0 would give 45.0.
TEST(WeakSoundRankingTest, SyllablesCountForThePairsThatNameTheirWholeInitialOrFinal) {
    const struct {
        const char* pinyin;
        const char* initialScores;
        const char* finalScores;
        std::vector<std::string> pairs;
    } cases[] = {
        // h is not the h of zh, ch or sh; ao only of ao-ou.
        {"hao", "70", "90", {"h-f:70.0", "ao-ou:90.0"}},
        // an is neither ian nor uan.
        {"an", "70", "90", {"an-ang:90.0"}},
        {"zhang", "60", "85", {"z-zh:60.0", "an-ang:85.0"}},
        {"liang", "60", "85", {"n-l:60.0", "r-l:60.0", "ian-iang:85.0"}},
        {"guang", "60", "85", {"uan-uang:85.0"}},
        // y and w syllables count for the final they stand for; y is the y of r-y.
        {"yang", "60", "85", {"r-y:60.0", "ian-iang:85.0"}},
        {"yan", "60", "85", {"r-y:60.0", "ian-iang:85.0"}},
        {"wang", "60", "85", {"uan-uang:85.0"}},
        {"yong", "60", "85", {"r-y:60.0", "\u00fcn-iong:85.0"}},
        {"ye", "60", "85", {"r-y:60.0", "ie-\u00fce:85.0"}},
        {"jun", "60", "85", {"j-q-x:60.0", "\u00fcn-iong:85.0"}},
        {"dun", "60", "85", {"uen-ueng:85.0"}},
        {"weng", "60", "85", {"uen-ueng:85.0"}},
        {"gong", "60", "85", {"eng-ong:85.0"}},
        {"xiong", "60", "85", {"j-q-x:60.0", "\u00fcn-iong:85.0"}},
        // eng belongs to two pairs.
        {"feng", "60", "85", {"h-f:60.0", "en-eng:85.0", "eng-ong:85.0"}},
        {"bo", "60", "85", {"e-o:85.0"}},
        // Tone marks and ü (also written v) do not hide the final.
        {"lüè", "60", "85", {"n-l:60.0", "r-l:60.0", "ie-\u00fce:85.0"}},
        {"nve", "60", "85", {"n-l:60.0", "ie-\u00fce:85.0"}},
        {"xué", "60", "85", {"j-q-x:60.0", "ie-\u00fce:85.0"}},
        {" líng ", "60", "85", {"n-l:60.0", "r-l:60.0", "in-ing:85.0"}},
        // g and ua belong to no pair.
        {"gua", "60", "85", {}},
        // Two syllables take their scores by position.
        {"zhong,guo", "90,80", "60,70", {"eng-ong:60.0", "z-zh:90.0"}},
        // One number for two syllables: the second has no score of its own.
        {"si,shi", "90", "70,80", {"s-sh:90.0"}},
        // A score that is no number adds nothing.
        {"zha", "abc", "80", {}},
    };
    for (const auto& c : cases) {
        const DyeWordPin mark =
            markOf(QString::fromUtf8(c.pinyin), QString::fromUtf8(c.initialScores),
                   QString::fromUtf8(c.finalScores));
        std::vector<std::string> pairs = texts(weak_sound_ranking::sortCompareCoursePairs({mark}));
        // The ie-üe key keeps its combining spelling; compare it composed here.
        for (std::string& pair : pairs) {
            pair =
                QString::fromStdString(pair).normalized(QString::NormalizationForm_C).toStdString();
        }
        EXPECT_EQ(pairs, c.pairs) << c.pinyin;
    }
}

// The averages come out as follows: the two yuè give r-y (20 + 40) / 2 = 30 and ie-üe (95 + 85) /
// 2 = 90, and nü gives n-l 40. The zeros sit on sounds without a pair, or on syllables without an
// initial, so they lower nothing. Two ties remain, ai-ei with ao-ou at 50 and c-ch with an-ang at
// 70.
TEST(WeakSoundRankingTest, TheRankingPublishesAtMostSixWeakestPairsAndKeepsEqualOnesInOrder) {
    const std::vector<DyeWordPin> marks = {
        // Listed against table order to show that the tables decide ties.
        markOf(QStringLiteral("ao"), QStringLiteral("0"), QStringLiteral("50")),
        markOf(QStringLiteral("ai"), QStringLiteral("0"), QStringLiteral("50")),
        markOf(QStringLiteral("ban"), QStringLiteral("0"), QStringLiteral("70")),
        markOf(QStringLiteral("chi"), QStringLiteral("70"), QStringLiteral("0")),
        markOf(QStringLiteral("nü"), QStringLiteral("40"), QStringLiteral("30")),
        markOf(QStringLiteral("yuè"), QStringLiteral("20"), QStringLiteral("95")),
        markOf(QStringLiteral("yuè"), QStringLiteral("40"), QStringLiteral("85")),
    };
    const weak_sound_ranking::Result result = weak_sound_ranking::rank(marks);
    EXPECT_EQ(
        texts(result.allSortedScores),
        (std::vector<std::string>{"r-y:30.0", "n-l:40.0", "ai-ei:50.0", "ao-ou:50.0", "c-ch:70.0",
                                  "an-ang:70.0", (kIeUe + QStringLiteral(":90.0")).toStdString()}));
    // The list for the training page is not cut: all seven scored pairs are in it.
    EXPECT_EQ(texts(result.trainPageCompareCourseSort),
              (std::vector<std::string>{"r-y", "n-l", "ai-ei", "ao-ou", "c-ch", "an-ang",
                                        kIeUe.toStdString()}));
    // The cut to six happens after sorting, so the pair that drops out is the strongest one, ie-üe
    // at 90.
    EXPECT_EQ(texts(result.currentCompareCourseSort),
              (std::vector<std::string>{"r-y", "n-l", "ai-ei", "ao-ou", "c-ch", "an-ang"}));
}

// The syllable nan scores 0 for n-l and an-ang, and a pair whose average is 0 is left out as if it
// had not been tested. Among the single sounds the same zeros stay and come first. The "abc" given
// for the a of ba also becomes 0 there, whereas in the pair scores such a text adds nothing.
TEST(WeakSoundRankingTest, PairsWithoutScoresOrWithOnlyZerosStayOutWhileTheirSoundsRank) {
    const weak_sound_ranking::Result zeros = weak_sound_ranking::rank(
        {markOf(QStringLiteral("nan"), QStringLiteral("0"), QStringLiteral("0")),
         markOf(QStringLiteral("ba"), QStringLiteral("88"), QStringLiteral("abc"))});
    EXPECT_TRUE(zeros.allSortedScores.empty());
    EXPECT_TRUE(zeros.currentCompareCourseSort.empty());
    // Zero averages rank among the sounds; a score that is no number counts as 0.
    EXPECT_EQ(texts(zeros.trainPagePronunciationSort),
              (std::vector<std::string>{"n", "a", "an", "b"}));

    // Fewer than six pairs: the short list is the whole list.
    const weak_sound_ranking::Result few = weak_sound_ranking::rank(
        {markOf(QStringLiteral("zha"), QStringLiteral("60"), QStringLiteral("90"))});
    EXPECT_EQ(few.currentCompareCourseSort, few.trainPageCompareCourseSort);
    EXPECT_EQ(texts(few.currentCompareCourseSort), (std::vector<std::string>{"z-zh"}));
}

// The third text has a comma but no syllable on either side of it. Both scores are 90, so a
// syllable counted by mistake would show up in the sound ranking.
TEST(WeakSoundRankingTest, AMarkWithoutPinyinAddsNothingAnywhere) {
    for (const std::optional<QString>& pinyin : {std::optional<QString>(), std::optional(QString()),
                                                 std::optional(QStringLiteral(" , "))}) {
        const weak_sound_ranking::Result result =
            weak_sound_ranking::rank({markOf(pinyin, QStringLiteral("90"), QStringLiteral("90"))});
        EXPECT_TRUE(result.allSortedScores.empty());
        EXPECT_TRUE(result.trainPagePronunciationSort.empty());
    }
}

// Here a single score serves every syllable: sh takes the same 90 as s, unlike in the pair scores,
// where the second syllable would get none. The final i averages (70 + 80) / 2 = 75. At the tie of
// 90, sh stands before s although s was read first, so the order of marks does not decide ties.
TEST(WeakSoundRankingTest, InitialsAndFinalsAverageTheirScoresByPosition) {
    const std::vector<SoundScore> scores = weak_sound_ranking::_sortPronunciationScores({
        // The second syllable takes the one initial score there is.
        markOf(QStringLiteral("sì,shí"), QStringLiteral("90"), QStringLiteral("70,80")),
        // y adds nothing; the final of yu is written u by the phoneme utilities.
        markOf(QStringLiteral("yú"), QStringLiteral("10"), QStringLiteral("60")),
        markOf(QStringLiteral("zhong"), QStringLiteral("50"), QStringLiteral("40")),
        markOf(QStringLiteral("lüe"), QStringLiteral("65"), QStringLiteral("55")),
    });
    EXPECT_EQ(texts(scores),
              (std::vector<std::string>{"ueng(ong):40.0", "zh:50.0", "\u00fce:55.0", "u:60.0",
                                        "l:65.0", "i:75.0", "sh:90.0", "s:90.0"}));
}

// A list such as "90,80" is not one number, so the plain reader returns nothing and the positioned
// reader has to be used. "NaN" needs its own case because number parsers commonly accept it, and
// one NaN would spoil an average and break the ordering that a sort depends on.
TEST(WeakSoundRankingTest, ScoreTextsAreReadAsNumbersOrNothing) {
    const struct {
        std::optional<QString> text;
        std::optional<double> score;
    } single[] = {
        {std::nullopt, std::nullopt},
        {QString(), std::nullopt},
        {QStringLiteral("  "), std::nullopt},
        {QStringLiteral(" 85.5 "), 85.5},
        {QStringLiteral("80"), 80.0},
        {QStringLiteral("abc"), std::nullopt},
        {QStringLiteral("90,80"), std::nullopt},
        {QStringLiteral("NaN"), std::nullopt},
    };
    for (const auto& c : single) {
        EXPECT_EQ(weak_sound_ranking::_compareCourseScore(c.text), c.score)
            << c.text.value_or("<none>").toStdString();
    }
    // An empty place between commas keeps its position: index 1 of "90,,70" is nothing, not 70.
    // Otherwise later scores would move to the wrong syllable. An index past the end also gives
    // nothing.
    const struct {
        std::optional<QString> text;
        qsizetype index;
        std::optional<double> score;
    } positioned[] = {
        {QStringLiteral("90,80"), 1, 80.0},
        {QStringLiteral(" 90 ,80"), 0, 90.0},
        {QStringLiteral("90"), 1, std::nullopt},
        {QStringLiteral("90,x"), 1, std::nullopt},
        {QStringLiteral("90,,70"), 1, std::nullopt},
        {std::nullopt, 0, std::nullopt},
        {QString(), 0, std::nullopt},
    };
    for (const auto& c : positioned) {
        EXPECT_EQ(weak_sound_ranking::_compareCourseScoreAt(c.text, c.index), c.score)
            << c.text.value_or("<none>").toStdString() << " at " << c.index;
    }
}

// An empty key means that the form is no sound of its own, which is why y and w do not appear in
// the sound ranking. Several forms may share a key, so o and uo are averaged together here,
// although for the pairs the o of bo counts for e-o and the uo of guo does not.
TEST(WeakSoundRankingTest, PhonemeFormsMapOntoTheCatalogue) {
    const struct {
        const char* form;
        const char* key;
    } cases[] = {{"y", ""},
                 {"w", ""},
                 {"v", "\u00fc"},
                 {"ve", "\u00fce"},
                 {"ue", "\u00fce"},
                 {"vn", "\u00fcn"},
                 {"van", "\u00fcan"},
                 {"o", "o(uo)"},
                 {"uo", "o(uo)"},
                 {"ong", "ueng(ong)"},
                 {"ueng", "ueng(ong)"},
                 {"ui", "uei"},
                 {"iu", "iou"},
                 {"un", "uen"},
                 {"zh", "zh"},
                 {"ang", "ang"}};
    for (const auto& c : cases) {
        EXPECT_EQ(weak_sound_ranking::_pronunciationKey(QString::fromUtf8(c.form)).toStdString(),
                  c.key)
            << c.form;
    }
    // A catalogue key is its own key.
    for (const QString& key :
         home_catalogue::pronunciationInitials() + home_catalogue::pronunciationFinals()) {
        EXPECT_EQ(weak_sound_ranking::_pronunciationKey(key), key) << key.toStdString();
    }
}

// Two spellings of ü live side by side: the pair key uses the combining form, while the final üe
// uses the single character. A lookup with the other spelling simply finds nothing, so text must
// be brought to the right form before it is compared.
TEST(WeakSoundRankingTest, TheIeUeKeyIsSpeltWithTheCombiningDiaeresisWhereverItIsAKey) {
    const QStringList& keys = home_catalogue::compareCourseKeys();
    EXPECT_EQ(keys.last(), kIeUe);
    EXPECT_FALSE(keys.contains(QStringLiteral("ie-\u00fce")));
    EXPECT_TRUE(home_catalogue::pronunciationFinals().contains(QStringLiteral("\u00fce")));
    // Every pair has its title, and only the pairs have one.
    QStringList titled;
    for (const auto& [key, title] : home_catalogue::compareCourseTitles()) {
        EXPECT_FALSE(title.isEmpty()) << key.toStdString();
        titled.append(key);
    }
    // Both lists are sorted because the title table need not follow the key order. Comparing whole
    // lists also catches a title that appears twice.
    titled.sort();
    QStringList sortedKeys = keys;
    sortedKeys.sort();
    EXPECT_EQ(titled, sortedKeys);
    // Fixes the position of this title in the table, so inserting an entry before it fails here.
    EXPECT_EQ(home_catalogue::compareCourseTitles()[11].second,
              QStringLiteral("发音唇形找不准看过来"));
    EXPECT_EQ(home_catalogue::compareCourseTitles()[11].first, kIeUe);
}

// Marks from "wordResult" come first, then those from "termResult", whatever their scores. The
// tone digit is dropped, so "bei3" becomes "bei"; the number 70 is kept as the text "70", and the
// rhyme score missing from the first entry reads as "0". The plain text inside "articleResult"
// would be a faulty element in the other lists but causes no error here.
TEST(WeakSoundRankingTest, WordResultFilesGiveTheirWordThenTermMarksOrAReason) {
    const weak_sound_ranking::WordResultMarks read =
        weak_sound_ranking::readWordResultMarks(QStringLiteral(R"({
        "wordResult": [{"w": "北", "p": "bei3", "co": 70}],
        "termResult": [{"w": "朋友", "p": "péng,yǒu", "rh": "80,90"}],
        "articleResult": ["not read"]})"));
    // The message is evaluated only when the check fails, that is, when `error` holds a value, so
    // the dereference does not meet an empty optional.
    ASSERT_FALSE(read.error) << read.error->toStdString();
    ASSERT_EQ(read.marks.size(), 2u);
    EXPECT_EQ(read.marks[0].pinyin, QStringLiteral("bei"));
    EXPECT_EQ(read.marks[0].consonantScore, QStringLiteral("70"));
    EXPECT_EQ(read.marks[0].rhymeScore, QStringLiteral("0"));
    EXPECT_EQ(read.marks[1].word, QStringLiteral("朋友"));

    // Reading is all or nothing: in the case with the element 1, the good entry 北 in the first
    // list is discarded too. Valid JSON whose top level is not an object gives no marks but also
    // no error, so callers cannot take a missing error to mean that marks were found.
    const struct {
        const char* name;
        const char* text;
        bool error;
    } faulty[] = {
        {"not JSON", R"({"wordResult": [)", true},
        {"no term list", R"({"wordResult": []})", true},
        {"a list that is no list", R"({"wordResult": "x", "termResult": []})", true},
        {"an element that is no object", R"({"wordResult": [{"w": "北"}], "termResult": [1]})",
         true},
        {"a mistyped member", R"({"wordResult": [{"w": "北", "id": "x"}], "termResult": []})",
         true},
        {"a list at the top", R"([{}])", false},
        {"a text at the top", R"("wordResult")", false},
    };
    for (const auto& c : faulty) {
        const weak_sound_ranking::WordResultMarks marks =
            weak_sound_ranking::readWordResultMarks(QString::fromUtf8(c.text));
        EXPECT_TRUE(marks.marks.empty()) << c.name;
        EXPECT_EQ(marks.error.has_value(), c.error) << c.name;
    }
}

}  // namespace
