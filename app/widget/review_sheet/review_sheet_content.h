#pragma once

#include <vector>

#include <QColor>
#include <QCoroTask>
#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>

#include "framework/rx.h"
#include "lib_base/sheet/sheet_frame.h"

class QPlainTextEdit;
class TaskSet;
class TextView;

namespace review_sheet {

// One satisfaction level: its icon pair, label and the texts of its chips.
struct ReviewLevel {
    QString icon;
    QString selectedIcon;
    QString label;
    QStringList labelList;
    bool isSelected = false;
};

// The five satisfaction levels from "差" to "强烈推荐" with their remarks, none chosen; a
// level's icons are named by its number, position + 1.
std::vector<ReviewLevel> satisfactionLevels();

inline constexpr int kCommentLimit = 100;

// What sets one review sheet's view apart from the other's.
struct ReviewSheetLook {
    QString title;
    QColor chipBorder;                // of a chip not chosen
    qreal chosenChipBorderWidth = 0;  // the chosen chip's accent border, none at 0
    bool dimsSubmitWithoutLevel = false;
    bool centresChips = false;  // each line of chips centred, else from the left
};

// The view of a review sheet: the title and close control, the levels, the chosen level's chips,
// the comment box with its counter and hint, and "提交". The sheet keeps its choices and says
// what a tap changes and what submitting sends.
class ReviewSheetContent : public QWidget {
    Q_OBJECT

public:
    QWidget* closeControl() const { return closeControl_; }
    QWidget* levelControl(int index) const { return levelControls_.value(index); }
    QList<QWidget*> chipControls() const { return chipControls_; }
    QPlainTextEdit* commentField() const { return comment_; }
    QWidget* hintRow() const { return hintRow_; }
    QWidget* submitButton() const { return submit_; }

    virtual QCoro::Task<void> submit() = 0;

protected:
    // `tasks` owns the submissions.
    ReviewSheetContent(TaskSet& tasks, ReviewSheetLook look, QWidget* parent = nullptr);

    void showLevels(const std::vector<ReviewLevel>& levels);
    void showChips(const QStringList& chips, int chosen);

    virtual void levelTapped(int index) = 0;
    virtual void chipTapped(int index) = 0;
    virtual void hintShownChanged(bool shown) = 0;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void updateHint();
    void limitComment();
    void setHintShown(bool shown);

    TaskSet& tasks_;
    ReviewSheetLook look_;
    QWidget* closeControl_ = nullptr;
    QWidget* levelRow_ = nullptr;
    QList<QWidget*> levelControls_;
    QWidget* chipArea_ = nullptr;
    QList<QWidget*> chipControls_;
    QWidget* hintRow_ = nullptr;
    QPlainTextEdit* comment_ = nullptr;
    // The comment as last accepted, at most kCommentLimit long.
    QString acceptedComment_;
    TextView* counter_ = nullptr;
    QWidget* submit_ = nullptr;
    // With the dimmed look: true while no level is chosen.
    Rx<bool> submitDisabled_{true};
};

// The sheet around a review content: from the bottom, its top corners rounded, as high as the
// content at the navigator's width.
class ReviewSheetFrame : public SheetFrame {
    Q_OBJECT

public:
    ReviewSheetFrame(ReviewSheetContent* content, bool enableDrag, qreal cornerRadius,
                     QWidget* parent = nullptr);

    ReviewSheetContent* reviewContent() const { return content_; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ReviewSheetContent* content_;
    qreal cornerRadius_;
};

}  // namespace review_sheet
