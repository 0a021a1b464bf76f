#pragma once

#include <cstdint>
#include <optional>
#include <utility>

#include <QColor>
#include <QList>
#include <QString>

#include "entity/online_parameters_model.h"

class SpUtil;

// The score bands of the result reports, from the remote "circleRange" ("60-80": below 60,
// 60 to below 80, 80 and above).
namespace score_bands {

// The remote section of the report pages; with the built-in "circleRange" alone (every switch
// and the rating limit unset) while the online parameters hold none.
OnlineParametersPropositionSpeakingResultModel registeredParams();

// The lower and upper bound of `circleRange`; none for a text that does not read as two whole
// numbers joined by "-".
std::optional<std::pair<int, int>> circleBounds(const QString& circleRange);

// The ring's gradient for the score; empty (no ring) when `circleRange` does not read.
QList<QColor> ringColors(const QString& circleRange, double score);

// A part score's colour: red below the range, dark from its top, orange between and whenever
// `circleRange` does not read.
QColor scoreColor(const QString& circleRange, double score);

// The part-score card's switches: the card's own and at least one cell's, each set and on.
bool partScoresSwitchedOn(const OnlineParametersPropositionSpeakingResultModel& params);

// Whether the rating sheet is still offered after `given` ratings: always for the remote
// limit -1, never while the limit is unset.
bool feedbackAllowed(std::optional<int64_t> remoteLimit, int64_t given);

// The ratings given so far (0 when none is stored).
int64_t feedbackGiven(const SpUtil& preferences);
// Stores one more rating; returns the count before it, `whenNoneStored` when none was stored.
int64_t countFeedback(SpUtil& preferences, int64_t whenNoneStored = 0);

}  // namespace score_bands
