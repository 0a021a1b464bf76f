/*
 * Creates each panel's state on its first request and returns the same object afterwards, so
 * choices last as long as this object.
 */
#include "widget/controls_state.h"

TrainSettingDialogState& ControlsState::trainSettingDialog() {
    if (!trainSettingDialog_) {
        trainSettingDialog_ = std::make_unique<TrainSettingDialogState>(preferences_);
    }
    return *trainSettingDialog_;
}

TrainBottomSheetState& ControlsState::trainBottomSheet() {
    if (!trainBottomSheet_) {
        trainBottomSheet_ = std::make_unique<TrainBottomSheetState>(preferences_);
    }
    return *trainBottomSheet_;
}
