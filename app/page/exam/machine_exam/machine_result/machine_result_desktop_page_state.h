#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <QPointer>
#include <QStackedWidget>
#include <QString>

#include "base/desktop_base_page_state_fit.h"
#include "entity/ai_paper.h"
#include "entity/task_detail_entity.h"
#include "lib_audio_record/media_scheduler.h"
#include "lib_base/custom_scroll/kx_scroll_view.h"
#include "page/exam/machine_exam/machine_result/machine_result_analy_page.h"
#include "page/exam/machine_exam/machine_result/machine_result_score_chart.h"
#include "page/exam/machine_exam/machine_result/pronunciation_analysis.h"
#include "page/exam/machine_exam/machine_result/sticky_tab_bar_delegate.h"
#include "widget/desktop/desktop_load_state_view.h"

class MachineResultDesktopShell;
struct MockExamServices;
class QVBoxLayout;
struct MachineResultModel;

// The desktop result page of one finished mock exam: the load view until the analysis is in,
// then the grade banner under a scroll view whose pinned tab bar switches between the test
// analysis (score chart, pronunciation analysis) and the error analysis.
class MachineResultDesktopPageState : public DeskTopBasePageStateFit {
    Q_OBJECT
public:
    struct Args {
        AiPaper aiPaper;
        std::optional<bool> isFromTest;
        std::optional<int64_t> taskId;
    };
    MachineResultDesktopPageState(Args args, std::shared_ptr<MachineResultDesktopShell> shell,
                                  const MockExamServices& services,
                                  MediaEnvironment environment = MediaEnvironment::system(),
                                  QWidget* parent = nullptr);
    ~MachineResultDesktopPageState() override;

    const Args& args() const { return args_; }
    // Starts the analysis of the page's paper, with the learner's exam before it.
    QCoro::Task<void> loadResultData();
    // Tells the learner how far the teacher task has come after this exam.
    QCoro::Task<void> taskCompletionReminder(int64_t taskId, double score);
    // Asks for the teacher's comment on the record; one that comes back shows the comment
    // button.
    QCoro::Task<void> checkCommentButton(QString recordId);

    // The two lines of the chart, this test first.
    std::vector<LineChartBarData> lineBarsData1() const;
    LineChartBarData lineChartBarData2_1() const;
    LineChartBarData lineChartBarData2_2() const;
    // Whether the remote parameters switch the completeness score on.
    static bool completenessOpen();
    // The completeness tip's text: the remote one, written as text, or the built-in one.
    static QString completenessToast();
    // The grade badge picture of a grade text.
    static QString gradeBadge(const QString& grade);

    // The views of the current build, for tests.
    DesktopLoadStateView* loadView() const { return loadView_; }
    QWidget* banner() const { return banner_; }
    // "已保存，待上传" in the banner while the exam waits for its upload; none otherwise.
    QWidget* waitingNotice() const { return waitingNotice_; }
    QString gradeText() const { return gradeText_; }
    QString scoreText() const { return scoreText_; }
    StickyTabBarDelegate* tabBar() const { return tabBar_; }
    QWidget* tabLabel(int index) const;
    QStackedWidget* tabs() const { return tabs_; }
    KXScrollView* scrollView() const { return scrollView_; }
    MachineResultScoreChart* scoreChartView() const { return scoreChart_; }
    QWidget* completenessIcon() const { return completenessIcon_; }
    PronunciationAnalysis* pronunciationAnalysis() const { return pronunciationAnalysis_; }
    MachineResultAnalyPage* analyPage() const { return analyPage_; }
    bool showsCommentButton() const { return showCommentButton_; }
    const std::optional<TaskDetailComment>& comment() const { return comment_; }
    // The gaps at the ends of the two tabs that keep the comment button off their last lines.
    QList<QWidget*> commentGaps() const;
    // Opens the comment popup over the comment button.
    void showCommentPopup();
    // Runs the back bar's action.
    void back() { goBack(); }

protected:
    QWidget* buildUI() override;
    bool isScrollable() const override { return false; }
    std::function<void()> onBack() const override;
    QWidget* buildFloatButton() override;
    void initStateAsync() override;

private:
    void onResultChanged(const MachineResultModel& previous, const MachineResultModel& next);
    void rebuild();
    QWidget* buildLoaded();
    QWidget* buildHeader();
    StickyTabBarDelegate* buildSection();
    QWidget* buildItem();
    QWidget* scoreChartWithInfo();
    QWidget* scoreChart();
    void showCompletenessInfo();
    void selectTab(int index);
    void showTab(int index);
    void setCommentGaps();
    QCoro::Task<void> afterFirstFrame();
    static QCoro::Task<void> remindResultTask(std::shared_ptr<MachineResultDesktopShell> shell,
                                              int64_t taskId, double score);
    void showCommentButton();

    Args args_;
    std::shared_ptr<MachineResultDesktopShell> shell_;
    const MockExamServices& services_;
    MediaEnvironment environment_;
    QVBoxLayout* root_ = nullptr;
    QWidget* content_ = nullptr;
    QPointer<DesktopLoadStateView> loadView_;
    QPointer<QWidget> banner_;
    QPointer<QWidget> waitingNotice_;
    QString gradeText_;
    QString scoreText_;
    QPointer<StickyTabBarDelegate> tabBar_;
    QList<QPointer<QWidget>> tabLabels_;
    QPointer<QStackedWidget> tabs_;
    QPointer<KXScrollView> scrollView_;
    QPointer<MachineResultScoreChart> scoreChart_;
    QPointer<QWidget> completenessIcon_;
    QPointer<PronunciationAnalysis> pronunciationAnalysis_;
    QPointer<MachineResultAnalyPage> analyPage_;
    QList<QPointer<QWidget>> commentGaps_;
    QPointer<QWidget> floatButtonTarget_;
    bool showCommentButton_ = false;
    std::optional<TaskDetailComment> comment_;
    int64_t listener_ = 0;
};
