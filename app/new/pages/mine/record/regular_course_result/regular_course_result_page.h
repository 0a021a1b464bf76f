#pragma once

#include <memory>

#include <QPointer>

#include "new/base/base_page.h"

class DesktopLoadStateView;
class EqualWidthWrap;
class QVBoxLayout;
class RegularCourseResultLogic;
class ScoreCellsCard;
class ScoreReportHead;
class ScoreReportRing;
class TextView;
struct RegularCourseResultState;

// The screen of "/mine/RegularCourseResult": one stored base-course result, its grade and
// total in a ring, the part scores, the read text coloured by its marks, the review, "再测一次"
// and "找老师纠正发音". The route's arguments are a map with the text "id".
class RegularCourseResultPage : public BasePage {
    Q_OBJECT
public:
    explicit RegularCourseResultPage(QWidget* parent = nullptr);
    ~RegularCourseResultPage() override;

    RegularCourseResultLogic& logic() const { return *logic_; }
    RegularCourseResultState& state() const;

    // The views as built now; none while their section is absent.
    QWidget* feedbackAction() const { return feedbackAction_; }
    QWidget* spinner() const { return spinner_; }
    DesktopLoadStateView* errorView() const { return errorView_; }
    TextView* pillText() const;
    TextView* gradeText() const;
    ScoreReportRing* ring() const;
    ScoreCellsCard* scoreCard() const { return scoreCard_; }
    EqualWidthWrap* scoreGrid() const;
    QWidget* foldButton() const;
    TextView* foldLabel() const;
    QWidget* wordCard() const { return wordCard_; }
    QWidget* retestButton() const { return retestButton_; }
    QWidget* consultButton() const { return consultButton_; }

protected:
    QWidget* onScaffoldBgWidget() override;
    QString onBackImage() override { return QStringLiteral("rkl/actionbar_ic_close_blackbase"); }
    bool onShowBack() override { return true; }
    // The close mark is the page's only back control.
    QWidget* onAppBar() override { return MixinBasePage::onAppBar(); }
    QList<QWidget*> onActions() override;
    QWidget* onBuild() override;
    void showEvent(QShowEvent* event) override;

private:
    void rebuild(const QString& id);
    void rebuildAll();
    void rebuildScoreCard();
    void rebuildWordCard();
    void updateFeedbackAction();
    QWidget* buildLoaded();
    QWidget* buildHead();
    QWidget* buildScoreCard();
    QWidget* buildWordCard();
    QWidget* buildBottomBar();

    std::shared_ptr<RegularCourseResultLogic> logic_;
    QVBoxLayout* body_ = nullptr;
    QPointer<QWidget> content_;
    QVBoxLayout* scoreSlot_ = nullptr;
    QVBoxLayout* wordSlot_ = nullptr;
    QWidget* feedbackAction_ = nullptr;
    QWidget* spinner_ = nullptr;
    DesktopLoadStateView* errorView_ = nullptr;
    ScoreReportHead* head_ = nullptr;
    ScoreCellsCard* scoreCard_ = nullptr;
    QWidget* wordCard_ = nullptr;
    QWidget* retestButton_ = nullptr;
    QWidget* consultButton_ = nullptr;
};
