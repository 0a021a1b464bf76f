#pragma once

#include <vector>

#include <QCoroTask>
#include <QFuture>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include "lib_base/sheet/sheet_frame.h"

class MachineResultProvider;
class QPlainTextEdit;
class QVBoxLayout;
class TextView;

namespace exam_review {

// One satisfaction level of the rating: its icon pair, label and ready-made remarks.
struct ReviewLevel {
    QString icon;
    QString selectedIcon;
    QString label;
    QStringList labelList;
    bool isSelected = false;
};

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

inline constexpr int kReviewCommentLimit = 100;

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

// The content of the exam rating sheet: the title and close control, the five levels, the
// chosen level's remarks, the comment box and the submit button.
class CustomBottomSheetContent : public QWidget {
    Q_OBJECT

public:
    explicit CustomBottomSheetContent(QString scoreId, QWidget* parent = nullptr);

    const CustomTextFieldState& state() const { return state_; }
    QWidget* closeControl() const { return closeControl_; }
    QWidget* levelControl(int index) const { return levelControls_.value(index); }
    QList<QWidget*> remarkControls() const { return remarkControls_; }
    QPlainTextEdit* commentField() const { return comment_; }
    QWidget* hintRow() const { return hintRow_; }
    QWidget* submitButton() const { return submit_; }

    // Sends the rating when a level is chosen and the ids are there; closes the sheet with
    // true when the service took it.
    QCoro::Task<void> submit();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rebuild();
    void rebuildLevels();
    void rebuildRemarks();
    void updateHint();
    void limitComment();

    QString scoreId_;
    MachineResultProvider& provider_;
    CustomTextFieldState state_;
    QWidget* closeControl_ = nullptr;
    QWidget* levelRow_ = nullptr;
    QList<QWidget*> levelControls_;
    QWidget* remarkArea_ = nullptr;
    QList<QWidget*> remarkControls_;
    QWidget* hintRow_ = nullptr;
    QPlainTextEdit* comment_ = nullptr;
    TextView* counter_ = nullptr;
    QWidget* submit_ = nullptr;
    bool submitting_ = false;
};

}  // namespace exam_review

// The sheet of the exam rating, from the bottom, rounded at the top.
class ExamReviewSheet : public SheetFrame {
    Q_OBJECT

public:
    explicit ExamReviewSheet(QString scoreId, QWidget* parent = nullptr);

    exam_review::CustomBottomSheetContent* content() const { return content_; }

    // Opens the sheet on the navigator holding `context`; completes with true after a
    // successful rating and with a null value when it was closed otherwise (at once when no
    // navigator holds `context`).
    static QFuture<QVariant> show(QWidget* context, QString scoreId);

    // As high as its content at the navigator's width; the navigator limits it.
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    exam_review::CustomBottomSheetContent* content_;
};
