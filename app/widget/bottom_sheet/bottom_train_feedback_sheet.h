#pragma once

#include <array>
#include <functional>

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include "lib_base/widgets/decorated_box.h"

class QPlainTextEdit;
class TaskSet;

// The training error-report sheet: the learner picks one or more feedback types, may describe
// the fault and posts it ("nuvoApp/zelTrain/reportWord.do"). Its header names the word
// reported ("报错反馈：" and the word, or "报错反馈" without one) beside the close icon.
class TrainFeedbackWidget : public DecoratedBox {
    Q_OBJECT
public:
    // The feedback types in display and report order.
    static const std::array<QString, 6>& feedbackTypes();

    // `tasks` owns the submission.
    explicit TrainFeedbackWidget(TaskSet& tasks, QString feedWord = {}, QWidget* parent = nullptr);

    const QString& feedWord() const { return feedWord_; }
    QWidget* typeTile(int index) const { return tiles_[index].tap; }
    bool isTypeSelected(int index) const { return tiles_[index].selected; }
    QPlainTextEdit* description() const { return description_; }
    QWidget* submitButton() const { return submit_; }
    bool isSubmitting() const { return submitting_; }
    // The selected types in list order, joined with ",".
    QString selectedTypes() const;
    // "提交反馈": nothing without a type or while a report is on its way; a reply with code 200
    // thanks the learner and closes the sheet, any other keeps it open with its choices; a
    // failure while reporting closes it.
    QCoro::Task<> submitReport();

private:
    struct Tile {
        DecoratedBox* box = nullptr;
        QWidget* tick = nullptr;
        QWidget* tap = nullptr;
        bool selected = false;
    };

    QWidget* buildFeedbackTypeGrid();
    QWidget* buildTypeItem(int index);
    void restyle(int index);

    TaskSet& tasks_;
    QString feedWord_;
    std::array<Tile, 6> tiles_{};
    QPlainTextEdit* description_ = nullptr;
    QWidget* submit_ = nullptr;
    bool submitting_ = false;
};

// Shows the sheet at the bottom centre under the tag "train_feedback_bottom_sheet"; a click
// outside does not close it. `onDismiss` runs however it closes.
void showTrainFeedbackBottomSheet(TaskSet& tasks, const QString& feedWord = {},
                                  std::function<void()> onDismiss = {});
// Closes only the sheet tagged "train_feedback_bottom_sheet".
void dismissTrainFeedbackBottomSheet();
