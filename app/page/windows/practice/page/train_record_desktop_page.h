#pragma once

#include <cstdint>
#include <vector>

#include <QList>
#include <QPointer>
#include <QWidget>

#include "base/desktop_base_page_state_fit.h"
#include "database/train_types.h"
#include "entity/train_ai_paper.h"
#include "framework/state_notifier.h"
#include "new/model/machine_exam_result_record_model.h"
#include "page/windows/practice/page/train_score_card_item.h"
#include "widget/custom_gridview/custom_grid_view.h"
#include "widget/desktop/desktop_load_state_view.h"
#include "widget/desktop/desktop_tab_bar.h"

class QVBoxLayout;
class TabController;
struct NormalExamServices;

// The learner's finished training runs, "常规训练" and "强化训练" one tab each: the three totals
// of the tab and one card per run, in the order the service sent them. The records, totals and
// deletions belong to the record store; this page asks it to load and shows what it holds.
class TrainRecordDesktopPage : public DeskTopBasePageStateFit {
    Q_OBJECT
public:
    // `initialIndex` is clamped to the two tabs: 0 basic, 1 intensive training.
    TrainRecordDesktopPage(int initialIndex, const NormalExamServices& services,
                           QWidget* parent = nullptr);
    ~TrainRecordDesktopPage() override;

    TabController* tabController() const { return tabController_; }
    // The record type of the selected tab.
    TestResultType recordType() const;

    // The views of the current build, for tests; each absent when not shown.
    DesktopTabBar* tabBar() const { return tabBar_; }
    QWidget* tipsButton() const { return tipsButton_; }
    DesktopLoadStateView* loadStateView() const { return loadView_; }
    // "累计次数", "平均分" and "总练习字数" as shown.
    QStringList totals() const;
    QWidget* totalsPanel() const { return totalsPanel_; }
    QWidget* emptyView() const { return emptyView_; }
    QWidget* trainNowButton() const { return trainNowButton_; }
    QWidget* noMoreLine() const { return noMoreLine_; }
    // In grid order.
    QList<TrainScoreCardItem*> recordCards() const;

protected:
    QWidget* buildUI() override;
    void initStateAsync() override;

private:
    void loadRecords();
    void rebuild();
    QWidget* buildHeader();
    QWidget* buildContent(const MachineExamResultRecordModel& model);
    QWidget* buildTotals(const MachineExamResultRecordModel& model);
    QWidget* buildRecordList(const std::vector<TrainAiPaper>& runs);
    QWidget* buildEmptyView();

    const NormalExamServices& services_;
    TabController* tabController_;
    StateNotifier<MachineExamResultRecordModel>& store_;
    int64_t listener_ = 0;
    QPointer<QVBoxLayout> root_;
    QPointer<QWidget> card_;
    QPointer<DesktopTabBar> tabBar_;
    QPointer<QWidget> tipsButton_;
    QPointer<DesktopLoadStateView> loadView_;
    QPointer<QWidget> totalsPanel_;
    QPointer<QWidget> emptyView_;
    QPointer<QWidget> trainNowButton_;
    QPointer<QWidget> noMoreLine_;
    QPointer<CustomGridView> grid_;
};
