/*
 * Checks the syllable table that the pronunciation page is built on, and what a click on one of
 * its headings does. The model is read directly, by initial for the row and by the final's
 * position for the column. Clicks go through the table provider, and their effect is read from the
 * two active-mark providers and from the list of opened page names. Those live longer than a
 * single test, so the starting marks are set explicitly and opened pages are counted from a
 * starting number or after a clear.
 */
#include <gtest/gtest.h>

#include "framework/vodu_vodez.h"
#include "page/exam/pronunciation_table/pronunciation_table_provider.h"
#include "support/pronunciation_holders.h"
#include "support/provider_container.h"

namespace {

// The process's provider container, the active heading back at "-".
class PronunciationTableTest : public ::testing::Test {
protected:
    PronunciationTableTest() {
        installProviderContainer();
        // Only the heading mark is reset here; a test that depends on the marked syllable sets it
        // itself.
        globalProvider().readNotifier(activePronunciationProvider).setState("-");
    }

    static QString active() { return globalProvider().read(activePronunciationProvider); }
    static QString activePinyin() { return globalProvider().read(activePinyinProvider); }
    // The title must match the model's exactly, including the line break in "ueng\n(ong)". An
    // unknown title gives -1, for which value() returns an empty string, just like a cell without
    // a syllable.
    static int columnOf(const char* final) {
        return int(pronunciationTableModel().finalTitles.indexOf(QString::fromUtf8(final)));
    }
    // The index tells the kind of heading: 0 goes with an initial, 1 with a final.
    static void click(int index, const char* name) {
        globalProvider()
            .readNotifier(pronunciationTableProvider)
            .clickPronunciation(index, QString::fromUtf8(name));
    }
};

TEST_F(PronunciationTableTest, TheModelHoldsTheFourHundredSyllablesSpelledByTheRules) {
    const PronunciationTableModel& model = pronunciationTableModel();
    ASSERT_EQ(model.finalTitles.size(), 34);
    ASSERT_EQ(model.initialTitles.size(), 22);
    EXPECT_EQ(model.finalTitles.at(32), QStringLiteral("ueng\n(ong)"));
    EXPECT_EQ(model.initialTitles.front(), QStringLiteral("---"));
    int total = 0;
    for (const QString& initial : model.initialTitles) {
        // Looking up an initial that is not in the map gives an empty row, so the size check also
        // proves that every initial title has its row.
        ASSERT_EQ(model.syllableMap.value(initial).size(), 34) << initial.toStdString();
        // A combination that does not exist is held as an empty string, so the syllables in a row
        // are its 34 columns less the empty ones.
        total += int(34 - model.syllableMap.value(initial).count(QString()));
    }
    EXPECT_EQ(total, 400);
    EXPECT_EQ(model.syllableTable, model.syllableMap);
    // The same final is spelled by its initial: "o(uo)" gives "bo" after b, "duo" after d and "wo"
    // on its own. The dots of ü stay after n and l ("nü", "lüe") but go after j and q ("ju",
    // "quan").
    const struct {
        const char* initial;
        const char* final;
        const char* syllable;
    } cells[] = {
        {"b", "a", "ba"},      {"b", "o(uo)", "bo"},      {"b", "e", ""},
        {"b", "i", "bi"},      {"d", "o(uo)", "duo"},     {"d", "ueng\n(ong)", "dong"},
        {"d", "iou", "diu"},   {"d", "uei", "dui"},       {"d", "uen", "dun"},
        {"n", "ü", "nü"},      {"n", "üe", "nüe"},        {"l", "üe", "lüe"},
        {"j", "ü", "ju"},      {"j", "üe", "jue"},        {"q", "üan", "quan"},
        {"zh", "i", "zhi"},    {"sh", "ueng\n(ong)", ""}, {"---", "a", ""},
        {"---", "i", "yi"},    {"---", "u", "wu"},        {"---", "ü", "yu"},
        {"---", "iou", "you"}, {"---", "o(uo)", "wo"},    {"---", "ueng\n(ong)", "weng"},
        {"---", "er", "er"},   {"---", "üan", "yuan"},
    };
    for (const auto& c : cells) {
        SCOPED_TRACE(std::string(c.initial) + " " + c.final);
        EXPECT_EQ(model.syllableMap.value(QString::fromUtf8(c.initial)).value(columnOf(c.final)),
                  QString::fromUtf8(c.syllable));
    }
    // Of the row without an initial 33 of 34 cells are filled, the empty one being "a", which the
    // cells above check. For j, 14 filled cells mean 20 empty ones.
    const struct {
        const char* initial;
        qsizetype filled;
    } rows[] = {{"---", 33}, {"j", 14}, {"q", 14}, {"x", 14}, {"f", 9}, {"l", 24}};
    for (const auto& r : rows) {
        EXPECT_EQ(34 - model.syllableMap.value(QString::fromUtf8(r.initial)).count(QString()),
                  r.filled)
            << r.initial;
    }
}

TEST_F(PronunciationTableTest, AClickedHeadingIsMarkedAndOpensItsTrainerExceptForNoInitial) {
    // A syllable is marked beforehand, so the "-" expected after the click shows that the click
    // cleared it.
    globalProvider().readNotifier(activePinyinProvider).setState(QStringLiteral("ba"));
    const qsizetype opened = ones().pageNames().size();
    click(0, "---");
    EXPECT_EQ(active(), QStringLiteral("---"));
    EXPECT_EQ(activePinyin(), QStringLiteral("-")) << "no syllable stays marked";
    EXPECT_EQ(ones().pageNames().size(), opened) << "no page for the zero initial";

    click(1, "ueng(ong)");
    EXPECT_EQ(active(), QStringLiteral("ueng(ong)"));
    ASSERT_EQ(ones().pageNames().size(), opened + 1);
    EXPECT_EQ(ones().pageNames().last(), QStringLiteral("PronunciationTrainDesktopPage"));

    // With the names cleared, comparing the whole list proves that the click on "zh" opened
    // exactly one page.
    ones().clearPageNames();
    click(0, "zh");
    EXPECT_EQ(active(), QStringLiteral("zh"));
    EXPECT_EQ(ones().pageNames(), QStringList{"PronunciationTrainDesktopPage"});
}

}  // namespace
