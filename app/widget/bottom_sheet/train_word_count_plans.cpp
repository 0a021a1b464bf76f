/*
 * Decides from the number of available words whether the area offers a fixed count or up to three
 * preset tiles. Plans with two or three basic-training tiles write the `basic` and `medium` counts
 * into the state at once, while the selected count and preset change only later, through the
 * plan's `after`. The intensive plan touches no state.
 */
#include "widget/bottom_sheet/train_word_count_plans.h"

#include <algorithm>

#include "widget/bottom_sheet/train_setup_state.h"

namespace train_word_count_plans_detail {

using SetupPlan = TrainWordCountArea::Plan;

SetupPlan threeStandardTiles(TrainSetupState& state) {
    state.trainWordCountType[TrainIntensity::basic] = 100;
    state.trainWordCountType[TrainIntensity::medium] = 200;
    SetupPlan plan;
    plan.tiles = {{TrainIntensity::basic, true, false},
                  {TrainIntensity::medium, false, false},
                  {TrainIntensity::custom, false, true}};
    return plan;
}

SetupPlan twoTiles(TrainSetupState& state, int64_t count) {
    state.trainWordCountType[TrainIntensity::basic] = 100;
    // `medium` stands for the whole range: with 150 words, `basic` is 100 and `medium` 150.
    // Callers pass at most 199, so the cast loses nothing.
    state.trainWordCountType[TrainIntensity::medium] = static_cast<int>(count);
    SetupPlan plan;
    plan.tiles = {{TrainIntensity::basic, true, false}, {TrainIntensity::medium, false, false}};
    return plan;
}

SetupPlan fixedAt(int count) {
    SetupPlan plan;
    plan.fixedCount = count;
    plan.after = SetupPlan::After::fixCount;
    plan.noWords = count == 0;
    return plan;
}

SetupPlan leavingAll(SetupPlan plan) {
    plan.after = SetupPlan::After::leaveAll;
    return plan;
}

}  // namespace train_word_count_plans_detail

using namespace train_word_count_plans_detail;

// Counts up to 20 come back unchanged. Above that, 21 gives 40 / 20 * 20 = 40, and 40 gives 59 /
// 20 * 20 = 40, as the integer division drops the remainder.
int singleTrainRoundedCount(int64_t count) {
    if (count <= 20) {
        return static_cast<int>(count);
    }
    return static_cast<int>((count + 19) / 20 * 20);
}

SetupPlan dialogBasicWordCountPlan(TrainSetupState& state, int64_t count) {
    // No word for the range is said as such; the standard presets would start an empty run.
    if (count >= 0 && count <= 99) {
        return fixedAt(static_cast<int>(count));
    }
    if (count >= 100 && count <= 199) {
        return leavingAll(twoTiles(state, count));
    }
    return leavingAll(threeStandardTiles(state));
}

SetupPlan dialogSingleWordCountPlan(TrainSetupState& state, int64_t count) {
    // -1 must be caught before the next test, which would otherwise fix the count at -1. These
    // tile plans leave `after` at `nothing`, so a selected `all` is kept.
    if (count == -1 || count >= 200) {
        return threeStandardTiles(state);
    }
    if (count <= 100) {
        return fixedAt(singleTrainRoundedCount(count));
    }
    return twoTiles(state, count);
}

SetupPlan sheetBasicWordCountPlan(TrainSetupState& state, int64_t count, bool isSingle, bool isEr) {
    if (isEr) {
        SetupPlan plan = fixedAt(100);
        // `fixedAt(100)` has cleared the flag, so it is set again from the real count.
        plan.noWords = count == 0;
        return plan;
    }
    if (count == -1 || count >= 200) {
        return leavingAll(threeStandardTiles(state));
    }
    // With 45 words a single run is fixed at 60, any other at 45. At exactly 100 a single run is
    // fixed, while others get two tiles.
    if (isSingle && count <= 100) {
        return fixedAt(singleTrainRoundedCount(count));
    }
    if (count >= 100) {
        return leavingAll(twoTiles(state, count));
    }
    // Negative counts other than -1 become 0 and so raise the notice.
    return fixedAt(static_cast<int>(std::max<int64_t>(count, 0)));
}

SetupPlan intensiveWordCountPlan(int64_t wordTotal) {
    SetupPlan plan;
    plan.wordTotal = wordTotal;
    // 14 words give the single `all` tile, 15 give two tiles and 30 give three.
    if (wordTotal < 15) {
        plan.tiles = {{TrainIntensity::all, false, false}};
        plan.noWords = wordTotal <= 0;
    } else if (wordTotal < 30) {
        plan.tiles = {{TrainIntensity::basic, true, false}, {TrainIntensity::medium, false, false}};
    } else {
        plan.tiles = {{TrainIntensity::basic, true, false},
                      {TrainIntensity::medium, false, false},
                      {TrainIntensity::custom, false, true}};
    }
    return plan;
}
