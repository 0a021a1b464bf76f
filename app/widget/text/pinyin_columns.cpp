#include "widget/text/pinyin_columns.h"

#include <algorithm>

namespace pinyin_columns {
namespace {

// A character that a syllable spells: an ideograph or a letter, not a mark.
bool isSpelled(QChar character) {
    return character.isLetterOrNumber();
}

}  // namespace

std::vector<Column> columnsOf(const QStringList& syllables, const QString& characters) {
    const auto spelled = std::count_if(characters.begin(), characters.end(), isSpelled);
    if (!syllables.isEmpty() && spelled != syllables.size()) {
        return {Column{0, int(syllables.size()), 0, int(characters.size())}};
    }
    std::vector<Column> columns;
    int syllable = 0;
    for (int i = 0; i < int(characters.size()); ++i) {
        if (syllables.isEmpty() || !isSpelled(characters.at(i))) {
            columns.push_back({syllable, 0, i, 1});
            continue;
        }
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

qreal syllablesWidth(const Column& column, const QList<qreal>& syllableWidths) {
    qreal width = 0;
    for (int i = column.firstSyllable; i < column.firstSyllable + column.syllableCount; ++i) {
        width += syllableWidths.value(i);
    }
    return width;
}

qreal charactersWidth(const Column& column, const QList<qreal>& characterWidths) {
    qreal width = 0;
    for (int i = column.firstCharacter; i < column.firstCharacter + column.characterCount; ++i) {
        width += characterWidths.value(i);
    }
    return width;
}

std::vector<Span> place(const std::vector<Column>& columns, const QList<qreal>& syllableWidths,
                        const QList<qreal>& characterWidths, qreal gap) {
    std::vector<Span> spans;
    qreal left = 0;
    for (const Column& column : columns) {
        const qreal pinyin = syllablesWidth(column, syllableWidths);
        const qreal width =
            std::max(charactersWidth(column, characterWidths), pinyin > 0 ? pinyin + gap : 0);
        spans.push_back({left, width});
        left += width;
    }
    return spans;
}

}  // namespace pinyin_columns
