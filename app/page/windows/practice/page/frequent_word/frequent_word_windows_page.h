#pragma once

#include <array>
#include <memory>

#include <QPointer>
#include <QWidget>

#include "base/desktop_base_page_state_fit.h"
#include "framework/rx.h"
#include "lib_audio_record/media_scheduler.h"
#include "new/base/page_builders/frequent_word_windows_page_builder.h"
#include "page/windows/practice/page/frequent_word/frequent_word_marker.h"

class FrequentWordTabView;
class GlobalPointerRoute;
struct NormalExamServices;
class QVBoxLayout;
class TabBarWidget;
class TabController;
class TipController;
class TipsWidget;

// The desktop page of the frequent wrong words and the collected words: a tab each, with a
// ring chart of the groups and the selected group's words, which open the word dialog. It keeps
// no words of its own: both lists come from the frequent-word store. The first visit of a user
// explains the lists; the banner on the separate phone data and the first-word guide are shown
// until the learner dismisses them once.
class FrequentWordWindowsPage : public DeskTopBasePageStateFit {
    Q_OBJECT
public:
    // The names of the learner's dismissal marks.
    static constexpr const char* kWordHintMarker = "frequentWordHintDismissed";
    static constexpr const char* kWordGuideMarker = "frequentWordGuideDismissed";

    // `clock` times the rings' animations.
    explicit FrequentWordWindowsPage(FrequentWordWindowsPageArgs args,
                                     const NormalExamServices& services,
                                     MediaScheduler& clock = MediaScheduler::system(),
                                     QWidget* parent = nullptr);
    ~FrequentWordWindowsPage() override;

    // The frequent group a training type opens: its place in the type order, less one.
    static int frequentIndexOf(BasicTrainType type);

    TabController* tabController() const { return _tabController; }
    int frequentSelectIndex() const { return frequentSelectIndex_.value(); }
    int collectSelectIndex() const { return collectSelectIndex_.value(); }
    bool isFrequentHeaderPinned() const { return frequentHeaderPinned_.value(); }
    bool isCollectHeaderPinned() const { return collectHeaderPinned_.value(); }
    bool tipDialogSeen() const { return tipDialogSeen_; }
    bool isGuideShowing() const { return guideShowing_; }
    bool isWordGuideDismissed() const { return _wordGuideDismissed; }

    // The views of the build, for tests; none before it or where nothing is shown.
    TabBarWidget* tabBar() const { return tabBar_; }
    FrequentWordTabView* frequentTab() const { return frequentTab_; }
    FrequentWordTabView* collectTab() const { return collectTab_; }
    QWidget* wordHint() const { return wordHint_; }
    QWidget* wordHintClose() const { return wordHintClose_; }
    // The guide's anchor on the tab's first tile while the guide may still show there.
    TipsWidget* guideAnchor(int tabIndex) const;

protected:
    QWidget* buildUI() override;
    void initStateAsync() override;
    bool isScrollable() const override { return false; }
    void layoutFrame() override;

private:
    QWidget* buildTabBar();
    QWidget* _buildWordHint();
    void _dismissWordHint();
    void checkShowTipDialog();
    void setTipDialogSeen();
    QWidget* _buildFirstWordGuide(QWidget* cell, int tabIndex);
    void scheduleGuide(int tabIndex);
    bool guideMayShow(int tabIndex) const;
    void _onGuidePointer();
    void _saveWordGuideDismissal();
    void _tabChangeListener(int index);

    const NormalExamServices& services_;
    MediaScheduler& clock_;
    FrequentWordMarker _wordHintMarker;
    FrequentWordMarker _wordGuideMarker;
    bool _showWordHint;
    bool _wordGuideDismissed;
    bool tipDialogSeen_ = false;
    bool guideShowing_ = false;
    bool guideShowPending_ = false;
    TabController* _tabController;
    Rx<int> frequentSelectIndex_;
    Rx<int> collectSelectIndex_{0};
    Rx<bool> frequentHeaderPinned_{false};
    Rx<bool> collectHeaderPinned_{false};
    // One per tab: each tab's first tile has a guide of its own.
    std::array<TipController*, 2> guideControllers_{};
    std::array<QPointer<TipsWidget>, 2> guideAnchors_;
    GlobalPointerRoute* pointerRoute_ = nullptr;

    QWidget* panel_ = nullptr;
    QVBoxLayout* hintHolder_ = nullptr;
    TabBarWidget* tabBar_ = nullptr;
    QPointer<QWidget> wordHint_;
    QPointer<QWidget> wordHintClose_;
    FrequentWordTabView* frequentTab_ = nullptr;
    FrequentWordTabView* collectTab_ = nullptr;
};

// Makes FrequentWordWindowsPageBuilder open this page.
void registerFrequentWordWindowsPage(std::shared_ptr<const NormalExamServices> services);
