/*
 * Shows the learner's task counts above a paged list of task cards and rebuilds both when either
 * of two providers changes. buildUI makes two lasting slots; rebuild fills them with new cards
 * read from the providers' current state, so no card is patched in place. Tabs, page buttons and
 * the load area act on the task provider, whose change comes back through the listener set in the
 * constructor. Which comments were seen is kept in the page and laid over the tasks at each build,
 * until a fresh load clears it.
 */
#include "page/windows/task/task_desktop_page.h"

#include <memory>
#include <utility>

#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "config/size_extension.h"
#include "framework/app_context.h"
#include "framework/global_providers.h"
#include "framework/task_set.h"
#include "page/windows/mine/mine_desktop_provider.h"
#include "page/windows/shell_services.h"
#include "page/windows/task/task_desktop_provider.h"
#include "page/windows/task/task_exercise_opener.h"
#include "page/windows/task/widget/task_card.h"
#include "widget/desktop/desktop_card.h"
#include "widget/desktop/desktop_load_state_view.h"
#include "widget/desktop/desktop_paginator.h"
#include "widget/desktop/desktop_tab_bar.h"
#include "widget/desktop/mine_card_parts.h"

using SizeExtension::setWidth;
using SizeExtension::setWidthPx;

namespace {

constexpr qreal kTaskBlockGap = 11;
constexpr qreal kTaskStateHeight = 332;
// Used only to work out the number of pages, so it has to agree with the number of tasks a query
// brings.
constexpr int64_t kTaskPageSize = 5;

// Zero and missing look alike: statisticFigures turns a missing count into 0, which shows as "-".
QString taskStatisticValue(int64_t value) {
    return value == 0 ? QStringLiteral("-") : QString::number(value);
}

// Puts `widget` alone into `slot`; the old one goes on the next turn, since the tap that
// changed the data may be inside it.
template <class View>
void taskReplaceIn(QVBoxLayout* slot, QPointer<View>& current, View* widget) {
    if (current) {
        slot->removeWidget(current);
        // Until it is deleted the old widget is still a child of the same parent, so it is hidden
        // to keep it from showing beside the new one.
        current->hide();
        current->deleteLater();
    }
    current = widget;
    slot->addWidget(widget);
}

QVBoxLayout* taskColumn(QWidget* owner, qreal spacing = 0) {
    auto* column = new QVBoxLayout(owner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(setWidthPx(spacing));
    return column;
}

// One opener for the application: an opening outlives the tap and may outlive the page.
TaskExerciseOpener& taskExerciseOpener(const ShellServices& services) {
    return appContext().state<TaskExerciseOpener>([&services] {
        return std::make_unique<TaskExerciseOpener>(services, TaskExerciseOpener::Limits{});
    });
}

}  // namespace

TaskDesktopPageState::TaskDesktopPageState(const ShellServices& services, QWidget* parent)
    : DeskTopBasePageStateFit(parent),
      services_(services),
      provider_(globalProvider().readNotifier(taskDesktopProvider)),
      mine_(globalProvider().readNotifier(mineDesktopProvider)) {
    // The listeners test this guarded pointer, which turns null when the page is destroyed, before
    // they touch a member.
    const QPointer<TaskDesktopPageState> self(this);
    taskListener_ = provider_.addListener(
        [self](const TaskDesktopModel& previous, const TaskDesktopModel& next) {
            if (!self) {
                return;
            }
            // A load that came replaced the tasks, and with them what was seen.
            if (next.taskLoadStatus == DesktopLoadStatus::success &&
                previous.taskLoadStatus != DesktopLoadStatus::success) {
                self->seenTaskComments_.clear();
                self->seenSubItemComments_.clear();
            }
            self->rebuild();
        });
    // The counts belong to another provider. A change there rebuilds the task card too, which
    // keeps the seen marks because only the task listener clears them.
    mineListener_ = mine_.addListener([self](const MineDesktopModel&, const MineDesktopModel&) {
        if (self) {
            self->rebuild();
        }
    });
}

TaskDesktopPageState::~TaskDesktopPageState() {
    provider_.removeListener(taskListener_);
    mine_.removeListener(mineListener_);
}

std::vector<MinePersonFigure> TaskDesktopPageState::statisticFigures(
    const CountTaskStatusEntity& counts) {
    const QString icons = QStringLiteral("assets/image/task/task_ic_%1.png");
    return {
        {QStringLiteral("进行中"), taskStatisticValue(counts.startingCount.value_or(0)),
         QStringLiteral("个"), icons.arg(QStringLiteral("ongoing"))},
        {QStringLiteral("任务完成"), taskStatisticValue(counts.completeCount.value_or(0)),
         QStringLiteral("个"), icons.arg(QStringLiteral("done"))},
        {QStringLiteral("任务逾期"), taskStatisticValue(counts.incompleteCount.value_or(0)),
         QStringLiteral("个"), icons.arg(QStringLiteral("overdue"))},
        {QStringLiteral("任务积分"), taskStatisticValue(counts.taskPoints.value_or(0)),
         QStringLiteral("分"), icons.arg(QStringLiteral("Integralcoin"))},
    };
}

QWidget* TaskDesktopPageState::buildUI() {
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("taskDesktopContent"));
    auto* column = taskColumn(content, kTaskBlockGap);
    auto* statistics = new QWidget;
    statisticsSlot_ = taskColumn(statistics);
    column->addWidget(statistics);
    taskCardTop_ = new QWidget;
    taskCardTop_->setObjectName(QStringLiteral("taskCardTop"));
    tasksSlot_ = taskColumn(taskCardTop_);
    column->addWidget(taskCardTop_);
    column->addStretch(1);
    // Needs both slots, so it comes after them; this call also fills them for the first time.
    rebuild();
    return content;
}

void TaskDesktopPageState::initStateAsync() {
    // The tab the learner left selected, from its first page.
    services_.tasks.start(provider_.queryTasksList(provider_.state().studyTaskTabIndex, 1));
}

void TaskDesktopPageState::rebuild() {
    // A provider can change between the constructor and buildUI. Nothing is lost by returning,
    // since buildUI ends with a rebuild from the state of that moment.
    if (!statisticsSlot_ || !tasksSlot_) {
        return;  // not built yet
    }
    taskReplaceIn(statisticsSlot_.data(), statistics_, statisticsSlotCard());
    taskReplaceIn(tasksSlot_.data(), tasksCard_, taskListCard());
}

MinePersonInfoCard* TaskDesktopPageState::statisticsSlotCard() {
    return new MinePersonInfoCard(QStringLiteral("数据统计"),
                                  statisticFigures(mine_.state().countTaskStatusEntity));
}

QWidget* TaskDesktopPageState::taskListCard() {
    const TaskDesktopModel& model = provider_.state();
    TaskDesktopProvider* tasks = &provider_;
    tabBar_ = new DesktopTabBar({QStringLiteral("全部"), QStringLiteral("进行中"),
                                 QStringLiteral("已完成"), QStringLiteral("已逾期")},
                                static_cast<int>(model.studyTaskTabIndex),
                                [tasks](int index) { tasks->changeTaskTabIndex(index); });

    // These still point into the card about to be replaced, and the code below sets them only
    // after a successful load, so they are emptied first.
    paginator_ = nullptr;
    empty_ = nullptr;
    cards_.clear();
    QWidget* body = nullptr;
    if (model.taskLoadStatus == DesktopLoadStatus::success) {
        if (model.taskNum != 0) {
            body = taskList();
        } else {
            empty_ = mineEmptyRecords();
            empty_->setFixedHeight(setWidthPx(kTaskStateHeight));
            body = empty_;
        }
    } else {
        // Without loaded tasks the load area still gets a body, an empty one.
        body = new QWidget;
    }
    loadView_ = mineLoadArea(
        model.taskLoadStatus, setWidth(kTaskStateHeight),
        [running = &services_.tasks, tasks] {
            // Reads tab and page when it runs, not when the card is built, so it repeats the query
            // the provider stands at.
            running->start(
                tasks->queryTasksList(tasks->state().studyTaskTabIndex, tasks->state().pageNum));
        },
        body, services_.delays);
    auto* inside = new QWidget;
    auto* column = taskColumn(inside);
    column->setContentsMargins(setWidthPx(14), 0, setWidthPx(14), 0);
    column->addWidget(loadView_);

    DesktopCard::Options look;
    look.title = QStringLiteral("机考模测及学习任务");
    look.targetWidget = mineTitleControl(tabBar_);
    look.targetWidget->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    return new DesktopCard(look, inside);
}

QWidget* TaskDesktopPageState::taskList() {
    const TaskDesktopModel& model = provider_.state();
    auto* list = new QWidget;
    auto* column = taskColumn(list, kTaskBlockGap);
    const QPointer<TaskDesktopPageState> self(this);
    // Each task is a copy. Setting its comment counts to 0 below changes what the card shows and
    // leaves the provider's state as loaded.
    for (TaskDetailEntity task : model.taskDetail) {
        const QString taskId = task.taskId.value_or(QString());
        if (task.comment && seenTaskComments_.contains(taskId)) {
            task.comment->newComment = 0;
        }
        if (task.studentTaskDetailList) {
            for (TaskDetailStudentTaskDetailList& item : *task.studentTaskDetailList) {
                if (seenSubItemComments_.contains(item.id.value_or(0))) {
                    item.newCommentCount = 0;
                }
            }
        }
        TaskCardHooks hooks;
        hooks.onClearTaskComment = [self, taskId] {
            if (self) {
                self->seenTaskComments_.insert(taskId);
                // The rebuild replaces the card this call came from; taskReplaceIn puts off its
                // deletion so that the call can return.
                self->rebuild();
            }
        };
        hooks.onClearSubItemComment = [self](int64_t subItemId) {
            if (self) {
                // Only noted here, with no rebuild; the next taskList shows the count as 0.
                self->seenSubItemComments_.insert(subItemId);
            }
        };
        hooks.onOpenExercise = [self, taskId](const TaskDetailStudentTaskDetailList& item) {
            if (self) {
                // The page goes along as a guarded pointer, so the opener can tell when it is
                // gone.
                self->services_.tasks.start(
                    taskExerciseOpener(self->services_)
                        .open(item, taskId, QPointer<QWidget>(self.data())));
            }
        };
        auto* card = new TaskCard(task, std::move(hooks));
        cards_.push_back(card);
        column->addWidget(card);
    }
    // Rounds up: 11 tasks give (11 + 4) / 5 = 3 pages and 10 give 14 / 5 = 2. taskNum is not 0
    // here, as taskListCard shows the empty view then.
    const int pages = static_cast<int>((model.taskNum + kTaskPageSize - 1) / kTaskPageSize);
    paginator_ = new DesktopPaginator(static_cast<int>(model.pageNum), pages, [self](int page) {
        if (self) {
            self->choosePage(page);
        }
    });
    column->addWidget(paginator_, 0, Qt::AlignRight);
    return list;
}

void TaskDesktopPageState::choosePage(int64_t page) {
    services_.tasks.start(provider_.queryTasksList(provider_.state().studyTaskTabIndex, page));
    // Only a scroll area can be moved; with any other content view the query still runs and the
    // position stays.
    auto* scroll = qobject_cast<QScrollArea*>(contentView());
    if (scroll && scroll->widget() && taskCardTop_) {
        // Measured within the scrolled widget, so the current scroll position does not enter into
        // it. taskCardTop_ lasts through rebuilds, which swap only what is inside it, so it can be
        // measured even if the query has already replaced the cards.
        const int top = taskCardTop_->mapTo(scroll->widget(), QPoint()).y();
        scroll->verticalScrollBar()->setValue(top);
    }
}

// A plain frame: the state object is a child widget that does the work and fills the page without
// margins.
TaskDesktopPage::TaskDesktopPage(const ShellServices& services, QWidget* parent)
    : QWidget(parent), state_(new TaskDesktopPageState(services, this)) {
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(state_);
}
