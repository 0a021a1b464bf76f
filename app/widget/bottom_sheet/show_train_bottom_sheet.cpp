/*
 * Forwards requests for the training set-up sheet to an opener held in the application context.
 * setShowTrainBottomSheet has to install one first; until then a request is logged and dropped.
 */
#include "widget/bottom_sheet/show_train_bottom_sheet.h"

#include <utility>

#include "framework/app_context.h"
#include "utils/clog.h"

namespace {

struct TrainBottomSheetSlot {
    TrainBottomSheetOpener opener;
};

TrainBottomSheetSlot& trainBottomSheetSlot() {
    return appContext().state<TrainBottomSheetSlot>();
}

}  // namespace

// Replaces the current opener; an empty one turns showing off.
void setShowTrainBottomSheet(TrainBottomSheetOpener opener) {
    trainBottomSheetSlot().opener = std::move(opener);
}

void showTrainBottomSheet(TrainType type, TrainBottomSheetOptions options) {
    const TrainBottomSheetOpener& opener = trainBottomSheetSlot().opener;
    if (!opener) {
        clog(QStringLiteral("no training set-up sheet is registered for ") + toString(type));
        return;
    }
    opener(type, options);
}
