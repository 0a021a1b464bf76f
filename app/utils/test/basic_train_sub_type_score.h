#pragma once

#include <optional>
#include <vector>

#include <QString>

#include "entity/dye_word_pin.h"
#include "entity/train_ai_paper.h"
#include "entity/train_type_model_entity.h"

// The two weakest sub-types of the paper as the JSON text of [{"n", "sc"}], also stored in
// the paper's `ev`; empty when none scored. Scores from the marks get an organisation's
// deduction here; a whole-range paper's category scores are taken as the paper's own
// deductions left them (TrainAiPaper::reduceScores), so call it after those.
QString processSubTypeScore(TrainAiPaper& paper, const std::vector<DyeWordPin>& pins, int subType,
                            const QString& combinePy,
                            const std::optional<TrainTypeModelEntity>& entity);
