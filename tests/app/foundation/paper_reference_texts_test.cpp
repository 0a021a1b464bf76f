/*
 * Checks that marks and reference texts built from the same paper text agree in their syllable
 * counts. Each test loads one array of papers, and for each paper builds the marks through
 * AiPaperUtils, derives a reference text, and lets engineSyllables parse that text with the soe
 * code. Counts are compared, not the syllables themselves. The passage test also covers the
 * paragraph split and the title helpers.
 */
#include <gtest/gtest.h>

#include <QCoroTask>

#include "engine_model.h"
#include "entity/dye_word_pin.h"
#include "entity/line_content_entity.h"
#include "entity/video_course/subtitle.h"
#include "reference_text.h"
#include "support/paper_arrays.h"
#include "utils/ai_paper_utils.h"
#include "utils/essay_utils.h"
#include "utils/string_utils.h"
#include "utils/xml_utils.h"

namespace {

// What the engine stand-in reads from a reference text: its syllables, or the parse error.
std::size_t engineSyllables(const QString& text) {
    soe::EngineModel model;
    model.lang = "zh-cmn-Hans-CN";
    std::string error;
    const auto reference = soe::parseReferenceText(text.toStdString(), model, error);
    EXPECT_TRUE(reference.has_value()) << error << " in " << text.toStdString();
    // A failed parse is recorded as a test failure and counts as 0, so the caller's comparison
    // still runs and the empty optional is not dereferenced.
    return reference ? reference->syllableCount() : 0;
}

// The paper number is an index into items. The callers pass a count of 100 for characters, 50 for
// terms and -1 for passages, which have no fixed length.
PaperItemArgs paperArgs(const QStringList& items, qsizetype paper, int64_t count) {
    return {static_cast<int64_t>(paper), count, items};
}

TEST(PaperReferenceTexts, CharactersPartGivesOneSyllablePerMark) {
    const QStringList items = paperStringArray("test_machine_words");
    for (qsizetype paper = 0; paper < items.size(); ++paper) {
        const auto marks = AiPaperUtils::get24DyeWordPins(paperArgs(items, paper, 100));
        EXPECT_EQ(marks.size(), 100u);
        EXPECT_EQ(engineSyllables(StringUtils::getKTWordTestString(items[paper])), marks.size());
    }
}

TEST(PaperReferenceTexts, TermsPartGivesOneUnitPerMark) {
    const QStringList items = paperStringArray("test_machine_terms");
    for (qsizetype paper = 0; paper < items.size(); ++paper) {
        const auto marks = AiPaperUtils::get24DyeTermPins(paperArgs(items, paper, 50));
        ASSERT_EQ(marks.size(), 50u);
        const QString reference = StringUtils::getKTSingleTermTestString(items[paper]);
        EXPECT_EQ(reference.split(u' ').size(), 50);
        // One syllable per character, a written 儿 after an erhua syllable aside.
        std::size_t read = 0;
        for (const auto& mark : marks) {
            // A mark's pinyin lists its syllables separated by commas. For "huā,r" the split gives
            // two entries, one of them r, so the mark adds 1.
            const QStringList syllables = mark->pinyin->split(u',');
            read +=
                static_cast<std::size_t>(syllables.size() - syllables.count(QStringLiteral("r")));
            EXPECT_EQ(
                engineSyllables(StringUtils::getTestStringFromDyeWordPin(*mark)),
                static_cast<std::size_t>(syllables.size() - syllables.count(QStringLiteral("r"))))
                << mark->word->toStdString();
        }
        // Joining the terms with blanks must neither add nor lose a syllable against the terms
        // read one at a time.
        EXPECT_EQ(engineSyllables(reference), read);
    }
}

TEST(PaperReferenceTexts, PassageMarksParagraphsAndReferenceTexts) {
    const QStringList items = paperStringArray("test_machine_articles");
    for (qsizetype paper = 0; paper < items.size(); ++paper) {
        const auto marks = AiPaperUtils::get24DyeArticlePins(paperArgs(items, paper, -1));
        // Stops the test here, before the two indexed reads below, if the list is too short.
        ASSERT_GT(marks.size(), 400u);
        EXPECT_EQ(marks[0]->word, QStringLiteral("#"));
        EXPECT_EQ(marks[1]->word, QStringLiteral("*"));
        const auto lines = AiPaperUtils::dyeWordPinConvertToLineContent(marks);
        EXPECT_GE(lines.size(), 4u);

        const QString item = items[paper];
        // The passage ends where 节选自 begins; without it, left(-1) keeps the whole item.
        const QString passage =
            essay_utils::removeFirstBookTitle(item.left(item.indexOf(QStringLiteral("节选自"))));
        const auto paragraphs = AiPaperUtils::getArticleParagraphsByRawString(passage);
        DyeWordPinList all;
        std::size_t withReading = 0;
        for (const auto& paragraph : paragraphs) {
            for (const auto& line : paragraph) {
                for (const auto& mark : line.wordList) {
                    all.push_back(mark);
                    const QString pinyin = mark->pinyin.value_or(QString());
                    // Adds 1 for a mark with a reading of its own. An empty pinyin and a bare r
                    // add nothing.
                    withReading += !pinyin.isEmpty() && pinyin != u"r";
                }
            }
        }
        EXPECT_GT(withReading, 400u);
        EXPECT_EQ(engineSyllables(StringUtils::processSubtitleByDwpList(all)), withReading);

        const QString first400 =
            essay_utils::markErhua(StringUtils::get400WordFromRawString(passage));
        EXPECT_GE(engineSyllables(first400), 390u);
        // Cutting the item right after its first 》 must not change the title found.
        EXPECT_EQ(essay_utils::extractLastBookTitle(item),
                  essay_utils::extractLastBookTitle(item.left(item.indexOf(u'》') + 1)));
    }
}

}  // namespace
