#pragma once

#include <optional>
#include <vector>

#include <QCoroTask>
#include <QFuture>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include "lib_base/sheet/sheet_frame.h"

class QPlainTextEdit;
class TextView;

namespace article_video_review {

// One satisfaction level: its icon pair, label and five tags.
struct ReviewLevel {
    QString icon;
    QString selectedIcon;
    QString label;
    QStringList labelList;
    bool isSelected = false;
};

// The five levels; a level's position is the "satisfactionLevel" sent. The tags are sent as
// they stand, Kangxi radicals included.
std::vector<ReviewLevel> reviewLevels();

inline constexpr int kCommentLimit = 100;

// The choices of the open sheet.
struct CustomTextFieldState {
    std::vector<ReviewLevel> levels = reviewLevels();
    int selectedLevelIndex = 0;
    int selectedTagIndex = -1;  // -1 for none
    QStringList tagList;        // the tags on show; none before a level is tapped
    bool hintShown = true;

    // The tag keeps its place: after a change of level the tag at the same index is chosen.
    void selectLevel(int index);
    // The chosen level's tag at the chosen index; none without a tag.
    std::optional<QString> selectedTag() const;
};

// The course-evaluation post; the reply body as JSON text, none when the request failed (the
// HTTP layer has shown its toast).
QCoro::Task<std::optional<QString>> articleVideoReadingReview(QString courseId,
                                                              int satisfactionLevel,
                                                              QString evaluationContent,
                                                              QString userEvaluation);

// The content of the course review sheet: title and close icon, the levels, the chosen
// level's tags, the comment box and "提交".
class CustomBottomSheetContent : public QWidget {
    Q_OBJECT
public:
    explicit CustomBottomSheetContent(QString courseId, QWidget* parent = nullptr);

    const QString& courseId() const { return courseId_; }
    const CustomTextFieldState& state() const { return state_; }
    QWidget* closeControl() const { return closeControl_; }
    QWidget* levelControl(int index) const { return levelControls_.value(index); }
    QList<QWidget*> tagControls() const { return tagControls_; }
    QPlainTextEdit* commentField() const { return comment_; }
    QWidget* hintRow() const { return hintRow_; }
    QWidget* submitButton() const { return submit_; }

    // Without a tag only the toast "请选择标签"; otherwise posts the review and, once the
    // service answered, closes the sheet with true. Without an answer the sheet stays open.
    QCoro::Task<void> submit();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void rebuildLevels();
    void rebuildTags();
    void updateHint();
    void limitComment();

    QString courseId_;
    CustomTextFieldState state_;
    QWidget* closeControl_ = nullptr;
    QWidget* levelRow_ = nullptr;
    QList<QWidget*> levelControls_;
    QWidget* tagArea_ = nullptr;
    QList<QWidget*> tagControls_;
    QWidget* hintRow_ = nullptr;
    QPlainTextEdit* comment_ = nullptr;
    TextView* counter_ = nullptr;
    QWidget* submit_ = nullptr;
};

}  // namespace article_video_review

// The course review as a sheet from the bottom, its top corners rounded.
class ArticleVideoBottomReviewSheet : public SheetFrame {
    Q_OBJECT
public:
    explicit ArticleVideoBottomReviewSheet(QString courseId, QWidget* parent = nullptr);

    article_video_review::CustomBottomSheetContent* content() const { return content_; }

    // Opens the sheet on the navigator holding `context`; completes with true after a submitted
    // review and with a null value when it closed otherwise (at once when no navigator holds
    // `context`). With `isBack` the page below is left too once the sheet has closed.
    static QFuture<QVariant> show(QWidget* context, QString courseId, bool isBack = true);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    article_video_review::CustomBottomSheetContent* content_;
};
