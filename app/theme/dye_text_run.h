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
