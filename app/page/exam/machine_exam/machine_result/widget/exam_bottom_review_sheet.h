#pragma once

#include <vector>

#include <QCoroTask>
#include <QFuture>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "widget/review_sheet/review_sheet_content.h"

class MachineResultProvider;
class TaskSet;

namespace exam_review {

using ReviewLevel = review_sheet::ReviewLevel;

// The five levels, level number = position + 1.
std::vector<ReviewLevel> reviewLevels();

// What the sheet does with the service's answer to a rating.
struct ReviewReply {
    QString toast;
    bool closes = false;
};
// The answer text by its "code": 200 closes with "评价成功"; 501, 502 and 503 name the fault;
// any other code shows the answer's "msg" (or "评价失败"); a text that is no JSON object fails.
ReviewReply reviewReplyOf(const QString& answer);

inline constexpr int kReviewCommentLimit = review_sheet::kCommentLimit;

// The state of the open sheet: the levels, the choices and the comment's hint.
struct CustomTextFieldState {
    std::vector<ReviewLevel> levels = reviewLevels();
    int selectedLevelIndex = 0;    // valid once a level is selected
    int selectedRemarkIndex = -1;  // -1 for none
    QStringList labelList;         // remarks of the selected level
    bool hintShown = true;

    bool levelSelected() const;
    void selectLevel(int index);
    void selectRemark(int index);
};

// The content of the exam rating sheet; a new level clears the chosen remark.
class CustomBottomSheetContent : public review_sheet::ReviewSheetContent {
    Q_OBJECT

public:
    CustomBottomSheetContent(QString scoreId, TaskSet& tasks, QWidget* parent = nullptr);

    const CustomTextFieldState& state() const { return state_; }
    QList<QWidget*> remarkControls() const { return chipControls(); }

    // Sends the rating when a level is chosen and the ids are there; closes the sheet with
    // true when the service took it.
    QCoro::Task<void> submit() override;

protected:
    void levelTapped(int index) override;
    void chipTapped(int index) override;
    void hintShownChanged(bool shown) override { state_.hintShown = shown; }

private:
    void showChoices();

    QString scoreId_;
    MachineResultProvider& provider_;
    CustomTextFieldState state_;
    bool submitting_ = false;
};

}  // namespace exam_review

// The sheet of the exam rating, from the bottom, rounded at the top.
class ExamReviewSheet : public review_sheet::ReviewSheetFrame {
    Q_OBJECT

public:
    ExamReviewSheet(QString scoreId, TaskSet& tasks, QWidget* parent = nullptr);

    exam_review::CustomBottomSheetContent* content() const {
        return static_cast<exam_review::CustomBottomSheetContent*>(reviewContent());
    }

    // Opens the sheet on the navigator holding `context`; completes with true after a
    // successful rating and with a null value when it was closed otherwise (at once when no
    // navigator holds `context`).
    static QFuture<QVariant> show(QWidget* context, QString scoreId, TaskSet& tasks);
};
