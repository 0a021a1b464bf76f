/*
 * Draws terms side by side, centred between two stretches. The constructor filters the pins once,
 * and paint() can then be called again with other inks to replace the widgets.
 */
#include "widget/text/term_line.h"

#include <QHBoxLayout>

#include "widget/text/letter_widget.h"

TermLine::TermLine(const DyeWordPinList& pins, Look look, const InkOf& inkOf, QWidget* parent)
    : QWidget(parent), look_(std::move(look)) {
    for (const auto& pin : pins) {
        // Pins that are null or have a missing or blank word are dropped here, so paint() can
        // dereference the rest unchecked.
        if (pin && pin->word && !pin->word->trimmed().isEmpty()) {
            pins_.push_back(pin);
        }
    }
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addStretch(1);
    row->addStretch(1);
    paint(inkOf);
}

void TermLine::paint(const InkOf& inkOf) {
    auto* row = static_cast<QHBoxLayout*>(layout());
    // Deleting a widget also removes its layout item, so only the two stretches remain and the
    // insert position below starts at 1 again.
    qDeleteAll(terms_);
    terms_.clear();
    for (const auto& pin : pins_) {
        LetterWidget::Options term;
        // The term may clear a mark's digits: it draws a copy.
        term.dyeWordPin = std::make_shared<DyeWordPin>(pin->copyWith());
        term.isShowPy = look_.showPinyin;
        term.isShowMark = false;
        term.follow = false;
        term.characterStyle = look_.characterStyle;
        term.pinyinStyle = look_.pinyinStyle;
        // Asked once for each pin on each paint and not stored, so new colours need another call.
        const Ink ink = inkOf(*pin);
        term.characterColor = ink.characters;
        term.pinyinColor = ink.pinyin;
        auto* letter = new LetterWidget(std::move(term), this);
        letter->setAttribute(Qt::WA_TransparentForMouseEvents);
        // The last item is the right stretch; inserting just before it keeps the terms in pin
        // order.
        row->insertWidget(row->count() - 1, letter, 0, Qt::AlignBottom);
        terms_.append(letter);
    }
}
