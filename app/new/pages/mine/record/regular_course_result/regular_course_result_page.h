#pragma once

#include <memory>

#include <QPointer>

#include "new/component/score_report/score_report_page.h"

class DesktopLoadStateView;
class QVBoxLayout;
class RegularCourseResultLogic;
struct RegularCourseResultState;
class SpUtil;
struct ShellServices;

// The screen of "/mine/RegularCourseResult": one stored base-course result, its grade and
// total in a ring, the part scores, the read text coloured by its marks, the review, "再测一次"
// and "找老师纠正发音". The route's arguments are a map with the text "id".
class RegularCourseResultPage : public ScoreReportPage {
    Q_OBJECT
public:
    explicit RegularCourseResultPage(const ShellServices& services, QWidget* parent = nullptr);
    ~RegularCourseResultPage() override;

    RegularCourseResultLogic& logic() const { return *logic_; }
    RegularCourseResultState& state() const;

    // The views as built now beyond the report's own; none while their section is absent.
    QWidget* spinner() const { return spinner_; }
    DesktopLoadStateView* errorView() const { return errorView_; }
    QWidget* retestButton() const { return retestButton_; }
    QWidget* consultButton() const { return consultButton_; }

protected:
    QWidget* onScaffoldBgWidget() override;
    QString onBackImage() override { return QStringLiteral("rkl/actionbar_ic_close_blackbase"); }
    bool onShowBack() override { return true; }
    // The close mark is the page's only back control.
    QWidget* onTitleWidget() override { return nullptr; }
    QList<QWidget*> onActions() override;
    QWidget* onBuild() override;
    void showEvent(QShowEvent* event) override;

private:
    void rebuild(const QString& id);
    void rebuildAll();
    void rebuildScoreCard();
    void rebuildWordCard();
    void updateFeedbackAction() override;
    QWidget* buildLoaded();
    QWidget* buildScoreCard();
    QWidget* buildWordCard();
    QWidget* buildBottomBar();

    const SpUtil& preferences_;
    std::shared_ptr<RegularCourseResultLogic> logic_;
    QVBoxLayout* scoreSlot_ = nullptr;
    QVBoxLayout* wordSlot_ = nullptr;
    QWidget* spinner_ = nullptr;
    DesktopLoadStateView* errorView_ = nullptr;
    QWidget* retestButton_ = nullptr;
    QWidget* consultButton_ = nullptr;
};
