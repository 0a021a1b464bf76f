/*
 * Pins the pinyin tables and the helpers that split, respell, number and classify syllables. A
 * syllable is divided into initial and final, tone marks are wiped or turned into digits, and
 * group maps tie phonemes to the indexes from which TestChar::getType builds its text. Several
 * helpers give different spellings of the same final, so the expected values are kept in separate
 * columns.
 */
#include <gtest/gtest.h>

#include <memory>

#include <QSet>

#include "entity/dye_word_pin.h"
#include "entity/test_char.h"
#include "utils/ai_paper_utils.h"
#include "utils/score_result/phoneme_utils.h"

namespace {

// One syllable has up to three spellings of its final: yuan gives "van" for groups, "üan" for the
// table and "uan" as written. Code that passes a final from one helper to another must keep to one
// spelling.
struct SyllableCase {
    const char* syllable;
    const char* consonant;   // getConsonantFromPinyin and parseConsonant
    const char* groupFinal;  // getRhymeFromPinyin and the pair's final ("v" spelling)
    const char* tableFinal;  // parseRhyme with the syllable's initial ("ü" spelling)
    const char* rawFinal;    // getRawRhymeFromPinyin
};

TEST(PhonemeTablesTest, SyllablesSplitIntoInitialAndFinalInEachSpelling) {
    // The same letters can stand for different finals, depending on the initial: "un" is "vn"
    // after j but "uen" after l. The group spelling is not always the table one with v for ü: "ju"
    // gives "u" and "ü", and "liu" gives "iu" and "iou". A syllable that starts with its final,
    // such as "an", has an empty initial.
    const SyllableCase cases[] = {
        {"zhang", "zh", "ang", "ang", "ang"}, {"zong", "z", "ong", "ong", "ong"},
        {"sheng", "sh", "eng", "eng", "eng"}, {"chi", "ch", "i", "i", "i"},
        {"an", "", "an", "an", "an"},         {"er", "", "er", "er", "er"},
        {"yuan", "y", "van", "üan", "uan"},   {"juan", "j", "van", "üan", "uan"},
        {"jun", "j", "vn", "ün", "un"},       {"lun", "l", "uen", "uen", "un"},
        {"ju", "j", "u", "ü", "u"},           {"lv", "l", "v", "v", "v"},
        {"liu", "l", "iu", "iou", "iu"},      {"gui", "g", "ui", "uei", "ui"},
        {"wen", "w", "uen", "uen", "en"},     {"weng", "w", "ueng", "ueng", "eng"},
        {"you", "y", "ou", "iou", "ou"},      {"yi", "y", "i", "i", "i"},
        {"wu", "w", "u", "u", "u"},           {"wei", "w", "ei", "uei", "ei"},
        {"yue", "y", "ue", "üe", "ue"},       {"ying", "y", "ing", "ing", "ing"},
        {"xuan", "x", "van", "üan", "uan"},   {"qun", "q", "vn", "ün", "un"},
    };
    for (const SyllableCase& c : cases) {
        SCOPED_TRACE(c.syllable);
        const QString s = QString::fromUtf8(c.syllable);
        EXPECT_EQ(PhonemeUtils::getConsonantFromPinyin(s), QString::fromUtf8(c.consonant));
        EXPECT_EQ(PhonemeUtils::parseConsonant(s), QString::fromUtf8(c.consonant));
        EXPECT_EQ(PhonemeUtils::getRhymeFromPinyin(s), QString::fromUtf8(c.groupFinal));
        // The pair has two elements even without an initial, so "an" gives an empty text followed
        // by "an".
        EXPECT_EQ(PhonemeUtils::getConsonantRhymePair(s),
                  (QStringList{QString::fromUtf8(c.consonant), QString::fromUtf8(c.groupFinal)}));
        // The initial is an argument here, so the caller must split it off first and pass the
        // matching one.
        EXPECT_EQ(PhonemeUtils::parseRhyme(s, QString::fromUtf8(c.consonant)),
                  QString::fromUtf8(c.tableFinal));
        EXPECT_EQ(PhonemeUtils::getRawRhymeFromPinyin(s), QString::fromUtf8(c.rawFinal));
    }
}

// A null QString equals an empty one, so these checks do not tell the two apart.
TEST(PhonemeTablesTest, AbsentSyllablesGiveEmptyParts) {
    EXPECT_EQ(PhonemeUtils::getConsonantFromPinyin(std::nullopt), QString());
    EXPECT_EQ(PhonemeUtils::getRhymeFromPinyin(std::nullopt), QString());
    EXPECT_EQ(PhonemeUtils::parseConsonant(QString()), QString());
}

// The digit goes to the end of the syllable, not behind the marked vowel: xióng becomes xiong2. A
// syllable without a mark gets 0, while an empty text stays empty. Both forms write ü as v, with
// or without a tone mark.
TEST(PhonemeTablesTest, TonesAreWipedAndNumbered) {
    const struct {
        const char* input;
        const char* wiped;
        const char* numbered;
    } cases[] = {
        {"hǎo", "hao", "hao3"}, {"lǜ", "lv", "lv4"},          {"de", "de", "de0"},
        {"", "", ""},           {"nǚ", "nv", "nv3"},          {"lüè", "lve", "lve4"},
        {"ā", "a", "a1"},       {"xióng", "xiong", "xiong2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        EXPECT_EQ(PhonemeUtils::pinWipeTone(QString::fromUtf8(c.input)),
                  QString::fromUtf8(c.wiped));
        EXPECT_EQ(PhonemeUtils::pinTone2num(QString::fromUtf8(c.input)),
                  QString::fromUtf8(c.numbered));
        // AiPaperUtils has a function of the same name, and the two have to agree on each row.
        EXPECT_EQ(AiPaperUtils::pinTone2num(QString::fromUtf8(c.input)),
                  QString::fromUtf8(c.numbered));
    }
    // Wiping works on a longer text too and keeps its space.
    EXPECT_EQ(PhonemeUtils::pinWipeTone(QStringLiteral("nǚ rén")), u"nv ren");
}

TEST(PhonemeTablesTest, ToneListOrderGivesVowelAndToneNumber) {
    const QStringList& marks = PhonemeUtils::toneList();
    ASSERT_EQ(marks.size(), 24);
    // The marks lie in runs of four, one run per plain vowel and in tone order. Index 5 is
    // therefore the second vowel (5 / 4 = 1) with tone 2 (5 % 4 + 1). Reordering either list would
    // give wrong digits.
    for (qsizetype j = 0; j < marks.size(); ++j) {
        EXPECT_EQ(PhonemeUtils::pinTone2num(marks[j]),
                  PhonemeUtils::tone0s()[j / 4] + QString::number(j % 4 + 1))
            << j;
    }
}

TEST(PhonemeTablesTest, NumberedPinyinOfPinsAndTexts) {
    auto pin = std::make_shared<DyeWordPin>();
    // A null pin and a pin whose pinyin was not set both give an empty text.
    EXPECT_EQ(PhonemeUtils::getPinyinWithNumberFromDyeWordPin(nullptr), QString());
    EXPECT_EQ(PhonemeUtils::getPinyinWithNumberFromDyeWordPin(pin.get()), QString());
    pin->pinyin = QStringLiteral("zhōng,guó");
    EXPECT_EQ(PhonemeUtils::getPinyinWithNumberFromDyeWordPin(pin.get()), u"zhong1guo2");
    // The trailing r of huār counts as a syllable without a tone, hence r0 after hua1, and the
    // comma is dropped.
    EXPECT_EQ(PhonemeUtils::getPinyinWithNumberFromPinyin(QStringLiteral("huār,lǜ")), u"hua1r0lv4");
}

// isPunctuations judges the text as one unit: "——" passes, but "，。" does not, although
// isPunctuationMark finds punctuation in it. Neither accepts null or plain spaces, so callers need
// no check of their own for these.
TEST(PhonemeTablesTest, PunctuationTestsWholeTextsOrAnyCharacter) {
    const struct {
        std::optional<QString> text;
        bool whole;  // isPunctuations
        bool any;    // isPunctuationMark
    } cases[] = {
        {QStringLiteral("——"), true, true},
        {QStringLiteral("，。"), false, true},
        {std::nullopt, false, false},
        {QStringLiteral("   "), false, false},
        {QStringLiteral("a b"), false, true},
        {QStringLiteral("『"), false, true},  // U+300E, by the CJK punctuation block
        {QStringLiteral("好"), false, false},
        {QStringLiteral("@"), true, true},
        {QStringLiteral("\r"), true, false},  // blank once trimmed
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.value_or(QStringLiteral("null")).toStdString());
        EXPECT_EQ(PhonemeUtils::isPunctuations(c.text), c.whole);
        EXPECT_EQ(PhonemeUtils::isPunctuationMark(c.text), c.any);
    }
    EXPECT_EQ(PhonemeUtils::punctuations().size(), 40);
}

TEST(PhonemeTablesTest, GroupMapsHoldEveryTableEntryAtItsIndex) {
    const QHash<QString, int>& special = PhonemeUtils::getPhmMap();
    // Index 0 is a real group, and value() without a default would return 0 for a missing key as
    // well. The default of -1 keeps the two apart.
    EXPECT_EQ(special.value("zh", -1), 0);
    EXPECT_EQ(special.value("uen", -1), 1);
    EXPECT_EQ(special.value("h", -1), 2);
    EXPECT_EQ(special.value("q", -1), 3);
    EXPECT_EQ(special.value("iou", -1), 4);
    for (const char* outside : {"b", "p", "m", "d", "t", "g", "k", "y", "w"}) {
        EXPECT_FALSE(special.contains(outside)) << outside;
    }
    // Comparing addresses shows that repeated calls return the same map instead of building a new
    // one.
    EXPECT_EQ(&PhonemeUtils::getPhmMap(), &special) << "built once";

    const QHash<QString, int> articulation = PhonemeUtils::getPhMap();
    EXPECT_EQ(articulation.value("r", -1), 3);
    EXPECT_EQ(articulation.value("er", -1), 6);
    EXPECT_EQ(articulation.value("ve", -1), 9);
    EXPECT_EQ(articulation.value("iong", -1), 11);
    // The position in this array is the expected index: the initials sm0 to sm5 take 0 to 5 and
    // the finals ym0 to ym5 take 6 to 11.
    const QStringList* groups[] = {
        &PhonemeUtils::sm0(), &PhonemeUtils::sm1(), &PhonemeUtils::sm2(), &PhonemeUtils::sm3(),
        &PhonemeUtils::sm4(), &PhonemeUtils::sm5(), &PhonemeUtils::ym0(), &PhonemeUtils::ym1(),
        &PhonemeUtils::ym2(), &PhonemeUtils::ym3(), &PhonemeUtils::ym4(), &PhonemeUtils::ym5()};
    qsizetype entries = 0;
    for (int index = 0; index < 12; ++index) {
        for (const QString& phoneme : *groups[index]) {
            EXPECT_EQ(articulation.value(phoneme, -1), index) << phoneme.toStdString();
            ++entries;
        }
    }
    // A hash keeps one entry per key, so a phoneme listed twice would make the map smaller than
    // the count of entries.
    EXPECT_EQ(articulation.size(), entries) << "no phoneme in two groups";
}

// The type joins the group indexes, each raised by one. Initials end at 6, so "412" reads as 4 for
// zh and 12 for ang. A part that belongs to no group adds nothing, which leaves "8" for y with ou,
// and with no group at all the type is "0".
TEST(PhonemeTablesTest, CharacterTypesAreBuiltFromTheArticulationGroups) {
    const struct {
        const char* consonant;
        const char* rhyme;
        const char* type;
    } cases[] = {{"zh", "ang", "412"},
                 {"", "er", "7"},
                 {"j", "van", "511"},
                 {"y", "ou", "8"},
                 {"", "", "0"}};
    for (const auto& c : cases) {
        TestChar t;
        t.consonant = QString::fromUtf8(c.consonant);
        t.rhyme = QString::fromUtf8(c.rhyme);
        EXPECT_EQ(t.getType(), QString::fromUtf8(c.type)) << c.consonant << c.rhyme;
    }
}

TEST(PhonemeTablesTest, TablesKeepTheirEntriesAndOrder) {
    EXPECT_EQ(PhonemeUtils::shengMu().size(), 23);
    // A prefix search in list order has to meet zh first, or zhang would be split after the z.
    EXPECT_LT(PhonemeUtils::shengMu().indexOf("zh"), PhonemeUtils::shengMu().indexOf("z"));
    EXPECT_EQ(PhonemeUtils::yunMu().size(), 36);
    // Fixed positions reveal a reordering that leaves the size unchanged.
    EXPECT_EQ(PhonemeUtils::yunMu()[26], u"üan");
    EXPECT_EQ(PhonemeUtils::yunMu().last(), u"ueng");
    EXPECT_EQ(PhonemeUtils::phmNasal().size(), 17);
    EXPECT_EQ(PhonemeUtils::phmOther().size(), 22);
    EXPECT_EQ(PhonemeUtils::simpleFinals().size(), 13);
}

TEST(PhonemeTablesTest, SimpleFinalsAndSpeedLabels) {
    EXPECT_TRUE(PhonemeUtils::isSimpleFinals(QStringLiteral("ǎn")));
    EXPECT_TRUE(PhonemeUtils::isSimpleFinals(QStringLiteral("r")));
    // The tone mark is no obstacle, as ǎn shows, but yī is a whole syllable and not in the list of
    // finals.
    EXPECT_FALSE(PhonemeUtils::isSimpleFinals(QStringLiteral("yī")));
    const char* labels[] = {"偏慢", "较慢", "适中", "较快", "偏快"};
    for (int level = 0; level < 5; ++level) {
        EXPECT_EQ(PhonemeUtils::getSpeedLabelByLevel(level), QString::fromUtf8(labels[level]));
    }
    // The five labels match levels 0 to 4; a level outside them throws and is not moved to the
    // nearest one.
    EXPECT_THROW(PhonemeUtils::getSpeedLabelByLevel(5), std::out_of_range);
    EXPECT_THROW(PhonemeUtils::getSpeedLabelByLevel(-1), std::out_of_range);
}

}  // namespace
