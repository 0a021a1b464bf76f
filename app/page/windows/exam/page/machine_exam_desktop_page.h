#pragma once

#include <cstdint>
#include <optional>

#include <QCoroTask>
#include <QPointer>
#include <QString>

#include <QVBoxLayout>

#include "base/desktop_base_page_state_fit.h"
#include "framework/event_bus_util.h"
#include "framework/rx.h"
#include "lib_base/custom_scroll/kx_scroll_view.h"
#include "lib_base/widgets/text_view.h"
#include "new/base/page_builders/machine_exam_desktop_page_builder.h"
#include "page/windows/exam/widget/paper_view_action_bar.h"
#include "widget/desktop/desktop_load_state_view.h"
#include "widget/tips/tips_widget.h"

class MachineExamProvider;
struct MockExamServices;
class QGridLayout;
class QScrollBar;
struct MachineExamModel;

// Where the exam room opens for the current paper: default papers as index + 100,
// organisation papers by their index, a regional paper by its number less one with the short
// province name; the task id only when the paper is the task's.
struct MachineExamRoomStart {
    int chapterIndex = 0;
    std::optional<QString> region;
    std::optional<int64_t> taskId;

    bool operator==(const MachineExamRoomStart&) const = default;
};

// Where "试题练习" opens the chapter practice, before a regional paper's version is looked up.
struct MachineExamPracticeTarget {
    int chapterIndex = 0;
    // The short province name of a regional paper; empty for the other papers.
    QString region;

    bool operator==(const MachineExamPracticeTarget&) const = default;
};

// The desktop paper view of the mock exam: the current paper in a scrolling white panel under a
// header that names it, changes it, locks it and opens its practice; a hint strip until it is
// closed once; a bottom bar with the test preview, the exam room, the audio check and
// back-to-top. The paper belongs to the global exam provider; the page only starts its load.
class MachineExamDesktopPage : public DeskTopBasePageStateFit {
    Q_OBJECT
public:
    static inline const QString kTaskRefusal = QStringLiteral("任务不得切换试题");
    static inline const QString kPreviewHintText =
        QStringLiteral("模拟考场还原真实普通话考试全流程，考前多练，熟悉机考节奏，轻松冲刺等级！");

    MachineExamDesktopPage(MachineExamDesktopPageArgs args, const MockExamServices& services,
                           QWidget* parent = nullptr);
    ~MachineExamDesktopPage() override;

    // The header's paper type: the stored "paperType", else organisation papers (2) for a
    // member of an organisation that has some, else default papers (0).
    static int paperType(const MachineExamModel& exam);
    // The name in the paper pill for a paper type.
    static QString paperName(int paperType, const MachineExamModel& exam, const QString& region);
    static MachineExamRoomStart examRoomStart(const MachineExamModel& exam,
                                              const MachineExamDesktopPageArgs& args);
    static MachineExamPracticeTarget practiceTarget(const MachineExamModel& exam,
                                                    const QString& region);
    // The hint's marker: "machine_exam_preview_hint.dismissed" in the application's data
    // folder, the folder of the preference store.
    static QString _previewHintMarker(const MockExamServices& services);

    const MachineExamDesktopPageArgs& args() const { return args_; }
    bool showPreviewHint() const { return showPreviewHint_; }
    bool isFirstLoading() const { return isFirstLoading_; }
    bool showFrequentWrong() const { return showFrequentWrong_; }
    Rx<bool>& showBackToTop() { return showBackToTop_; }
    // The preference "region", empty when unset.
    static QString regionArea();

    // The views of the current build, for tests.
    KXScrollView* scrollView() const { return scrollView_; }
    QScrollBar* scrollController() const;
    DesktopLoadStateView* loadView() const { return loadView_; }
    QWidget* paperPill() const { return paperPill_; }
    TextView* paperNameView() const { return paperNameView_; }
    QWidget* lockControl() const { return lockControl_; }
    QWidget* practiceLink() const { return practiceLink_; }
    QWidget* previewHint() const { return previewHint_; }
    PaperViewActionBar* actionBar() const { return actionBar_; }
    TipController& tooltipController() { return tooltipController_; }

    // What the controls run.
    void onPaperPillTapped();
    void openPractice();
    void openTestPreview();
    void startExamRoom();
    void openAudioCheck();
    void _dismissPreviewHint();
    void _scrollToTop();
    void setShowFrequentWrong(bool show);

protected:
    QWidget* buildUI() override;
    bool isScrollable() const override { return false; }
    QWidget* buildFloatButton() override;
    void initStateAsync() override;

private:
    QCoro::Task<void> loadFirstPaper();
    QCoro::Task<void> runPractice();
    void retryLoad();
    void rebuild();
    void onExamChanged(const MachineExamModel& previous, const MachineExamModel& next);
    void rebuildPaper();
    void refreshActionBar();
    void refreshHeader();
    void refreshLoadOverlay();
    QWidget* header();
    QWidget* action();
    QWidget* _buildPreviewHint();
    void _onScroll();

    MachineExamDesktopPageArgs args_;
    const MockExamServices& services_;
    bool showPreviewHint_ = false;
    bool isFirstLoading_ = true;
    bool showFrequentWrong_ = true;
    MachineExamProvider& provider_;
    TipController tooltipController_;
    EventSubscription regionEvents_;
    Rx<bool> showBackToTop_{false};
    int64_t examListener_ = 0;

    QGridLayout* stack_ = nullptr;
    QPointer<KXScrollView> scrollView_;
    QPointer<QVBoxLayout> panelColumn_;
    QPointer<QWidget> paperContent_;
    QPointer<DesktopLoadStateView> loadView_;
    QPointer<QWidget> loadPanel_;
    QPointer<QWidget> paperPill_;
    QPointer<TextView> paperNameView_;
    QPointer<QWidget> lockHolder_;
    QPointer<QWidget> lockControl_;
    QPointer<QWidget> practiceLink_;
    QPointer<QWidget> previewHint_;
    QPointer<PaperViewActionBar> actionBar_;
};
