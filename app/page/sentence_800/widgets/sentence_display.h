#pragma once

#include <vector>

#include <QColor>
#include <QFont>
#include <QList>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <QWidget>

#include "config/font_config.h"

// The optional inputs of a sentence display. Lengths are design units.
struct SentenceDisplayOptions {
    QVariantMap characterStyle = font_config::normal28();
    QVariantMap pinyinStyle = font_config::textStyle(font_config::kNormalWeight, 16);
    qreal minCellWidth = 24;  // before the extra width is added
    qreal extraCellWidth = 6;
    qreal spacing = 2;      // between the cells of a line
    qreal runSpacing = 10;  // between lines
    qreal sideInset = 24;   // left and right of the whole block
    // One colour per Chinese character, in order of the Chinese characters only; empty leaves
    // every character in the default colour.
    QList<QColor> characterColors;
};

// A sentence with its pinyin drawn over each Chinese character: one cell per UTF-16 unit,
// wrapped into lines that may break between any two cells. The cells are measured with the
// fonts they are drawn with, once per sentence; the lines are laid out once per width.
class SentenceDisplay : public QWidget {
    Q_OBJECT
public:
    struct Cell {
        QString unit;      // one UTF-16 unit of the sentence
        QString syllable;  // the pinyin row's text; empty for none
        QColor color;
        QColor pinyinColor;
        // Logical pixels: the cell with its extra width, and the two texts as measured.
        qreal width = 0;
        qreal unitWidth = 0;
        qreal syllableWidth = 0;
    };

    // `pinyin`: the syllables separated by blanks, punctuation tokens allowed. `alignStart`:
    // left-aligned block and lines; otherwise centred.
    SentenceDisplay(const QString& pinyin, const QString& sentence, bool showPinyin,
                    bool alignStart, SentenceDisplayOptions options = {},
                    QWidget* parent = nullptr);

    // Shows another sentence, or the same one with other inputs.
    void setSentence(const QString& pinyin, const QString& sentence, bool showPinyin,
                     bool alignStart, SentenceDisplayOptions options = {});

    const std::vector<Cell>& cells() const { return cells_; }
    // Each cell's box at the current width, in widget coordinates.
    const std::vector<QRectF>& cellRects() const;
    bool showsPinyin() const { return showPinyin_; }

    // The pieces of `pinyin` between runs of white space that are syllables.
    static QStringList _pinyinTokens(const QString& pinyin);
    // Holds a Latin letter (A-Z, a-z or U+00C0..U+024F, the tone-marked vowels and ü among them).
    static bool _isPinyinToken(const QString& piece);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void buildCells(const QString& pinyin, const QString& sentence);
    // The cells' boxes in a widget `width` wide; `height` receives the height they take.
    std::vector<QRectF> arrange(qreal width, qreal* height) const;
    qreal cellHeight() const;

    SentenceDisplayOptions options_;
    bool showPinyin_ = true;
    bool alignStart_ = false;
    QFont characterFont_;
    QFont pinyinFont_;
    qreal pinyinRowHeight_ = 0;
    qreal characterRowHeight_ = 0;
    std::vector<Cell> cells_;
    // The boxes for the width they were last laid out at.
    mutable std::vector<QRectF> cellRects_;
    mutable int laidOutWidth_ = -1;
};
