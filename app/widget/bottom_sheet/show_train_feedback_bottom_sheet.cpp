/*
 * Passes requests for the error-report sheet to the opener held in the application context, which
 * setShowTrainFeedbackBottomSheet must have filled beforehand.
 */
#include "widget/bottom_sheet/show_train_feedback_bottom_sheet.h"

#include <utility>

#include "framework/app_context.h"
#include "utils/clog.h"

namespace {

struct TrainFeedbackBottomSheetSlot {
    TrainFeedbackBottomSheetOpener opener;
};

TrainFeedbackBottomSheetSlot& trainFeedbackBottomSheetSlot() {
    return appContext().state<TrainFeedbackBottomSheetSlot>();
}

}  // namespace

void setShowTrainFeedbackBottomSheet(TrainFeedbackBottomSheetOpener opener) {
    trainFeedbackBottomSheetSlot().opener = std::move(opener);
}

void showTrainFeedbackBottomSheet(const QString& feedWord, std::function<void()> onDismiss) {
    const TrainFeedbackBottomSheetOpener& opener = trainFeedbackBottomSheetSlot().opener;
    // Calling an empty std::function would throw. On this path onDismiss is not called either, so
    // callers cannot wait for it.
    if (!opener) {
        clog(QStringLiteral("no training error-report sheet is registered"));
        return;
    }
    opener(feedWord, std::move(onDismiss));
}
