#pragma once

#include <cstdint>

#include <QList>
#include <QPointer>
#include <QWidget>

#include "base/desktop_base_page_state_fit.h"
#include "new/base/practice_store.h"
#include "page/windows/practice/page/exam_content_page.h"
#include "page/windows/practice/page/practice_tab/practice_tab_tiles.h"

class QVBoxLayout;
class TabController;
struct FrequentWordModel;
struct HomeModel;
struct NormalExamServices;

// The practice tab's root page. "推荐学习" holds four cards: the weak initials and finals, the
// classes of the frequent wrong words, the weak confusable pairs and the basic trainings with
// their averages; "专项强化学习" holds the course tab bar and the selected tab's course grid. It
// keeps no practice state of its own: it watches the home, frequent-word, practice, remote
// parameter and compare-course states and opens the pages of what is tapped.
class PracticeWindowsPage : public DeskTopBasePageStateFit {
    Q_OBJECT
public:
    // The course grid of each tab, in tab order.
    static constexpr NormalExamType kTabTypes[] = {
        NormalExamType::all,     NormalExamType::word,  NormalExamType::term,
        NormalExamType::article, NormalExamType::topic, NormalExamType::rkl,
    };

    explicit PracticeWindowsPage(const NormalExamServices& services, QWidget* parent = nullptr);
    ~PracticeWindowsPage() override;

    TabController* tabController() const { return tabController_; }
    // The body of the selected tab, for tests.
    ExamContentTabPage* tabPage() const { return tabPage_; }

    // The views of the current build, for tests; each absent when not shown.
    QList<PracticeRecommendTile*> pronunciationTiles() const;
    QWidget* zeroBasisTile() const { return zeroBasisTile_; }
    QWidget* pronunciationAllButton() const { return pronunciationAllButton_; }
    QList<PracticeFrequentTile*> frequentTiles() const;
    QWidget* frequentLoadingText() const { return frequentLoadingText_; }
    QWidget* frequentAllButton() const { return frequentAllButton_; }
    QWidget* frequentRecordsButton() const { return frequentRecordsButton_; }
    QList<PracticeRecommendTile*> compareTiles() const;
    QWidget* compareAllButton() const { return compareAllButton_; }
    QWidget* comparePanel() const { return comparePanel_; }
    QWidget* mockExamButton() const { return mockExamButton_; }
    QList<PracticeTrainTile*> trainTiles() const;
    QWidget* trainRecordsButton() const { return trainRecordsButton_; }

protected:
    QWidget* buildUI() override;
    void initStateAsync() override;
    bool isShowBackBar() const override { return false; }

private:
    void showTab(int index);
    void rebuildRecommend();
    void rebuildFrequentBody();
    void rebuildTrainBody();
    QWidget* buildPronunciationCard(const HomeModel& home);
    QWidget* buildFrequentCard(const FrequentWordModel& words);
    QWidget* buildFrequentBody(const FrequentWordModel& words);
    QWidget* buildCompareCard(const HomeModel& home);
    QWidget* buildComparePanel();
    QWidget* buildTrainCard();
    QWidget* buildTrainBody();

    const NormalExamServices& services_;
    PracticeStore& practice_;
    TabController* tabController_;
    int64_t homeListener_ = 0;
    int64_t frequentListener_ = 0;
    int64_t practiceListener_ = 0;
    int64_t remoteListener_ = 0;
    int64_t compareListener_ = 0;

    QPointer<QVBoxLayout> recommendSlot_;
    QPointer<QWidget> recommend_;
    QPointer<QWidget> pronunciationBody_;
    QPointer<QWidget> compareBody_;
    QPointer<QVBoxLayout> frequentSlot_;
    QPointer<QWidget> frequentBody_;
    QPointer<QVBoxLayout> trainSlot_;
    QPointer<QWidget> trainBody_;
    QPointer<QVBoxLayout> body_;
    QPointer<ExamContentTabPage> tabPage_;

    QPointer<QWidget> zeroBasisTile_;
    QPointer<QWidget> pronunciationAllButton_;
    QPointer<QWidget> frequentLoadingText_;
    QPointer<QWidget> frequentAllButton_;
    QPointer<QWidget> frequentRecordsButton_;
    QPointer<QWidget> compareAllButton_;
    QPointer<QWidget> comparePanel_;
    QPointer<QWidget> mockExamButton_;
    QPointer<QWidget> trainRecordsButton_;
};
