#pragma once

#include <optional>

#include <QString>

#include "framework/desktop_shell_calls.h"

struct AiPaper;

// The points of one finished test, the source type reported and the text of the dialog.
struct PointAward {
    int points = 0;
    int sourceType = 0;
    QString text;
};

// The award for `paper` finished in a test of `kind` (any integer a caller passes): none at a
// score of 30 or below, or where the reward table has no row.
std::optional<PointAward> pointAwardFor(const AiPaper& paper, int kind);

// Reloads the learner's point total, rank and history wherever they are shown, so that an award
// the service took shows at once.
void refreshPointFigures();
