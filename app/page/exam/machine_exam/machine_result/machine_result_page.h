#pragma once

#include <chrono>
#include <cstdint>

#include <QCoroTask>
#include <QPointer>
#include <QPropertyAnimation>
#include <QString>

#include "base/base_page_state_fit.h"
#include "entity/ai_paper.h"
#include "lib_audio_record/media_scheduler.h"
#include "lib_base/custom_scroll/kx_scroll_view.h"
#include "page/exam/machine_exam/machine_result/pronunciation_analysis.h"
#include "page/exam/machine_exam/machine_result/widget/machine_result_bottom_bar.h"
#include "widget/desktop/desktop_load_state_view.h"
#include "widget/loading_view/loading_view.h"
#include "widget/machine_result_problem_summary.h"

class QVBoxLayout;
class StickyTabBarDelegate;
struct MockExamServices;
struct MachineResultModel;

// How long the page's own motions take; tests set them to zero.
struct MachineResultPageTiming {
    std::chrono::milliseconds scroll{300};
    std::chrono::milliseconds rebuildAfterLoad{1000};
};

// The mobile result page of one finished mock exam: the grade and estimated score on teal, two
// tabs over one scroll view (the test analysis with its sections, the error analysis of the
// four parts), a button back to the top and the follow-ups at the bottom. It loads the exam
// through the result provider, shows an error with a retry when that fails, and clears the
// provider when it goes.
class MachineResultPage : public BasePageStateFit {
    Q_OBJECT
public:
    // `environment` plays the recordings of the error analysis and the teacher's readings.
    MachineResultPage(AiPaper aiPaper, const MockExamServices& services,
                      MediaEnvironment environment = MediaEnvironment::system(),
                      MachineResultPageTiming timing = {}, QWidget* parent = nullptr);
    ~MachineResultPage() override;

    const AiPaper& aiPaper() const { return aiPaper_; }
    bool isEvaluated() const { return _isEvaluated; }
    int pronunciationTabIndex() const { return _pronunciationTabIndex; }

    // Shows the initials, finals or tones of the pronunciation analysis and scrolls to them.
    void _switchPronunciationTab(int index);
    void _scrollToPronunciationSection();
    void _scrollToTop();
    // Asks whether the learner rated this exam already; hides the rating entry when so.
    QCoro::Task<void> _checkEvaluateState();
    // Opens the rating sheet; a rating hides the entry.
    QCoro::Task<void> openReviewSheet();

    // The views of the current build, for tests.
    LoadingView* loadingView() const { return loading_; }
    DesktopLoadStateView* errorView() const { return error_; }
    QString gradeText() const { return gradeText_; }
    QString scoreText() const { return scoreText_; }
    QWidget* header() const { return header_; }
    QWidget* badge() const { return badge_; }
    QWidget* tabLabel(int index) const;
    KXScrollView* scrollView() const { return scrollView_; }
    QWidget* topButton() const { return topButton_; }
    QWidget* reviewEntry() const { return review_; }
    MachineResultProblemSummary* problemSummary() const { return summary_; }
    PronunciationAnalysisHeader* pronunciationHeader() const { return pronunciationHeader_; }
    PronunciationAnalysis* pronunciationAnalysis() const { return pronunciation_; }
    QWidget* errorAnalysis() const { return errorAnalysis_; }
    MachineResultBottomBar* bottomBar() const { return bottomBar_; }
    // Where the running or last scroll animation goes.
    int scrollTarget() const { return scrollTarget_; }

protected:
    QWidget* buildUI() override;
    void initStateAsync() override;
    QColor appBarColor() const override { return Qt::transparent; }
    QColor backgroundColor() const override { return QColor::fromRgba(0xFF00BCD4); }
    QString backgroundImage() const override;
    bool isShowBackgroundImage() const override { return true; }
    BoxFit backgroundImageFit() const override { return BoxFit::contain; }
    qreal backgroundImageTopPadding() const override;

private:
    QCoro::Task<void> open();
    QCoro::Task<void> load();
    void rebuild();
    QWidget* buildLoaded(const MachineResultModel& model);
    QWidget* _buildHeader();
    StickyTabBarDelegate* _buildSection(const MachineResultModel& model);
    // The blocks of the selected tab into `column`; the pinned header of the test analysis.
    StickyTabBarDelegate* _buildItemSlivers(const MachineResultModel& model, QVBoxLayout* column);
    QWidget* _buildReviewWidget();
    void selectTab(int index);
    void animateScrollTo(int offset);
    bool isPad() const;

    AiPaper aiPaper_;
    const MockExamServices& services_;
    MediaEnvironment environment_;
    MachineResultPageTiming timing_;
    bool _isEvaluated = false;
    int _pronunciationTabIndex = 0;
    int64_t listener_ = 0;

    QVBoxLayout* root_ = nullptr;
    QWidget* content_ = nullptr;
    QPointer<LoadingView> loading_;
    QPointer<DesktopLoadStateView> error_;
    QString gradeText_;
    QString scoreText_;
    QPointer<QWidget> header_;
    QPointer<QWidget> badge_;
    QList<QPointer<QWidget>> tabLabels_;
    QPointer<KXScrollView> scrollView_;
    QPointer<QWidget> topButton_;
    QPointer<QWidget> review_;
    QPointer<MachineResultProblemSummary> summary_;
    QPointer<PronunciationAnalysisHeader> pronunciationHeader_;
    QPointer<PronunciationAnalysis> pronunciation_;
    QPointer<QWidget> errorAnalysis_;
    QPointer<MachineResultBottomBar> bottomBar_;
    QPointer<QPropertyAnimation> scrolling_;
    int scrollTarget_ = 0;
};
