#pragma once

#include <cstdint>
#include <set>
#include <vector>

#include <QPointer>
#include <QString>
#include <QWidget>

#include "base/desktop_base_page_state_fit.h"
#include "entity/count_task_status_entity.h"
#include "page/windows/mine/widget/mine_person_info_card.h"
#include "widget/desktop/desktop_load_state_view.h"
#include "widget/desktop/desktop_paginator.h"
#include "widget/desktop/desktop_tab_bar.h"

class MineDesktopProvider;
class TaskCard;
class TaskDesktopProvider;
class QVBoxLayout;
struct ShellServices;

// The teacher tasks: the task figures, the status tabs and one page of task cards. The page
// owns no data: it draws the task holder and the personal centre's task counts, and rebuilds
// whenever either changes.
class TaskDesktopPageState : public DeskTopBasePageStateFit {
    Q_OBJECT
public:
    explicit TaskDesktopPageState(const ShellServices& services, QWidget* parent = nullptr);
    ~TaskDesktopPageState() override;

    // The four boxes of "数据统计"; a count of 0 shows "-".
    static std::vector<MinePersonFigure> statisticFigures(const CountTaskStatusEntity& counts);

    // The views of the current build, for tests.
    MinePersonInfoCard* statisticsCard() const { return statistics_; }
    DesktopTabBar* tabBar() const { return tabBar_; }
    DesktopLoadStateView* loadStateView() const { return loadView_; }
    // None unless the list is shown.
    DesktopPaginator* paginator() const { return paginator_; }
    QWidget* emptyView() const { return empty_; }
    const std::vector<TaskCard*>& taskCards() const { return cards_; }

    // What choosing page `page` of the navigator runs.
    void choosePage(int64_t page);

protected:
    QWidget* buildUI() override;
    void initStateAsync() override;

private:
    void rebuild();
    MinePersonInfoCard* statisticsSlotCard();
    QWidget* taskListCard();
    QWidget* taskList();

    const ShellServices& services_;
    TaskDesktopProvider& provider_;
    MineDesktopProvider& mine_;
    int64_t taskListener_ = 0;
    int64_t mineListener_ = 0;
    // Comments seen since the tasks were loaded.
    std::set<QString> seenTaskComments_;
    std::set<int64_t> seenSubItemComments_;
    QPointer<QVBoxLayout> statisticsSlot_;
    QPointer<QVBoxLayout> tasksSlot_;
    // The top of the task card, which paging scrolls to.
    QPointer<QWidget> taskCardTop_;
    QPointer<MinePersonInfoCard> statistics_;
    QPointer<QWidget> tasksCard_;
    QPointer<DesktopTabBar> tabBar_;
    QPointer<DesktopLoadStateView> loadView_;
    QPointer<DesktopPaginator> paginator_;
    QPointer<QWidget> empty_;
    std::vector<TaskCard*> cards_;
};

// The page of the desktop tab "/task".
class TaskDesktopPage : public QWidget {
    Q_OBJECT
public:
    explicit TaskDesktopPage(const ShellServices& services, QWidget* parent = nullptr);

    TaskDesktopPageState* state() const { return state_; }

private:
    TaskDesktopPageState* state_;
};
