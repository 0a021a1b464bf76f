#pragma once

#include <optional>
#include <vector>

#include <QCoroTask>
#include <QFuture>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "widget/review_sheet/review_sheet_content.h"

class SpUtil;

namespace article_video_review {

using ReviewLevel = review_sheet::ReviewLevel;

// The five levels; a level's position is the "satisfactionLevel" sent. The tags are sent as
// they stand, Kangxi radicals included.
std::vector<ReviewLevel> reviewLevels();

inline constexpr int kCommentLimit = review_sheet::kCommentLimit;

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

// The content of the course review sheet; a new level keeps the chosen tag's place.
class CustomBottomSheetContent : public review_sheet::ReviewSheetContent {
    Q_OBJECT
public:
    // An accepted review is remembered in `preferences`.
    CustomBottomSheetContent(QString courseId, SpUtil& preferences, QWidget* parent = nullptr);

    const QString& courseId() const { return courseId_; }
    const CustomTextFieldState& state() const { return state_; }
    QList<QWidget*> tagControls() const { return chipControls(); }

    // Without a tag only the toast "请选择标签"; otherwise posts the review and, once the
    // service answered, closes the sheet with true. Without an answer the sheet stays open.
    QCoro::Task<void> submit() override;

protected:
    void levelTapped(int index) override;
    void chipTapped(int index) override;
    void hintShownChanged(bool shown) override { state_.hintShown = shown; }

private:
    void showChoices();

    QString courseId_;
    SpUtil& preferences_;
    CustomTextFieldState state_;
};

}  // namespace article_video_review

// The course review as a sheet from the bottom, its top corners rounded.
class ArticleVideoBottomReviewSheet : public review_sheet::ReviewSheetFrame {
    Q_OBJECT
public:
    ArticleVideoBottomReviewSheet(QString courseId, SpUtil& preferences, QWidget* parent = nullptr);

    article_video_review::CustomBottomSheetContent* content() const {
        return static_cast<article_video_review::CustomBottomSheetContent*>(reviewContent());
    }

    // Opens the sheet on the navigator holding `context`; completes with true after a submitted
    // review and with a null value when it closed otherwise (at once when no navigator holds
    // `context`). With `isBack` the page below is left too once the sheet has closed.
    static QFuture<QVariant> show(QWidget* context, SpUtil& preferences, QString courseId,
                                  bool isBack = true);
    // Leaves the video page, first offering the review of `courseId` while the remote switch
    // `evaluateSwitch` is "on" and no review has been sent; the sheet then leaves when it closes.
    static void leaveOfferingReview(QWidget* context, SpUtil& preferences,
                                    const QString& evaluateSwitch, const QString& courseId);
};
