/*
 * Works out positions in three steps: columnsOf() pairs syllables with characters, place() turns
 * the pairs and the given widths into spans, and runLefts() centres the runs in those spans.
 * Nothing is measured here, so the width lists must be indexed like the syllables and the
 * characters.
 */
#include "widget/text/pinyin_columns.h"

#include <algorithm>

namespace pinyin_columns {
namespace {

// A character that a syllable spells: an ideograph or a letter, not a mark.
bool isSpelled(QChar character) {
    return character.isLetterOrNumber();
}

// An index past the end of the list counts as width 0, as does an empty run.
qreal runWidth(int first, int count, const QList<qreal>& widths) {
    qreal width = 0;
    for (int i = first; i < first + count; ++i) {
        width += widths.value(i);
    }
    return width;
}

}  // namespace

std::vector<Column> columnsOf(const QStringList& syllables, const QString& characters) {
    const auto spelled = std::count_if(characters.begin(), characters.end(), isSpelled);
    // Equal counts are what keeps the index into `syllables` below in range. Three syllables over
    // two characters end here as the single column {0, 3, 0, 2}.
    if (!syllables.isEmpty() && spelled != syllables.size()) {
        return {Column{0, int(syllables.size()), 0, int(characters.size())}};
    }
    std::vector<Column> columns;
    int syllable = 0;
    for (int i = 0; i < int(characters.size()); ++i) {
        if (syllables.isEmpty() || !isSpelled(characters.at(i))) {
            // A mark takes no syllable but records the index of the next one, so the columns stay
            // in order.
            columns.push_back({syllable, 0, i, 1});
            continue;
        }
        // "hua", "r" over two characters become one column {0, 2, 0, 2}. An "r" at the start or
        // right after a mark has no syllable to join and gets its own column.
        const bool erhua =
            syllables.at(syllable) == u"r" && !columns.empty() && columns.back().syllableCount > 0;
        if (erhua) {
            ++columns.back().syllableCount;
            ++columns.back().characterCount;
        } else {
            columns.push_back({syllable, 1, i, 1});
        }
        ++syllable;
    }
    return columns;
}

std::vector<Span> place(const std::vector<Column>& columns, const QList<qreal>& syllableWidths,
                        const QList<qreal>& characterWidths, qreal gap) {
    std::vector<Span> spans;
    qreal left = 0;
    for (const Column& column : columns) {
        const qreal pinyin = runWidth(column.firstSyllable, column.syllableCount, syllableWidths);
        const qreal characters =
            runWidth(column.firstCharacter, column.characterCount, characterWidths);
        // With a gap of 4, characters 20 wide under a syllable of 18 give 22, and under one of 10
        // give 20. A column without syllables adds no gap, so a mark keeps its own width.
        const qreal width = std::max(characters, pinyin > 0 ? pinyin + gap : 0);
        spans.push_back({left, width});
        left += width;
    }
    return spans;
}

// `spans` must come from place() for these same columns, as both are read by one index.
QList<qreal> runLefts(const std::vector<Column>& columns, const std::vector<Span>& spans,
                      const QList<qreal>& widths, Runs runs) {
    QList<qreal> lefts;
    for (std::size_t c = 0; c < columns.size(); ++c) {
        const bool syllables = runs == Runs::syllables;
        const int first = syllables ? columns[c].firstSyllable : columns[c].firstCharacter;
        const int count = syllables ? columns[c].syllableCount : columns[c].characterCount;
        // The run is centred as a whole: 20 wide in a span of 34, it starts 7 from the span's left
        // edge.
        qreal x = spans[c].left + (spans[c].width - runWidth(first, count, widths)) / 2;
        for (int i = first; i < first + count; ++i) {
            lefts.append(x);
            x += widths.value(i);
        }
    }
    return lefts;
}

}  // namespace pinyin_columns
