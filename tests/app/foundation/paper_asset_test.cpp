/*
 * Checks the exam papers' text arrays for consistency: the arrays have equal lengths, the word,
 * term and passage items carry pinyin that the app's own table knows, and the passages have the
 * expected layout. paperUnits cuts an item into characters with their syllables, and
 * expectReadingsOfTheTable compares these with PinyinUtils one by one.
 */
#include <gtest/gtest.h>

#include <QCoroTask>
#include <QRegularExpression>

#include "support/paper_arrays.h"
#include "utils/pinyin_utils.h"
#include "utils/xml_utils.h"

namespace {

// Every annotated unit of an item: its characters and its syllables.
struct PaperUnit {
    QString word;
    QStringList syllables;
};

// A unit is a run of Chinese characters, an optional part in braces that is skipped, and the
// readings in parentheses. "你好(nǐ,hǎo)" gives the word "你好" with two syllables; characters without
// parentheses give no unit.
std::vector<PaperUnit> paperUnits(const QString& item) {
    static const QRegularExpression unit(
        QStringLiteral("([\\x{4e00}-\\x{9fa5}]+)(?:\\{[^}]*\\})?\\(([^)]*)\\)"));
    std::vector<PaperUnit> units;
    for (auto it = unit.globalMatch(item); it.hasNext();) {
        const auto match = it.next();
        static const QRegularExpression separators(QStringLiteral("[,\\s]+"));
        units.push_back(
            {match.captured(1), match.captured(2).split(separators, Qt::SkipEmptyParts)});
    }
    return units;
}

// The written reading of every syllable must be one the pinyin table gives its character; a
// merged erhua syllable is checked without its r, a reading change by its written part.
void expectReadingsOfTheTable(const QString& item, std::size_t expectedUnits = 0) {
    const auto units = paperUnits(item);
    // Zero means that the number of units is not checked, as for the passages.
    if (expectedUnits != 0) {
        EXPECT_EQ(units.size(), expectedUnits);
    }
    for (const auto& unit : units) {
        QString word = unit.word;
        QStringList syllables = unit.syllables;
        // 花儿 written with the single syllable "huār" is compared as 花 with "huā". If 儿 has a
        // syllable of its own, the counts match and nothing is cut. The two size conditions
        // together ensure at least one syllable, so back() is valid.
        if (word.size() > 1 && word.endsWith(u'儿') && syllables.size() + 1 == word.size() &&
            syllables.back().endsWith(u'r')) {
            word.chop(1);
            syllables.back().chop(1);
        }
        // Must stop the function on a mismatch, because the loop uses the same index for both
        // lists.
        ASSERT_EQ(syllables.size(), word.size()) << word.toStdString();
        for (qsizetype i = 0; i < word.size(); ++i) {
            // Keeps what stands before an "@"; a syllable without one is taken whole.
            const QString written = syllables[i].section(u'@', 0, 0);
            EXPECT_TRUE(PinyinUtils::readings(word[i].unicode()).contains(written))
                << word.toStdString() << " " << written.toStdString();
        }
    }
}

TEST(PaperAssetTest, EveryPaperHasItsFiveParts) {
    const QStringList words = paperStringArray("test_machine_words");
    ASSERT_GE(words.size(), 2);
    for (const char* name : {"test_machine_terms", "test_machine_articles", "test_machine_topic",
                             "test_machine_titles"}) {
        // The words array sets the number of papers, and the others must have one entry for each.
        EXPECT_EQ(paperStringArray(name).size(), words.size()) << name;
    }
    for (const auto& title : paperStringArray("test_machine_titles")) {
        EXPECT_FALSE(title.trimmed().isEmpty());
    }
    for (const auto& topics : paperStringArray("test_machine_topic")) {
        // The separator is a backslash followed by the letter n, two characters in the text and
        // not a line break.
        EXPECT_EQ(topics.split(QStringLiteral("\\n")).size(), 2) << topics.toStdString();
    }
}

TEST(PaperAssetTest, WordsAndTermsAreReadingsOfThePinyinTable) {
    for (const auto& item : paperStringArray("test_machine_words")) {
        expectReadingsOfTheTable(item, 100);
        for (const auto& unit : paperUnits(item)) {
            // In the words part each unit is a single character, 100 to a paper; the terms below
            // have 50 units and no such limit on length.
            EXPECT_EQ(unit.word.size(), 1);
        }
    }
    for (const auto& item : paperStringArray("test_machine_terms")) {
        expectReadingsOfTheTable(item, 50);
    }
}

TEST(PaperAssetTest, PassagesAreParagraphsCutNear400CharactersWithTheirSource) {
    static const QRegularExpression chinese(QStringLiteral("[\\x{4e00}-\\x{9fa5}]"));
    for (const auto& item : paperStringArray("test_machine_articles")) {
        EXPECT_TRUE(item.startsWith(u'《'));
        EXPECT_GE(item.count(QStringLiteral("#*")), 3);
        const qsizetype cut = item.indexOf(QStringLiteral("//"));
        const qsizetype source = item.indexOf(QStringLiteral("节选自"));
        ASSERT_GT(cut, 0);
        // The mark "//" must come before the source note, or the cut would not lie within the
        // passage.
        ASSERT_GT(source, cut);
        // Characters of the passage before the cut (the title and readings left out).
        QString before = item.left(cut);
        before.remove(QRegularExpression(QStringLiteral("\\([^)]*\\)")));
        before = before.mid(before.indexOf(u'》') + 1);
        const auto read = before.count(chinese);
        // Only Chinese characters are counted, not punctuation, and the cut may fall from 390 to
        // 420 of them into the passage.
        EXPECT_GE(read, 390);
        EXPECT_LE(read, 420);
        // Checks the readings on both sides of the cut but leaves out the source note.
        expectReadingsOfTheTable(item.left(source));
    }
}

}  // namespace
