#pragma once

#include <functional>

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include "framework/event_bus_util.h"
#include "framework/rx.h"
#include "widget/bottom_sheet/bottom_machine_exam_sheet.h"

class QStackedLayout;
class QVBoxLayout;
class TabController;
class TaskSet;

// The paper picker beside the "更换" button of the desktop mock-exam page: the default papers,
// the regional papers of the learner's region and the organisation's papers on tabs, the region
// link and "随机试题". `onTap` runs after a paper was chosen.
class MachineExamChapterToolTips : public QWidget {
    Q_OBJECT
public:
    // `tasks` owns the loads and the region changes.
    MachineExamChapterToolTips(TaskSet& tasks, std::function<void()> onTap,
                               MachineExamPickerSeams seams = {}, QWidget* parent = nullptr);
    ~MachineExamChapterToolTips() override;

    TabController& tabController() { return *tabController_; }
    Rx<int>& paperTabIndex() { return paperTabIndex_; }
    Rx<QString>& region() { return region_; }
    Rx<qreal>& leadingHeight() { return leadingHeight_; }
    bool isLoading() const { return loading_; }
    bool regionTabShown() const { return regionTabShown_; }
    bool organisationShown() const { return organisationShown_; }

    // The kind listed at a tab position.
    MachineExamPaperKind kindAt(int position) const;
    // The space above the list for a tab position, in design units.
    qreal calcBodyLeadingHeight(int type) const;

    void tapTab(int position);
    void randomPaper();
    void _selectRegion();
    void _retryLoadChapterList();

private:
    int positionOf(MachineExamPaperKind kind) const;
    void _selectPaperTab(int position);
    void setLoading(bool loading);
    void buildTabs();
    void showTip();
    void showListArea();
    QCoro::Task<void> reloadRegionTab(int position);
    QCoro::Task<void> selectRegion();
    QCoro::Task<void> retryLoadChapterList();

    TaskSet& tasks_;
    std::function<void()> onTap_;
    MachineExamPickerSeams seams_;
    MachineExamPickerParams params_;
    bool regionPaperTip_;
    bool organisationShown_;
    bool regionTabShown_;
    bool loading_ = false;
    TabController* tabController_ = nullptr;
    Rx<int> paperTabIndex_;
    Rx<QString> region_;
    Rx<qreal> leadingHeight_{70};
    EventSubscription regionEvents_;
    int64_t examListener_ = 0;
    QWidget* head_ = nullptr;
    QVBoxLayout* tabLine_ = nullptr;
    QVBoxLayout* tipLine_ = nullptr;
    QVBoxLayout* listLine_ = nullptr;
    QWidget* regionLink_ = nullptr;
    // What the list area shows now: -2 loading, -1 the failure, else the kind's list.
    int listMode_ = -3;
    QString listRegion_;
    bool selecting_ = false;
};
