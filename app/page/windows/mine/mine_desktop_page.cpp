/*
 * Shows the personal centre from four application-wide holders: the page's own provider, the home
 * data, the mock exams and their result records. buildUI lays out seven empty slots and the
 * message card, and rebuild fills them. Each change of a holder runs rebuild again, which puts a
 * new card into each slot and hands the message card the new model. The first load is started by
 * initStateAsync, and its replies come back through the same listeners.
 */
#include "page/windows/mine/mine_desktop_page.h"

#include <algorithm>
#include <utility>

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "config/size_extension.h"
#include "framework/global_providers.h"
#include "framework/task_set.h"
#include "new/utils/user_util.h"
#include "page/exam/machine_exam/machine_exam_provider.h"
#include "page/exam/machine_exam/machine_exam_result_record/machine_exam_result_record_provider.h"
#include "page/home/home_provider.h"
#include "page/windows/mine/mine_desktop_provider.h"
#include "page/windows/mine/widget/custom_line_chart.h"
#include "page/windows/mine/widget/mine_analysis_cards.h"
#include "page/windows/mine/widget/mine_basic_record_card.h"
#include "page/windows/mine/widget/mine_person_info_card.h"
#include "page/windows/mine/widget/mine_points_card.h"
#include "page/windows/mine/widget/sector_ring_chart.h"
#include "page/windows/shell_services.h"
#include "utils/user_utils.h"

using SizeExtension::setWidth;
using SizeExtension::setWidthPx;

namespace {

// Each chart of the new card moves on from what its counterpart in the old card shows.
template <class Chart>
void carryChartChanges(const QWidget& from, const QWidget& to) {
    // Charts are paired by their order inside the two cards. With two charts before and three
    // after, the first two move on from their old values and the third has nothing to move from.
    const QList<Chart*> before = from.findChildren<Chart*>();
    const QList<Chart*> after = to.findChildren<Chart*>();
    for (qsizetype i = 0; i < std::min(before.size(), after.size()); ++i) {
        after[i]->transitionFrom(*before[i]);
    }
}

}  // namespace

// One card of the page, built anew from the holders whenever they change.
class MineCardSlot : public QWidget {
public:
    MineCardSlot() {
        layout_ = new QVBoxLayout(this);
        layout_->setContentsMargins(0, 0, 0, 0);
    }

    QWidget* card() const { return card_; }

    // The slot's layout takes ownership of the new card. The charts are carried over first, while
    // the old card is still whole.
    void setCard(QWidget* card) {
        // The old card goes on the next turn: the tap that changed the data may be inside it.
        if (card_) {
            carryChartChanges<CustomLineChart>(*card_, *card);
            carryChartChanges<SectorRingChart>(*card_, *card);
            // deleteLater leaves the old card alive until the event loop runs again. Without
            // taking it out of the layout and hiding it, both cards would show until then.
            layout_->removeWidget(card_);
            card_->hide();
            card_->deleteLater();
        }
        card_ = card;
        layout_->addWidget(card_);
    }

private:
    QVBoxLayout* layout_;
    // Turns null by itself should the card be destroyed elsewhere, so setCard does not touch a
    // dead one.
    QPointer<QWidget> card_;
};

namespace {

constexpr qreal kMineBlockGap = 22;
constexpr qreal kMineCardGap = 11;
constexpr qreal kMineMessageShare = 0.283;

// Equal stretch gives both sides the same width. The top alignment lets each keep its own height
// instead of stretching to the taller one.
QHBoxLayout* mineCardRow(QWidget* left, QWidget* right) {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(setWidthPx(kMineCardGap));
    row->addWidget(left, 1, Qt::AlignTop);
    row->addWidget(right, 1, Qt::AlignTop);
    return row;
}

// Connects one holder to a rebuild of the page. Both models handed to the listener are ignored,
// since rebuild reads the holders itself. Model cannot be deduced from the arguments, so callers
// name it.
template <class Provider, class Model>
int64_t mineRebuildOnChange(Provider& provider, QPointer<MineDesktopPageState> page,
                            void (MineDesktopPageState::*rebuild)()) {
    // The guarded pointer makes a notification that arrives after the page is gone do nothing.
    return provider.addListener([page, rebuild](const Model&, const Model&) {
        if (page) {
            (page->*rebuild)();
        }
    });
}

}  // namespace

MineDesktopPageState::MineDesktopPageState(const ShellServices& services,
                                           GlobalAudioDesktopManager* commentAudio, QWidget* parent)
    : DeskTopBasePageStateFit(parent),
      services_(services),
      provider_(globalProvider().readNotifier(mineDesktopProvider)),
      playing_(std::make_shared<CommentPlayingIndexNotifier>(std::nullopt)),
      commentAudio_(commentAudio) {
    // A holder may change before buildUI has run. rebuild then returns at once, so listening this
    // early does no harm.
    const QPointer<MineDesktopPageState> self(this);
    mineListener_ = mineRebuildOnChange<MineDesktopProvider, MineDesktopModel>(
        provider_, self, &MineDesktopPageState::rebuild);
    homeListener_ = mineRebuildOnChange<HomeProvider, HomeModel>(
        globalProvider().readNotifier(homeProvider), self, &MineDesktopPageState::rebuild);
    examListener_ = mineRebuildOnChange<MachineExamProvider, MachineExamModel>(
        globalProvider().readNotifier(machineExamProvider), self, &MineDesktopPageState::rebuild);
    recordListener_ =
        mineRebuildOnChange<MachineExamResultRecordProvider, MachineExamResultRecordModel>(
            globalProvider().readNotifier(machineExamResultRecordProvider), self,
            &MineDesktopPageState::rebuild);
}

// The holders belong to the application and outlive the page, so each of the four listeners is
// taken off the holder it was added to.
MineDesktopPageState::~MineDesktopPageState() {
    provider_.removeListener(mineListener_);
    globalProvider().readNotifier(homeProvider).removeListener(homeListener_);
    globalProvider().readNotifier(machineExamProvider).removeListener(examListener_);
    globalProvider().readNotifier(machineExamResultRecordProvider).removeListener(recordListener_);
}

MinePersonSources MineDesktopPageState::personSources() {
    MinePersonSources sources;
    sources.machineExamCount = globalProvider().read(machineExamProvider).machineExamCount;
    sources.predictedScore = globalProvider().read(homeProvider).examScoreTotalInfoEntity.avgScore;
    const MineDesktopModel& mine = globalProvider().read(mineDesktopProvider);
    sources.taskCounts = mine.countTaskStatusEntity;
    sources.point = mine.point;
    // The sign-in count and the study time come from the user helpers, not from a holder the page
    // listens to. A change in them shows at the next rebuild that something else causes.
    sources.signNum = UserUtils::getSignNum();
    sources.studySeconds = UserUtil::studentDuration();
    return sources;
}

QWidget* MineDesktopPageState::buildUI() {
    person_ = new MineCardSlot;
    scoreCurve_ = new MineCardSlot;
    tones_ = new MineCardSlot;
    pronunciation_ = new MineCardSlot;
    tasks_ = new MineCardSlot;
    records_ = new MineCardSlot;
    points_ = new MineCardSlot;
    // Made after the seven slots: rebuild takes a present message card as the sign that all of
    // them exist.
    messages_ = new MineMessageCard(provider_, playing_, commentAudio_);

    auto* left = new QVBoxLayout;
    left->setContentsMargins(0, 0, 0, 0);
    left->setSpacing(setWidthPx(kMineBlockGap));
    left->addLayout(mineCardRow(scoreCurve_, tones_));
    left->addLayout(mineCardRow(pronunciation_, tasks_));
    left->addWidget(records_);
    left->addStretch(1);
    auto* columns = new QHBoxLayout;
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(setWidthPx(kMineCardGap));
    // The left column takes whatever width remains. The message card has no stretch, as
    // layoutFrame gives it a fixed width.
    columns->addLayout(left, 1);
    columns->addWidget(messages_, 0, Qt::AlignTop);

    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("mineDesktopContent"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(setWidthPx(kMineBlockGap));
    column->addWidget(person_);
    column->addLayout(columns);
    column->addWidget(points_);
    column->addStretch(1);
    // Fills the slots with what the holders already have, so the page has cards before any reply
    // arrives.
    rebuild();
    return content;
}

void MineDesktopPageState::initStateAsync() {
    services_.tasks.start(provider_.loadDesktopData());
}

void MineDesktopPageState::layoutFrame() {
    DeskTopBasePageStateFit::layoutFrame();
    // The frame may be laid out before the cards are built. A page 1000 wide gives the message
    // card 1000 * 0.283 = 283, and qMax keeps a negative page width from becoming a negative fixed
    // width.
    if (messages_) {
        messages_->setFixedWidth(qMax(0, qRound(pageWidth() * kMineMessageShare)));
    }
}

void MineDesktopPageState::rebuild() {
    if (!messages_) {
        return;  // not built yet
    }
    const MineDesktopModel& model = provider_.state();
    // The retry handlers below capture the provider and the task set, not the page or the card. A
    // retry publishes a new state, which replaces the very card that was tapped.
    MineDesktopProvider* holder = &provider_;
    TaskSet* tasks = &services_.tasks;
    person_->setCard(new MinePersonInfoCard(personSources()));
    // Without a loaded list the curve gets an empty one.
    const auto& exams = globalProvider().read(machineExamResultRecordProvider).machineResultList;
    scoreCurve_->setCard(mineScoreCurveCard(exams ? *exams : std::vector<AiPaper>()));
    tones_->setCard(mineToneCard(
        model, [tasks, holder] { tasks->start(holder->getToneAvgScores()); }, services_.delays));
    pronunciation_->setCard(
        minePronunciationCard(globalProvider().read(homeProvider).examScoreTotalInfoEntity));
    tasks_->setCard(mineTaskCard(
        model, [tasks, holder] { tasks->start(holder->getCountTaskStatus()); }, services_.delays));
    records_->setCard(new MineBasicRecordCard(
        model, [tasks, holder] { tasks->start(holder->getBasicTestRecord()); }, services_.delays));
    points_->setCard(new MinePointsCard(provider_, model));
    // The message card stays the same widget and is told the new model, unlike the cards in the
    // slots.
    messages_->display(model);
}

MineDesktopPage::MineDesktopPage(const ShellServices& services,
                                 GlobalAudioDesktopManager* commentAudio, QWidget* parent)
    : QWidget(parent), state_(new MineDesktopPageState(services, commentAudio, this)) {
    auto* frame = new QVBoxLayout(this);
    frame->setContentsMargins(0, 0, 0, 0);
    frame->addWidget(state_);
}
