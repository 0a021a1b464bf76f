/*
 * Shows a learner's training runs, split into regular and intensive training by two tabs in the
 * card's header. loadRecords only starts the requests; results come back through store_, whose
 * listener calls rebuild, as does a change of tab. rebuild replaces the whole card from the
 * store's state and the selected tab, so no widget is updated in place. The pointers to inner
 * widgets are valid only for the current card and are reset on every rebuild.
 */
#include "page/windows/practice/page/train_record_desktop_page.h"

#include <algorithm>
#include <memory>
#include <utility>

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "framework/task_set.h"
#include "framework/vodu_vodez.h"
#include "generated/json/base/dart_number.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/retire_view.h"
#include "lib_base/widgets/tab_bar_widget.h"
#include "new/utils/user_util.h"
#include "page/exam/normal_exam/normal_exam_services.h"
#include "utils/clog.h"
#include "widget/custom_gridview/custom_grid_view.h"
#include "widget/desktop/desktop_card.h"
#include "widget/desktop/desktop_load_state_view.h"
#include "widget/desktop/desktop_tab_bar.h"
#include "widget/dialog/desktop_dialog/exam_home_dialogs.h"
#include "widget/record_empty_view.h"
#include "widget/text/custom_text.h"
#include "widget/text/exam_home_look.h"

using SizeExtension::setWidth;
using SizeExtension::setWidthPx;

namespace {

constexpr qreal kTrainRecordStateHeight = 320;
constexpr qreal kTrainRecordGap = 11;

// Builds one figure with its label below. The object name is set on the value alone, because
// totals() finds the figures by it and would otherwise pick up the labels too.
QWidget* trainRecordTotal(const QString& value, const QString& label) {
    BoxDecoration look;
    look.color = Qt::white;
    look.borderColor = QColor::fromRgba(0xFFE1E4E6);
    look.borderWidth = 1;
    look.borderRadius = BorderRadius::circular(setWidth(9));
    auto* cell = new DecoratedBox(look);
    auto* column = new QVBoxLayout(cell);
    column->setContentsMargins(0, setWidthPx(14), 0, setWidthPx(14));
    column->setSpacing(setWidthPx(4));
    CustomText* shown =
        examHomeText(value, font_config::kBoldWeight, 22, examHomeInk(), QStringLiteral("DIN"));
    shown->setObjectName(QStringLiteral("trainRecordTotal"));
    column->addWidget(shown, 0, Qt::AlignHCenter);
    column->addWidget(examHomeText(label, font_config::kNormalWeight, 12, examHomeInk(0.5)), 0,
                      Qt::AlignHCenter);
    return cell;
}

}  // namespace

TrainRecordDesktopPage::TrainRecordDesktopPage(int initialIndex, const NormalExamServices& services,
                                               QWidget* parent)
    : DeskTopBasePageStateFit(parent),
      services_(services),
      tabController_(new TabController(2, this)),
      store_(services.mockExam.records()) {
    setObjectName(QStringLiteral("TrainRecordDesktopPage"));
    // An index outside the two tabs is brought to the nearest one: 5 becomes 1 and -1 becomes 0.
    // This happens before the signal is connected, so it does not start a rebuild.
    tabController_->setIndex(std::clamp(initialIndex, 0, 1));
    connect(tabController_, &TabController::indexChanged, this, &TrainRecordDesktopPage::rebuild);
    QPointer<TrainRecordDesktopPage> self(this);
    // The listener ignores both models it is given, since rebuild reads the store's current state
    // itself. The QPointer covers a call that comes after the page is gone.
    listener_ = store_.addListener(
        [self](const MachineExamResultRecordModel&, const MachineExamResultRecordModel&) {
            if (self) {
                self->rebuild();
            }
        });
}

TrainRecordDesktopPage::~TrainRecordDesktopPage() {
    store_.removeListener(listener_);
}

// The one place that turns a tab index into a record type. The list, the totals and deletion all
// rely on it, and its numbering must match the order of the labels in buildHeader.
TestResultType TrainRecordDesktopPage::recordType() const {
    return tabController_->index() == 1 ? TestResultType::intensityTrain
                                        : TestResultType::basicTrain;
}

void TrainRecordDesktopPage::initStateAsync() {
    loadRecords();
}

// Used on opening and for each retry. Neither result is taken here; the page learns of the outcome
// when the store changes.
void TrainRecordDesktopPage::loadRecords() {
    services_.tasks.start(services_.mockExam.fetchTrainingRecords());
    services_.mockExam.countRecords();
}

QWidget* TrainRecordDesktopPage::buildUI() {
    auto* holder = new QWidget;
    // rebuild returns early until root_ is set, so store changes that arrive before this point
    // draw nothing, and the call below catches up with them.
    root_ = new QVBoxLayout(holder);
    root_->setContentsMargins(0, 0, 0, 0);
    rebuild();
    return holder;
}

void TrainRecordDesktopPage::rebuild() {
    if (!root_) {
        return;
    }
    // A tab click can arrive here from inside the bar that belongs to this very card, so the card
    // must not be deleted directly at this point.
    retireView(card_);
    const MachineExamResultRecordModel& model = store_.state();
    clog(QStringLiteral("[TrainRecord] buildUI: type=") + toString(recordType()) +
         QStringLiteral(", dataLoaded=") +
         (model.dataLoaded ? QStringLiteral("true") : QStringLiteral("false")));
    // These point into the card just retired, and not every path below sets them again. With an
    // empty list, for instance, grid_ stays null and recordCards() returns nothing.
    totalsPanel_ = nullptr;
    emptyView_ = nullptr;
    trainNowButton_ = nullptr;
    noMoreLine_ = nullptr;
    grid_ = nullptr;
    // The store loads nothing without a learner: the page shows no runs rather than waiting.
    const bool signedIn = !UserUtil::user().userId.isEmpty();
    DesktopLoadStateView::Options load;
    // Without a learner the status is set to success, so that the load view shows its content.
    // This is also why signedIn must be tested before the status below.
    load.status = signedIn ? model.trainRecordLoadStatus : DesktopLoadStatus::success;
    load.height = setWidth(kTrainRecordStateHeight);
    load.scheduler = &services_.delays;
    QPointer<TrainRecordDesktopPage> self(this);
    load.onRetry = [self] {
        if (self) {
            self->loadRecords();
        }
    };
    QWidget* content = nullptr;
    if (!signedIn) {
        content = buildRecordList({});
    } else if (load.status == DesktopLoadStatus::success) {
        content = buildContent(model);
    } else {
        // While loading or after a failure the load view still needs a content widget, so it gets
        // a blank one.
        content = new QWidget;
    }
    loadView_ = new DesktopLoadStateView(std::move(load), content);
    auto* padded = new QWidget;
    auto* margins = new QVBoxLayout(padded);
    margins->setContentsMargins(setWidthPx(14), 0, setWidthPx(14), setWidthPx(14));
    margins->addWidget(loadView_);
    DesktopCard::Options card;
    card.title = QStringLiteral("训练记录");
    card.targetWidget = buildHeader();
    card_ = new DesktopCard(std::move(card), padded);
    root_->addWidget(card_);
    // Qt does not show a child at once when it is added to a parent that is already visible, which
    // is the case on each rebuild after the first.
    card_->show();
}

QWidget* TrainRecordDesktopPage::buildHeader() {
    auto* header = new QWidget;
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(setWidthPx(6), 0, setWidthPx(14), 0);
    row->setSpacing(setWidthPx(10));
    tipsButton_ =
        onCustomClick(new ImageItem(QStringLiteral("assets/image/windows/pctest_ic_target@2x.png"),
                                    setWidth(14), setWidth(14)),
                      [] { showTrainRecordTipsDialog(); });
    tipsButton_->setObjectName(QStringLiteral("trainRecordTips"));
    row->addWidget(tipsButton_, 0, Qt::AlignVCenter);
    row->addStretch(1);
    TabController* tabs = tabController_;
    // The lambda holds the controller, a child of the page, and not the page itself. Setting the
    // index leads to rebuild through indexChanged, and the new bar then takes its selection from
    // the controller.
    tabBar_ = new DesktopTabBar({QStringLiteral("常规训练"), QStringLiteral("强化训练")},
                                tabs->index(), [tabs](int index) { tabs->setIndex(index); });
    row->addWidget(tabBar_, 0, Qt::AlignVCenter);
    return header;
}

QWidget* TrainRecordDesktopPage::buildContent(const MachineExamResultRecordModel& model) {
    // A success status alone is not enough: until dataLoaded is set the lists are not read, and a
    // blank widget is shown.
    if (!model.dataLoaded) {
        return new QWidget;
    }
    // The chosen list must not be null once dataLoaded is set, as it is dereferenced below.
    // Holding the shared pointer keeps the list alive while the widgets are built.
    const std::shared_ptr<std::vector<TrainAiPaper>> runs =
        recordType() == TestResultType::intensityTrain ? model.intensityResultList
                                                       : model.basicTrainResultList;
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(setWidthPx(14));
    // Totals appear only above a list with runs; otherwise the empty view stands alone.
    if (!runs->empty()) {
        column->addWidget(buildTotals(model));
    }
    column->addWidget(buildRecordList(*runs));
    return content;
}

QWidget* TrainRecordDesktopPage::buildTotals(const MachineExamResultRecordModel& model) {
    // If the store has no totals, a default TrainData supplies the figures. Fields ending in 1
    // belong to regular training and those ending in 2 to intensive training.
    const TrainData totals = model.trainData.value_or(TrainData());
    const bool intensive = recordType() == TestResultType::intensityTrain;
    auto* panel = new QWidget;
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(setWidthPx(kTrainRecordGap));
    row->addWidget(
        trainRecordTotal(QString::number(intensive ? totals.trainCount2 : totals.trainCount1),
                         QStringLiteral("累计次数")),
        1);
    row->addWidget(
        trainRecordTotal(dart::toStringAsFixed(intensive ? totals.avgScore2 : totals.avgScore1, 1),
                         QStringLiteral("平均分")),
        1);
    row->addWidget(
        trainRecordTotal(QString::number(intensive ? totals.wordCount2 : totals.wordCount1),
                         QStringLiteral("总练习字数")),
        1);
    totalsPanel_ = panel;
    return panel;
}

QWidget* TrainRecordDesktopPage::buildRecordList(const std::vector<TrainAiPaper>& runs) {
    clog(QStringLiteral("[TrainRecord] resultList length: ") + QString::number(runs.size()));
    if (runs.empty()) {
        return buildEmptyView();
    }
    auto* list = new QWidget;
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(setWidthPx(kTrainRecordGap));
    // Fixed when the list is built, so deleting a card uses the type its list was made for,
    // whichever tab is selected by then.
    const TestResultType type = recordType();
    CustomGridView::Options grid;
    grid.itemCount = static_cast<int>(runs.size());
    grid.crossAxisCount = 2;
    grid.crossAxisSpacing = setWidth(kTrainRecordGap);
    grid.mainAxisSpacing = setWidth(kTrainRecordGap);
    // The store keeps the reverse of the service's order; the grid shows the service's.
    grid.itemBuilder = [&services = services_, runs, type](QWidget*, int index) -> QWidget* {
        // With three runs, index 0 takes runs[2] and index 2 takes runs[0]. The builder has its
        // own copy of the vector, so it does not depend on the caller's list staying alive.
        const TrainAiPaper& run = runs[runs.size() - 1 - static_cast<std::size_t>(index)];
        // Copied so that the delete callback carries the id itself and not a reference into the
        // builder's vector.
        const QString id = run.id;
        return new TrainScoreCardItem(run, services, [&services, type, id] {
            services.tasks.start(services.mockExam.deleteRecord(type, id));
        });
    };
    grid_ = new CustomGridView(std::move(grid));
    column->addWidget(grid_);
    noMoreLine_ = examHomeText(QStringLiteral("没有更多了"), font_config::kNormalWeight, 12,
                               examHomeInk(0.4));
    column->addWidget(noMoreLine_, 0, Qt::AlignHCenter);
    return list;
}

// Also used when nobody is signed in, through the empty list that rebuild passes. The button's
// action leaves this page.
QWidget* TrainRecordDesktopPage::buildEmptyView() {
    const RecordEmptyView empty =
        RecordEmptyView::build(kTrainRecordStateHeight, [] { ones().back(); });
    emptyView_ = empty.view;
    trainNowButton_ = empty.trainNowButton;
    return empty.view;
}

// Reads the figures back from the widgets, so it returns the text as shown, and an empty list when
// no totals panel is built.
QStringList TrainRecordDesktopPage::totals() const {
    QStringList shown;
    if (!totalsPanel_) {
        return shown;
    }
    for (const CustomText* value :
         totalsPanel_->findChildren<CustomText*>(QStringLiteral("trainRecordTotal"))) {
        shown << value->span().text;
    }
    return shown;
}

QList<TrainScoreCardItem*> TrainRecordDesktopPage::recordCards() const {
    QList<TrainScoreCardItem*> cards;
    if (!grid_) {
        return cards;
    }
    for (int i = 0; i < grid_->itemCount(); ++i) {
        // An index without a widget is skipped, so the result can be shorter than itemCount(). An
        // item may be the card itself or a widget that contains it, and both are handled.
        if (QWidget* item = grid_->itemAt(i)) {
            if (auto* card = qobject_cast<TrainScoreCardItem*>(item)) {
                cards << card;
            } else if (auto* inner = item->findChild<TrainScoreCardItem*>()) {
                cards << inner;
            }
        }
    }
    return cards;
}
