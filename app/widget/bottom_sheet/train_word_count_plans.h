#pragma once

#include <cstdint>

#include "widget/bottom_sheet/train_word_count_area.h"

class TrainSetupState;

// The plans of the word-count area; they set the basic presets' counts as the panel does while
// it draws the area. `count` is the available count (-1: none applies).
TrainWordCountArea::Plan dialogBasicWordCountPlan(TrainSetupState& state, int64_t count);
TrainWordCountArea::Plan dialogSingleWordCountPlan(TrainSetupState& state, int64_t count);
TrainWordCountArea::Plan sheetBasicWordCountPlan(TrainSetupState& state, int64_t count,
                                                 bool isSingle, bool isEr);
// The intensive presets by the panel's word total.
TrainWordCountArea::Plan intensiveWordCountPlan(int64_t wordTotal);
// A count above 20 rounded up to the next multiple of 20.
int singleTrainRoundedCount(int64_t count);
