#pragma once

#include <functional>

#include <QString>

#include "lib_base/widgets/decorated_box.h"

// The training error-report sheet: its header names the word reported ("报错反馈：" and the
// word, or "报错反馈" without one) beside the close icon.
class TrainFeedbackWidget : public DecoratedBox {
    Q_OBJECT
public:
    explicit TrainFeedbackWidget(QString feedWord = {}, QWidget* parent = nullptr);

    const QString& feedWord() const { return feedWord_; }

private:
    QString feedWord_;
};

// Shows the sheet at the bottom centre under the tag "train_feedback_bottom_sheet"; a click
// outside does not close it. `onDismiss` runs however it closes.
void showTrainFeedbackBottomSheet(const QString& feedWord = {},
                                  std::function<void()> onDismiss = {});
// Closes only the sheet tagged "train_feedback_bottom_sheet".
void dismissTrainFeedbackBottomSheet();
