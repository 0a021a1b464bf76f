/*
 * Checks how pinyin syllables are paired with initials and finals, listed in groups, and turned
 * into the choice handed back to a caller. Most group tests start from packagedPairs, pick one
 * group's rows through membersOf and find a syllable in them with positionOf; that position is
 * then what combinationChoice takes. One numbering links the tests: the 23 initials hold places 0
 * to 22 and the 36 finals 23 to 58, both as group index and as the index of a returned item.
 * Hand-made inputs cover malformed entries, unreadable alphabets, the summary text and the scroll
 * offset.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include <QFile>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include "utils/test/single_train_pinyin.h"
#include "utils/test/train_utils.h"

namespace {

namespace stp = single_train_pinyin;

// One expected result item as UTF-8 text. The index counts through initials and finals together,
// so "o", the second final, is 23 + 1 = 24.
struct Item {
    const char* content;
    int64_t index;
    const char* title;
};

void expectItems(const std::vector<SelectSingleContent>& got, const std::vector<Item>& want,
                 const std::string& name) {
    // A fatal failure here leaves only this helper, which is enough to keep the loop from indexing
    // past a shorter result; the calling test carries on with its next case.
    ASSERT_EQ(got.size(), want.size()) << name;
    for (std::size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got[i].content, QString::fromUtf8(want[i].content)) << name << " item " << i;
        EXPECT_EQ(got[i].index, want[i].index) << name << " item " << i;
        EXPECT_EQ(got[i].title, QString::fromUtf8(want[i].title)) << name << " item " << i;
    }
}

// The packaged alphabet paired as the dialog pairs it.
const std::vector<SyPyBean>& packagedPairs() {
    // Loaded and paired on the first call, then shared by reference for the rest of the run. A
    // line reported by the loader becomes a failure of whichever test made that first call.
    static const std::vector<SyPyBean> pairs = stp::pairSyllables(
        stp::loadAllPinyinGroup(QStringLiteral(":/") + stp::alphabetAsset(),
                                [](const QString& line) { ADD_FAILURE() << line.toStdString(); }),
        stp::tonedUmlautSpellings());
    return pairs;
}

// Takes the display form of a key, such as "iou(iu)"; the table form "iou/iu" is not among the
// keys and would give -1.
int groupOf(const QString& key) {
    return static_cast<int>(stp::groupKeys().indexOf(key));
}

std::vector<SyPyBean> membersOf(const QString& key) {
    // value() relies on the key being a real group, since an index outside the key list yields an
    // empty result.
    return stp::groupPyListBySy(packagedPairs(), stp::groupKeys(), groupOf(key)).value();
}

QStringList syllablesOf(const QString& key) {
    QStringList syllables;
    for (const SyPyBean& pair : membersOf(key)) {
        syllables.append(pair.py);
    }
    return syllables;
}

// Gives the first match, or -1 when the syllable is not in the group, which the callers use as the
// sign for "not listed".
int positionOf(const std::vector<SyPyBean>& members, const QString& py) {
    for (std::size_t i = 0; i < members.size(); ++i) {
        if (members[i].py == py) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// The order of choosing must not leak into the result. Choosing zh, ing, b, a gives indexes 0, 14,
// 23, 49, so initials come first because their numbers are lower. This kind of choice has
// selectType 1 and no combined syllable.
TEST(SingleTrainChoiceTest, MultiSelectionGivesInitialsThenFinalsAscendingInTableForm) {
    const struct {
        const char* name;
        QStringList chosen;
        std::vector<Item> want;
    } cases[] = {
        {"chosen out of order",
         {"zh", "ing", "b", "a"},
         {{"b", 0, "声母"}, {"zh", 14, "声母"}, {"a", 23, "韵母"}, {"ing", 49, "韵母"}}},
        {"finals with a slash",
         {"un/uen", "iou/iu", "uei/ui"},
         {{"iou/iu", 40, "韵母"}, {"uei/ui", 42, "韵母"}, {"un/uen", 54, "韵母"}}},
        {"the table ends",
         {"iong", "w", "ü", "y"},
         {{"y", 21, "声母"}, {"w", 22, "声母"}, {"ü", 28, "韵母"}, {"iong", 58, "韵母"}}},
        {"a text in neither table is dropped", {"qq", "er"}, {{"er", 29, "韵母"}}},
    };
    for (const auto& c : cases) {
        const SingleTrainChoice choice = stp::multiSelectChoice(c.chosen);
        EXPECT_EQ(choice.selectType, 1) << c.name;
        EXPECT_TRUE(choice.combinePy.isEmpty()) << c.name;
        expectItems(choice.list, c.want, c.name);
    }
}

// selectType is 2 for a group of an initial and 3 for a group of a final, and the group's own item
// leads. So "bo" gives b, o under "b" but uo, b under "uo". A syllable without an initial, such as
// "er", gives a single item. Group keys are in display form while the returned finals are in table
// form: "iou(iu)" comes back as "iou/iu".
TEST(SingleTrainChoiceTest, ASyllableGivesItsGroupFirstAndTheKindOfGroup) {
    const struct {
        const char* group;
        const char* py;
        int selectType;
        std::vector<Item> want;
    } cases[] = {
        {"b", "bo", 2, {{"b", 0, "声母"}, {"o", 24, "韵母"}}},
        {"zh", "zhuang", 2, {{"zh", 14, "声母"}, {"uang", 56, "韵母"}}},
        {"j", "jiu", 2, {{"j", 11, "声母"}, {"iou/iu", 40, "韵母"}}},
        {"y", "yi", 2, {{"y", 21, "声母"}, {"i", 26, "韵母"}}},
        {"w", "weng", 2, {{"w", 22, "声母"}, {"ueng", 57, "韵母"}}},
        {"iou(iu)", "jiu", 3, {{"iou/iu", 40, "韵母"}, {"j", 11, "声母"}}},
        {"uei(ui)", "gui", 3, {{"uei/ui", 42, "韵母"}, {"g", 8, "声母"}}},
        {"un(uen)", "wen", 3, {{"un/uen", 54, "韵母"}, {"w", 22, "声母"}}},
        {"uo", "bo", 3, {{"uo", 37, "韵母"}, {"b", 0, "声母"}}},
        {"ü", "lü", 3, {{"ü", 28, "韵母"}, {"l", 7, "声母"}}},
        {"a", "a", 3, {{"a", 23, "韵母"}}},
        {"er", "er", 3, {{"er", 29, "韵母"}}},
    };
    const QStringList keys = stp::groupKeys();
    for (const auto& c : cases) {
        const std::string name = std::string(c.group) + " " + c.py;
        const std::vector<SyPyBean> members = membersOf(QString::fromUtf8(c.group));
        const int position = positionOf(members, QString::fromUtf8(c.py));
        // Must stop the test here: -1 would make combinationChoice return nothing, and the missing
        // syllable would then be reported as a missing choice.
        ASSERT_GE(position, 0) << name;
        const std::optional<SingleTrainChoice> choice =
            stp::combinationChoice(keys, groupOf(QString::fromUtf8(c.group)), members, position);
        ASSERT_TRUE(choice) << name;
        EXPECT_EQ(choice->selectType, c.selectType) << name;
        EXPECT_EQ(choice->combinePy, QString::fromUtf8(c.py)) << name;
        expectItems(choice->list, c.want, name);
    }
}

TEST(SingleTrainChoiceTest, NoSyllableChosenGivesNoResult) {
    const std::vector<SyPyBean> members = membersOf(QStringLiteral("b"));
    // The two positions just outside the valid range, one below the first row and one past the
    // last, must both give nothing; the empty member list below shows that position 0 is no
    // exception.
    for (int position : {-1, static_cast<int>(members.size())}) {
        EXPECT_FALSE(stp::combinationChoice(stp::groupKeys(), 0, members, position)) << position;
    }
    EXPECT_FALSE(stp::combinationChoice(stp::groupKeys(), 0, {}, 0));
}

// Reverses combinationChoice: the group tells which kind of item leads the list. With group 24, a
// final, {o, b} still names b as the initial and o as the final. A single item fills only the side
// its group belongs to, and a list of three restores neither side.
TEST(SingleTrainChoiceTest, AReturnedCombinationNamesItsInitialAndFinalBack) {
    const auto b = SelectSingleContent{QStringLiteral("b"), 0, QStringLiteral("声母")};
    const auto o = SelectSingleContent{QStringLiteral("o"), 24, QStringLiteral("韵母")};
    const auto a = SelectSingleContent{QStringLiteral("a"), 23, QStringLiteral("韵母")};
    const struct {
        const char* name;
        std::vector<SelectSingleContent> list;
        int group;
        const char* sm;
        const char* ym;
    } cases[] = {
        {"two under an initial", {b, o}, 0, "b", "o"}, {"two under a final", {o, b}, 24, "b", "o"},
        {"one under an initial", {b}, 0, "b", ""},     {"one under a final", {a}, 23, "", "a"},
        {"three items", {b, o, a}, 0, "", ""},
    };
    for (const auto& c : cases) {
        const auto [sm, ym] = stp::restoredSmYm(c.list, c.group);
        EXPECT_EQ(sm, QString::fromUtf8(c.sm)) << c.name;
        EXPECT_EQ(ym, QString::fromUtf8(c.ym)) << c.name;
    }
}

// A syllable may stand under several finals, and ym2 then names the final of the group being
// looked at: "bo" has ym2 "uo" under "uo" but "o" under "o". Under its initial it appears once,
// with "o". The rows with listed set to false pin down syllables that must stay out of a group,
// such as "weng" under "ong".
TEST(SingleTrainGroupsTest, MappedFinalsListTheirSyllablesUnderEachGroupOnce) {
    const struct {
        const char* group;
        const char* py;
        bool listed;
        const char* ym2;  // the final the syllable is paired with there
    } cases[] = {
        {"o", "bo", true, "o"},
        {"uo", "bo", true, "uo"},
        {"b", "bo", true, "o"},
        {"ueng", "weng", true, "ueng"},
        {"ong", "weng", false, ""},
        {"w", "weng", true, "ueng"},
        {"iou(iu)", "you", true, "iou/iu"},
        {"uei(ui)", "wei", true, "uei/ui"},
        {"un(uen)", "dun", true, "un/uen"},
        {"ün", "jun", true, "ün"},
        {"y", "yue", true, "üe"},
        {"j", "ju", true, "ü"},
        {"m", "me", false, ""},
        {"e", "me", false, ""},
        {"zh", "zhei", false, ""},
        {"ei", "zhei", false, ""},
        {"r", "ra", false, ""},
        {"a", "a", true, "a"},
        {"e", "e", true, "e"},
    };
    for (const auto& c : cases) {
        const std::string name = std::string(c.group) + " " + c.py;
        const std::vector<SyPyBean> members = membersOf(QString::fromUtf8(c.group));
        const int position = positionOf(members, QString::fromUtf8(c.py));
        EXPECT_EQ(position >= 0, c.listed) << name;
        // An unlisted syllable has position -1, so its row may only be looked up after this test.
        if (position >= 0) {
            EXPECT_EQ(members[std::size_t(position)].ym2, QString::fromUtf8(c.ym2)) << name;
        }
        // removeDuplicates returns how many entries it took out, so 0 means that no syllable
        // stands twice in the group.
        EXPECT_EQ(syllablesOf(QString::fromUtf8(c.group)).removeDuplicates(), 0) << name;
    }
}

TEST(SingleTrainGroupsTest, ASyllableWithoutInitialStandsUnderFinalsOnlyUnlessWrittenWithWOrY) {
    for (const SyPyBean& pair : packagedPairs()) {
        if (pair.ym == u"er" || pair.py == u"a" || pair.py == u"ou") {
            // No initial is expressed by an empty sm together with smIndex -1, whereas "yuan"
            // counts y as a real initial with index 21.
            EXPECT_TRUE(pair.sm.isEmpty()) << pair.toString().toStdString();
            EXPECT_EQ(pair.smIndex, -1);
        }
        if (pair.py == u"yuan") {
            EXPECT_EQ(pair.sm, "y");
            EXPECT_EQ(pair.smIndex, 21);
        }
    }
    // Groups 0 to 22 are the initials, where a syllable without an initial has no place.
    for (int group = 0; group < 23; ++group) {
        const QStringList listed = syllablesOf(stp::groupKeys()[group]);
        EXPECT_FALSE(listed.contains(QStringLiteral("a"))) << group;
        EXPECT_FALSE(listed.contains(QStringLiteral("er"))) << group;
    }
    EXPECT_TRUE(syllablesOf(QStringLiteral("y")).contains(QStringLiteral("yi")));
    EXPECT_TRUE(syllablesOf(QStringLiteral("w")).contains(QStringLiteral("wu")));
}

TEST(SingleTrainGroupsTest, ThePackagedAlphabetListsEverySyllableOnceUnderItsInitialAndFinals) {
    // Reads the raw syllables instead of packagedPairs because the checks below need each entry's
    // combination as it was loaded, before pairing.
    std::vector<PinyinSyllable> syllables =
        stp::loadAllPinyinGroup(QStringLiteral(":/") + stp::alphabetAsset(),
                                [](const QString& line) { ADD_FAILURE() << line.toStdString(); });
    ASSERT_FALSE(syllables.empty());
    std::set<QString> seen;
    for (const PinyinSyllable& syllable : syllables) {
        const std::string name = syllable.combination.toStdString();
        // insert reports false in second when the text is already in the set, which exposes a
        // repeated entry.
        EXPECT_TRUE(seen.insert(syllable.combination).second) << name << " twice";
        const std::vector<SyPyBean> pairs =
            stp::pairSyllables({syllable}, stp::tonedUmlautSpellings());
        EXPECT_FALSE(pairs.empty()) << name << " pairs with no final";
        for (const SyPyBean& pair : pairs) {
            // The initial and the final spell the syllable (j, q, x write ü as u).
            QString final = pair.ym2.section(u'/', 0, 0);
            if (pair.sm == u"j" || pair.sm == u"q" || pair.sm == u"x") {
                final.replace(u'ü', u'u');
            }
            // Syllables with y or w are left out since joining the parts does not spell them: w
            // and ueng would give "wueng" for "weng".
            if (!pair.sm.isEmpty() && pair.sm != u"y" && pair.sm != u"w") {
                const QString written = pair.sm + final;
                // Finals with a slash and "uo" may differ from the written syllable: j and iou
                // join to "jiou" while the syllable is "jiu", and "bo" paired with uo joins to
                // "buo".
                const bool contracted = pair.ym2.contains(u'/') || pair.ym2 == u"uo";
                EXPECT_TRUE(written == pair.py || contracted)
                    << name << " as " << pair.ym2.toStdString();
            }
        }
    }
    // Every syllable but the three unlisted ones is reachable from a group.
    std::set<QString> reachable;
    // Collected in a set because one syllable can stand under several groups, as "bo" does under
    // b, o and uo.
    for (const QString& key : stp::groupKeys()) {
        for (const QString& py : syllablesOf(key)) {
            reachable.insert(py);
        }
    }
    for (const QString& combination : seen) {
        if (combination != u"me" && combination != u"zhei" && combination != u"ra") {
            EXPECT_TRUE(reachable.count(combination)) << combination.toStdString();
        }
    }
}

TEST(SingleTrainGroupsTest, EntriesThatDoNotFitTheTablesAreLeftOut) {
    // Only the two full "ba" entries, ids 1 and 7, survive pairing. The other five fail on an
    // empty combination, an empty final, an empty initial, the initial "ng" or the final "io".
    // Pairing itself keeps repeated entries; merging them is left to groupPyListBySy.
    const std::vector<PinyinSyllable> syllables{
        {"ba", "1", "b", "a"}, {"", "2", "b", "a"},      {"hm", "3", "h", ""},
        {"ba", "4", "", "a"},  {"ng", "5", "ng", "---"}, {"yo", "6", "---", "io"},
        {"ba", "7", "b", "a"},
    };
    const std::vector<SyPyBean> pairs = stp::pairSyllables(syllables, stp::tonedUmlautSpellings());
    ASSERT_EQ(pairs.size(), 2u);
    // Listed twice in the asset, shown once.
    const std::vector<SyPyBean> group = stp::groupPyListBySy(pairs, stp::groupKeys(), 0).value();
    ASSERT_EQ(group.size(), 1u);
    // ymIndex counts within the finals alone, so "a" is 0 here although its group index is 23.
    EXPECT_EQ(group[0].toString(),
              "SyPyBean(sm: b ,ym: a ,ym1: a, ym2: a ,smIndex: 0 ,ymIndex: 0 ,py: ba)");
    // Compared as text, so the order of the keys is checked as well as the values.
    EXPECT_EQ(QString::fromStdString(group[0].toJson().dump()),
              R"({"sm":"b","ym":"a","ym1":"a","ym2":"a","smIndex":0,"ymIndex":0,"py":"ba"})");
    // Index 59 is one past the last group, and with an empty key list even 0 is out of range.
    EXPECT_FALSE(stp::groupPyListBySy(pairs, stp::groupKeys(), 59));
    EXPECT_FALSE(stp::groupPyListBySy(pairs, {}, 0));
}

// Each spelling table rewrites one way of writing ü and leaves the other untouched. The toned
// table turns "lǚe" into "lüe" but keeps u followed by the combining mark U+0308; the combining
// table does the opposite. A plain ü passes through both.
TEST(SingleTrainGroupsTest, EachFormFindsItsOwnSpellingOfTheUmlautSyllables) {
    const struct {
        const char* combination;
        bool sheet;
        const char* py;
    } cases[] = {
        {"nǚ", false, "nü"},        {"lǚe", false, "lüe"},    {"nu\u0308", false, "nu\u0308"},
        {"nu\u0308e", true, "nüe"}, {"lu\u0308", true, "lü"}, {"nǚ", true, "nǚ"},
        {"nü", false, "nü"},        {"nü", true, "nü"},
    };
    for (const auto& c : cases) {
        const std::vector<SyPyBean> pairs = stp::pairSyllables(
            {{QString::fromUtf8(c.combination), "1", "n", "ü"}},
            c.sheet ? stp::combiningUmlautSpellings() : stp::tonedUmlautSpellings());
        ASSERT_EQ(pairs.size(), 1u) << c.combination;
        EXPECT_EQ(pairs[0].py, QString::fromUtf8(c.py)) << c.combination << " sheet " << c.sheet;
    }
}

// Loading is all or nothing: one bad element or member discards the good entries before it, as
// with "ba" followed by "pa". The caller gets an empty list and exactly one report.
TEST(SingleTrainAlphabetTest, AnUnreadableAlphabetGivesNoSyllablesAndSaysWhy) {
    const struct {
        const char* name;
        const char* text;  // none: no file
    } cases[] = {
        {"no file", nullptr},
        {"not JSON", "[{\"combination\": "},
        {"an object at the top", "{\"combination\": \"ba\"}"},
        {"an element that is not an object", "[{\"combination\": \"ba\"}, \"pa\"]"},
        {"a member that is a number", "[{\"combination\": \"ba\", \"id\": 1}]"},
        {"a member that is a list", "[{\"combination\": [\"ba\"]}]"},
    };
    QTemporaryDir folder;
    for (const auto& c : cases) {
        const QString path = folder.filePath(QString::fromUtf8(c.name) + ".json");
        // With no text the file is never created, so the path itself is the error. Otherwise the
        // block's end closes the QFile, which flushes the text to disk before the loader opens it.
        if (c.text) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.text);
        }
        QStringList reports;
        const std::vector<PinyinSyllable> syllables = stp::loadAllPinyinGroup(
            path, [&reports](const QString& line) { reports.append(line); });
        EXPECT_TRUE(syllables.empty()) << c.name;
        ASSERT_EQ(reports.size(), 1) << c.name;
        EXPECT_TRUE(reports[0].startsWith(QStringLiteral("读取拼音文件失败: "))) << c.name;
        // The prefix is 10 characters long, so a longer report proves that a reason follows it.
        EXPECT_GT(reports[0].size(), 10) << c.name;
    }
}

TEST(SingleTrainAlphabetTest, AbsentMembersReadAsEmptyTexts) {
    // Missing and null members both become empty texts, unlike a number or a list, which makes the
    // whole load fail. Writing back puts in all four members, including the absent ones.
    const std::vector<PinyinSyllable> syllables = stp::parseAllPinyinGroup(
        R"([{"combination": "ba", "yunMu": "a"}, {"combination": "pa", "shengMu": null}])");
    ASSERT_EQ(syllables.size(), 2u);
    EXPECT_EQ(syllables[0].shengMu, "");
    EXPECT_EQ(syllables[0].id, "");
    EXPECT_EQ(syllables[1].shengMu, "");
    EXPECT_EQ(QString::fromStdString(syllables[0].toJson().dump()),
              R"({"combination":"ba","id":"","shengMu":"","yunMu":"a"})");
}

// Unlike multiSelectChoice, the order of choosing is kept within each half: zh stays before b. A
// half with no items loses its heading too, and a text in neither table is skipped.
TEST(SingleTrainSummaryTest, TheSummaryNamesInitialsThenFinalsInTheOrderChosen) {
    const struct {
        QStringList items;
        const char* want;
    } cases[] = {
        {{}, ""},         {{"zh", "ing", "b", "a"}, "声母zh、b，韵母ing、a"},
        {{"b"}, "声母b"}, {{"iou/iu", "a"}, "韵母iou/iu、a"},
        {{"qq"}, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(stp::getContentText(c.items), QString::fromUtf8(c.want)) << c.want;
    }
}

// The offset is group * 44 - (viewport - 44) / 2, held between 0 and maxOffset. For group 30 in a
// viewport of 300 that is 1320 - 128 = 1192. Group 2 would give 88 - 128 = -40 and stops at 0;
// group 58 would give 2424 and stops at 2296, which is 59 * 44 - 300.
TEST(SingleTrainSummaryTest, TheCurrentGroupIsCentredWithinTheColumnsReach) {
    const struct {
        int group;
        qreal viewport;
        qreal maxOffset;
        qreal want;
    } cases[] = {
        {0, 300, 2000, 0},     {2, 300, 2000, 0}, {30, 300, 2000, 30 * 44 - 128},
        {58, 300, 2296, 2296}, {58, 3000, 0, 0},  {10, 44, 2000, 440},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(stp::centredScrollOffset(c.group, 44, c.viewport, c.maxOffset), c.want)
            << c.group << " in " << c.viewport;
    }
}

TEST(SingleTrainSummaryTest, DisplayAndTableFormsOfTheFinals) {
    const QStringList keys = stp::groupKeys();
    ASSERT_EQ(keys.size(), 59);
    EXPECT_EQ(keys.mid(0, 23), TrainUtils::shengMu());
    // Keys from 23 on follow the order of the finals table, so tableFinal must bring each one back
    // to the entry at the same offset. Other tests depend on this shared order when they use one
    // number for both forms.
    for (int q = 0; q < 36; ++q) {
        EXPECT_EQ(stp::tableFinal(keys[23 + q]), TrainUtils::yunMu()[q]);
    }
    EXPECT_EQ(keys[23 + 17], "iou(iu)");
    EXPECT_EQ(keys[23 + 19], "uei(ui)");
    EXPECT_EQ(keys[23 + 31], "un(uen)");
    // One final in the alphabet can stand for two groups: "o(uo)" splits into o and uo, which puts
    // "bo" under both. Brackets alone do not mean a split, since "iou(iu)" stays one key.
    EXPECT_EQ(stp::jsonYm2UtilYm(QStringLiteral("o(uo)")), (QStringList{"o", "uo"}));
    EXPECT_EQ(stp::jsonYm2UtilYm(QStringLiteral("ueng(ong)")), (QStringList{"ueng", "ong"}));
    EXPECT_EQ(stp::jsonYm2UtilYm(QStringLiteral("uen")), (QStringList{"un(uen)"}));
    EXPECT_EQ(stp::jsonYm2UtilYm(QStringLiteral("iou(iu)")), (QStringList{"iou(iu)"}));
}

}  // namespace
