#pragma once

#include <memory>
#include <vector>

#include "entity/dye_word_pin.h"
#include "entity/test_word.h"
#include "widget/bottom_sheet/train_setup_state.h"

// What the shared controls keep between one opening and the next, for the life of the
// application: each training setup panel's choices, and the words whose collect a word card
// toggled since it last opened (one toggled twice is not in).
class ControlsState {
public:
    // The panels' switches are kept in `preferences`.
    explicit ControlsState(SpUtil& preferences) : preferences_(preferences) {}

    // Made at their first use, from the preferences and the remote switches as they are then.
    TrainSettingDialogState& trainSettingDialog();
    TrainBottomSheetState& trainBottomSheet();

    std::vector<std::shared_ptr<DyeWordPin>> basicCollectChanges;
    std::vector<TestWord> instensiveCollectChanges;

private:
    SpUtil& preferences_;
    std::unique_ptr<TrainSettingDialogState> trainSettingDialog_;
    std::unique_ptr<TrainBottomSheetState> trainBottomSheet_;
};
