#pragma once

#include <functional>
#include <optional>

#include <QColor>
#include <QList>
#include <QVariantMap>
#include <QWidget>

#include "entity/dye_word_pin.h"

class LetterWidget;

// One centred line of a text's terms, marks included, each its pinyin over its characters as
// every text view of the program draws them. Clicks pass through to the line's owner.
class TermLine : public QWidget {
    Q_OBJECT
public:
    // The colours of one term's characters and pinyin; none keeps the plain text colours.
    struct Ink {
        std::optional<QColor> characters;
        std::optional<QColor> pinyin;
    };
    using InkOf = std::function<Ink(const DyeWordPin&)>;

    struct Look {
        QVariantMap characterStyle;
        QVariantMap pinyinStyle;
        bool showPinyin = true;
    };

    TermLine(const DyeWordPinList& pins, Look look, const InkOf& inkOf, QWidget* parent = nullptr);

    // Draws the terms anew in the colours `inkOf` gives.
    void paint(const InkOf& inkOf);
    const QList<LetterWidget*>& terms() const { return terms_; }

private:
    DyeWordPinList pins_;
    Look look_;
    QList<LetterWidget*> terms_;
};
