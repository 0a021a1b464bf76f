#pragma once

#include <utility>

#include "framework/app_context.h"
#include "lib_base/controls_services.h"
#include "widget/bottom_sheet/show_train_bottom_sheet.h"

// Puts an opener of the training set-up sheet in the place of the context's controls' one
// while it lives, and gives the real one back after.
class ScopedTrainSheetOpener {
public:
    explicit ScopedTrainSheetOpener(TrainBottomSheetOpener opener)
        : sheet_(appContext().controls().trainBottomSheet),
          real_(std::exchange(sheet_, std::move(opener))) {}
    ~ScopedTrainSheetOpener() { sheet_ = std::move(real_); }
    ScopedTrainSheetOpener(const ScopedTrainSheetOpener&) = delete;
    ScopedTrainSheetOpener& operator=(const ScopedTrainSheetOpener&) = delete;

private:
    TrainBottomSheetOpener& sheet_;
    TrainBottomSheetOpener real_;
};
