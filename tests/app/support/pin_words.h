#pragma once

#include <QString>
#include <QStringList>

#include "entity/dye_word_pin.h"

// The words of `pins`, in order; the empty text for a pin without one.
inline QStringList pinWords(const DyeWordPinList& pins) {
    QStringList texts;
    for (const auto& pin : pins) {
        texts << pin->word.value_or(QString());
    }
    return texts;
}
