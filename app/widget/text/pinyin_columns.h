#pragma once

#include <vector>

#include <QList>
#include <QString>
#include <QStringList>

// Where the syllables of a term stand over its characters: each syllable in a column over the
// character it spells, so that it stays centred over it however wide it is. Marks in a term
// (quotes, "/", "，") get columns of their own without a syllable; an erhua "r" shares the
// column of the syllable before it; a term whose syllables do not match its characters one to
// one keeps all of them in one column.
namespace pinyin_columns {

// A run of syllables over a run of characters; either run may be empty.
struct Column {
    int firstSyllable = 0;
    int syllableCount = 0;
    int firstCharacter = 0;
    int characterCount = 0;

    bool operator==(const Column&) const = default;
};

// Where a column lies along the term, from its left edge.
struct Span {
    qreal left = 0;
    qreal width = 0;

    qreal centre() const { return left + width / 2; }
};

// Pairs the syllables with the characters (UTF-16 code units) as described above.
std::vector<Column> columnsOf(const QStringList& syllables, const QString& characters);

// Lays the columns out side by side: each as wide as its characters, or as its syllables and
// `gap` when they are wider, so that neighbouring syllables never touch.
std::vector<Span> place(const std::vector<Column>& columns, const QList<qreal>& syllableWidths,
                        const QList<qreal>& characterWidths, qreal gap);

// Where each syllable or each character starts when the runs of each column are centred in
// its span, one after another: one entry per run, in order.
enum class Runs { syllables, characters };
QList<qreal> runLefts(const std::vector<Column>& columns, const std::vector<Span>& spans,
                      const QList<qreal>& widths, Runs runs);

}  // namespace pinyin_columns
