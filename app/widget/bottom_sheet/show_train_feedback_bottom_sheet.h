#pragma once

#include <functional>

#include <QString>

// The training error-report sheet's opener, installed by the sheet; until then a call is only
// logged.
using TrainFeedbackBottomSheetOpener =
    std::function<void(const QString& feedWord, std::function<void()> onDismiss)>;

inline constexpr auto kTrainFeedbackBottomSheetTag = "train_feedback_bottom_sheet";

void setShowTrainFeedbackBottomSheet(TrainFeedbackBottomSheetOpener opener);
// Opens the error report of a training, about `feedWord` when one is given.
void showTrainFeedbackBottomSheet(const QString& feedWord = {},
                                  std::function<void()> onDismiss = {});
