#pragma once

#include <vector>

#include <QColor>
#include <QString>

#include "entity/dye_word_pin.h"

// A styled run of text: its own text and colour, or children runs.
struct DyeTextRun {
    QString text;
    QColor color;
    std::vector<DyeTextRun> children;
};

// The theme roles the dyed runs are coloured with.
struct DyeColors {
    QColor secondary;
    QColor error;
    QColor primary;
};

// A mark's pinyin as coloured runs: the whole pinyin in `defaultColor` without a dye, one
// colour for a single dye digit, else one child run per syllable.
DyeTextRun getDyePinSpan(const DyeWordPin& pin, const DyeColors& theme, const QColor& defaultColor);
// A mark's word as one coloured child run per character its dye reaches.
DyeTextRun getDyedWordSpan(const DyeWordPin& pin, const DyeColors& theme);
