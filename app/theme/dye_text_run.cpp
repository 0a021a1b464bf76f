/*
 * Turns a string of dye digits into coloured text runs, for the pinyin or for the word itself. The
 * result is either one run with its own text and colour or an empty run whose children hold the
 * pieces. The digits are read differently: 1 is theme.secondary for pinyin but theme.error for the
 * word.
 */
#include "theme/dye_text_run.h"

#include <algorithm>
#include <optional>

#include <QStringList>

DyeTextRun getDyePinSpan(const DyeWordPin& pin, const DyeColors& theme,
                         const QColor& defaultColor) {
    const std::optional<QString>& pinyin = pin.pinyin;
    const std::optional<QString>& dye = pin.dye;
    if (!pinyin || pinyin->isEmpty()) {
        return {};
    }
    if (!dye || dye->isEmpty()) {
        return {QString(*pinyin).remove(u','), defaultColor, {}};
    }
    // One digit colours the whole pinyin, and its commas stay in the text.
    if (dye->size() == 1) {
        const QChar digit = dye->at(0);
        const QColor color = digit == u'0'   ? defaultColor
                             : digit == u'1' ? theme.secondary
                                             : theme.error;
        return {*pinyin, color, {}};
    }
    const QStringList syllables = pinyin->split(pinyin->contains(u',') ? u',' : u' ');
    DyeTextRun run;
    // The digits set the number of pieces: "a,b" with dye "012" gives a, b and a blank, and
    // surplus syllables are dropped. A single syllable is repeated for each digit.
    for (qsizetype i = 0; i < dye->size(); ++i) {
        const QChar digit = dye->at(i);
        QString text = QStringLiteral(" ");
        if (syllables.size() == 1) {
            text = syllables[0];
        } else if (i < syllables.size()) {
            text = syllables[i];
        }
        const QColor color = digit == u'0'   ? defaultColor
                             : digit == u'1' ? theme.secondary
                             : digit == u'2' ? theme.error
                                             : QColor(Qt::black);
        run.children.push_back({text, color, {}});
    }
    return run;
}

DyeTextRun getDyedWordSpan(const DyeWordPin& pin, const DyeColors& theme) {
    const std::optional<QString>& dye = pin.dye;
    const std::optional<QString>& word = pin.word;
    DyeTextRun run;
    if (!dye || !word) {
        return run;
    }
    // Stops at the shorter of the two, so characters without a digit are left out.
    for (qsizetype i = 0; i < std::min(dye->size(), word->size()); ++i) {
        const QChar digit = dye->at(i);
        const QColor color = digit == u'1' || digit == u'2' ? theme.error
                             : digit == u'3'                ? theme.primary
                                                            : QColor(Qt::black);
        run.children.push_back({QString(word->at(i)), color, {}});
    }
    return run;
}
