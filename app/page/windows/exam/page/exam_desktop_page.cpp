/*
 * Builds the exam home out of a banner and three sections: score totals, category averages and the
 * list of past tests. The page keeps no data of its own. Each section is built from the current
 * state of shared stores, and listeners set up in the constructor swap out just the sections their
 * store feeds. A full rebuild lays out empty slots first and then fills them through the same
 * section methods the listeners use. The record section also depends on a load status, and its
 * retry both reloads the list and hands in papers whose upload had failed.
 */
#include "page/windows/exam/page/exam_desktop_page.h"

#include <array>
#include <memory>
#include <utility>
#include <vector>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "framework/app_context.h"
#include "framework/controller_registry.h"
#include "framework/desktop_shell_calls.h"
#include "framework/global_providers.h"
#include "framework/task_set.h"
#include "framework/vodu_vodez.h"
#include "generated/json/base/dart_number.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "new/base/page_builders/frequent_word_windows_page_builder.h"
#include "new/base/page_builders/machine_exam_desktop_page_builder.h"
#include "new/model/frequent_word_store.h"
#include "new/model/home_store.h"
#include "page/exam/machine_exam/machine_exam_provider.h"
#include "page/exam/machine_exam/machine_exam_result_record/machine_exam_result_record_provider.h"
#include "service/machine_exam_pending_uploads.h"
#include "theme/kx_theme.h"
#include "utils/clog.h"
#include "widget/desktop/desktop_card.h"
#include "widget/dialog/desktop_dialog/exam_home_dialogs.h"
#include "widget/text/custom_text.h"
#include "widget/text/exam_home_look.h"

using SizeExtension::setWidth;

namespace {

constexpr QRgb kExamHomeRed = 0xFFFF5259;
constexpr QRgb kExamHomeOrange = 0xFFFFA501;
// Heights and gaps are in design units; they go through setWidth or examHomePx where they are
// used.
constexpr qreal kExamHomeRecordHeight = 150;
constexpr qreal kExamHomeGap = 11;

// Layout margins and fixed sizes take whole pixels, so the scaled value is rounded here. Radii and
// image sizes call setWidth directly and keep the fraction.
int examHomePx(qreal design) {
    return qRound(setWidth(design));
}

// The panel is created without a parent; the layout it is added to gives it one and with that its
// owner.
DecoratedBox* examHomePanel() {
    BoxDecoration look;
    look.color = Qt::white;
    look.borderRadius = BorderRadius::circular(setWidth(9));
    return new DecoratedBox(look);
}

// Takes the pointer by reference so the caller's field is null afterwards. The view is hidden at
// once, so it doesn't show next to its replacement, but deleted only from the event loop: a click
// inside the view may be what led to the rebuild, and its handler must be able to return.
void examHomeRetire(QWidget*& view) {
    if (view) {
        view->hide();
        view->deleteLater();
        view = nullptr;
    }
}

// A section's place in the page: the section is swapped in and out of it.
QVBoxLayout* examHomeSlot(QBoxLayout* into, int stretch = 0) {
    auto* slot = new QVBoxLayout;
    slot->setContentsMargins(0, 0, 0, 0);
    into->addLayout(slot, stretch);
    return slot;
}

// The nullable number in the text form the category cells read.
QString examHomeNumberText(const std::optional<double>& value) {
    // A missing number becomes the word null, which buildScoreItem2 compares against to show a
    // dash; the two spellings have to stay equal.
    return value ? dart::doubleToString(*value) : QStringLiteral("null");
}

QWidget* examHomeTargetIcon(std::function<void()> onTap) {
    return onCustomClick(
        new ImageItem(QStringLiteral("assets/image/windows/pctest_ic_target@2x.png"), setWidth(14),
                      setWidth(14)),
        std::move(onTap));
}

}  // namespace

// The stores outlast a single page and call back whenever they change, so each callback holds a
// QPointer and does nothing once the page is gone.
ExamDesktopPage::ExamDesktopPage(QWidget* parent)
    : DeskTopBasePageStateFit(parent),
      store_(globalProvider().readNotifier(machineExamResultRecordProvider)) {
    QPointer<ExamDesktopPage> self(this);
    // This event replaces the whole content, banner included, where the store listeners below
    // replace single sections.
    userSubscription_ =
        EventBusUtil::getInstance().on<EventUpUserSuccess>([self](const EventUpUserSuccess&) {
            if (self) {
                self->rebuild();
            }
        });
    // The exam state changes all through a running test; only the count shows here.
    examListener_ = globalProvider().listen(
        machineExamProvider,
        [self](const MachineExamModel& previous, const MachineExamModel& next) {
            if (self && previous.machineExamCount != next.machineExamCount) {
                self->rebuildScore1();
            }
        });
    // The home state feeds both score sections: the average and the word count in the first, the
    // six category averages in the second. Nothing is compared, so each notification rebuilds
    // both.
    homeListener_ = homeStore().addListener([self](const HomeModel&, const HomeModel&) {
        if (self) {
            self->rebuildScore1();
            self->rebuildScore2();
        }
    });
    frequentListener_ = frequentWordStore().addListener(
        [self](const FrequentWordModel& previous, const FrequentWordModel& next) {
            // The loaded flag decides whether the word cell offers its button or the loading text;
            // other changes in this store don't show here.
            if (self && previous.isDataLoaded != next.isDataLoaded) {
                self->rebuildScore1();
            }
        });
    recordListener_ = globalProvider().listen(
        machineExamResultRecordProvider, [self](const MachineExamResultRecordModel& previous,
                                                const MachineExamResultRecordModel& next) {
            // Only the list, its loaded flag and its load's outcome show here.
            if (self && (previous.machineResultList != next.machineResultList ||
                         previous.dataLoaded != next.dataLoaded ||
                         recordLoadStatus(previous) != recordLoadStatus(next))) {
                self->rebuildTestRecord();
            }
        });
}

// Every id goes back to the store that issued it. A listener added here without a matching removal
// would stay registered after the page is destroyed.
ExamDesktopPage::~ExamDesktopPage() {
    userSubscription_.cancel();
    globalProvider().readNotifier(machineExamProvider).removeListener(examListener_);
    homeStore().removeListener(homeListener_);
    frequentWordStore().removeListener(frequentListener_);
    store_.removeListener(recordListener_);
}

// The lower bound belongs to the better band: 59.9 is red, 60 and 79.9 are orange, 80 takes the
// normal ink.
QColor ExamDesktopPage::categoryScoreColor(double value) {
    if (value < 60) {
        return QColor::fromRgba(kExamHomeRed);
    }
    if (value < 80) {
        return QColor::fromRgba(kExamHomeOrange);
    }
    return examHomeInk();
}

// An error wins over the loaded flag, so a failed reload shows the error even when an earlier list
// is still there. Without an error the flag alone decides between success and loading.
DesktopLoadStatus ExamDesktopPage::recordLoadStatus(const MachineExamResultRecordModel& model) {
    if (model.machineRecordLoadStatus == DesktopLoadStatus::error) {
        return DesktopLoadStatus::error;
    }
    return model.dataLoaded ? DesktopLoadStatus::success : DesktopLoadStatus::loading;
}

// The texts come in the order of the cells in buildScore2. An entry is null if its widget has been
// destroyed since.
QList<CustomText*> ExamDesktopPage::categoryTexts() const {
    QList<CustomText*> texts;
    for (const QPointer<CustomText>& text : categoryTexts_) {
        texts.append(text);
    }
    return texts;
}

// Only starts the load; the result reaches the page through the record listener, which rebuilds
// that section.
void ExamDesktopPage::initStateAsync() {
    store_.getRecordList();
}

// The holder and its root layout stay for the life of the view, while rebuild exchanges the
// content inside them.
QWidget* ExamDesktopPage::buildUI() {
    auto* holder = new QWidget;
    root_ = new QVBoxLayout(holder);
    root_->setContentsMargins(0, 0, 0, 0);
    rebuild();
    return holder;
}

void ExamDesktopPage::rebuild() {
    // An event can arrive before buildUI has made the root layout. It can be dropped, because the
    // first build reads the current state anyway.
    if (!root_) {
        return;
    }
    ++buildCount_;
    examHomeRetire(content_);
    // The old sections are children of the retired content and go with it. Their pointers are
    // cleared rather than retired one by one, so that the section rebuilds below don't touch
    // widgets already on their way out.
    score1_ = score2_ = record_ = nullptr;
    content_ = new QWidget;
    auto* column = new QVBoxLayout(content_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(examHomePx(kExamHomeGap));

    auto* top = new QHBoxLayout;
    top->setSpacing(examHomePx(kExamHomeGap));
    auto* left = new QVBoxLayout;
    left->setSpacing(examHomePx(kExamHomeGap));
    left->addWidget(buildTestBanner());
    // The stretch gives the totals whatever height the banner leaves, so the left column fills the
    // row beside the category panel.
    score1Slot_ = examHomeSlot(left, 1);
    top->addLayout(left, 1);
    score2Slot_ = examHomeSlot(top);
    column->addLayout(top);
    // The record card reaches down to the page's bottom; a longer list scrolls the page.
    recordSlot_ = examHomeSlot(column, 1);
    // The sections are filled in only after the slots exist, as each section rebuild returns early
    // without its slot.
    root_->addWidget(content_);

    rebuildScore1();
    rebuildScore2();
    rebuildTestRecord();
}

// Swaps this one section inside its slot, leaving the rest of the page as it is; the two methods
// below work the same way. Safe to call before the page is built, when there is no slot yet.
void ExamDesktopPage::rebuildScore1() {
    if (!score1Slot_) {
        return;
    }
    examHomeRetire(score1_);
    score1_ = buildScore1();
    score1Slot_->addWidget(score1_);
}

void ExamDesktopPage::rebuildScore2() {
    if (!score2Slot_) {
        return;
    }
    examHomeRetire(score2_);
    score2_ = buildScore2();
    score2Slot_->addWidget(score2_);
}

void ExamDesktopPage::rebuildTestRecord() {
    if (!recordSlot_) {
        return;
    }
    examHomeRetire(record_);
    record_ = buildTestRecord();
    recordSlot_->addWidget(record_);
}

// Reads no store, so only a full rebuild creates it anew.
QWidget* ExamDesktopPage::buildTestBanner() {
    auto* banner = examHomePanel();
    auto* column = new QVBoxLayout(banner);
    column->setContentsMargins(examHomePx(24), examHomePx(20), examHomePx(24), examHomePx(20));
    column->setSpacing(examHomePx(8));
    column->addWidget(examHomeText(QStringLiteral("你好，欢迎使用SonaraOravin仿真考场测试平台"),
                                   font_config::kBoldWeight, 18, examHomeInk()));
    column->addWidget(examHomeText(QStringLiteral("沉浸式还原正式考试流程"),
                                   font_config::kNormalWeight, 13, examHomeInk(0.5)));
    column->addSpacing(examHomePx(6));
    BoxDecoration accent;
    accent.color = QColor::fromRgba(KXTheme::kAccentColor);
    // Half the button's height of 34, which makes its ends round; the click area below uses the
    // same radius so that both outlines match.
    accent.borderRadius = BorderRadius::circular(setWidth(17));
    auto* button = new DecoratedBox(accent);
    button->setFixedSize(examHomePx(120), examHomePx(34));
    auto* inside = new QHBoxLayout(button);
    inside->setContentsMargins(0, 0, 0, 0);
    inside->addWidget(
        examHomeText(QStringLiteral("立即测试"), font_config::kMediumWeight, 14, Qt::white), 0,
        Qt::AlignCenter);
    QPointer<ExamDesktopPage> self(this);
    CustomClickOptions rounded;
    rounded.borderRadius = setWidth(17);
    startButton_ = onCustomClick(
        button,
        [self] {
            if (self) {
                self->startTest();
            }
        },
        rounded);
    column->addWidget(startButton_, 0, Qt::AlignLeft);
    return banner;
}

void ExamDesktopPage::startTest() {
    MachineExamDesktopPageArgs args;
    args.fromTaskPage = false;
    ones().to(MachineExamDesktopPageBuilder::pageOf(std::move(args),
                                                    QStringLiteral("MachineExamDesktopPage")));
}

// Draws on three stores at once: the exam count, the home totals and the frequent words' loaded
// flag. That is why three different listeners rebuild this section.
QWidget* ExamDesktopPage::buildScore1() {
    const int count = globalProvider().read(machineExamProvider).machineExamCount;
    const HomeModel& home = homeStore().state();
    const std::optional<double> average = home.examScoreTotalInfoEntity.avgScore;
    const bool loaded = frequentWordStore().state().isDataLoaded;
    auto* panel = examHomePanel();
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, examHomePx(16), 0, examHomePx(16));
    row->setSpacing(0);
    // The word cell sets only one of these two, depending on the loaded flag. Clearing both first
    // keeps the other from still pointing into the retired section.
    frequentWordsButton_ = nullptr;
    frequentLoadingText_ = nullptr;
    // Finds the number inside a finished cell by the object name buildScoreItem1 gives it;
    // renaming it there would leave these fields null.
    const auto valueOf = [](QWidget* cell) {
        return cell->findChild<CustomText*>(QStringLiteral("scoreValue"));
    };
    QWidget* exams = buildScoreItem1(QString::number(count), QStringLiteral("累计次数"));
    examCountText_ = valueOf(exams);
    row->addWidget(exams, 1);
    // A missing average shows a dash. A present one is printed as it is, without the one-decimal
    // rounding of the category cells.
    QWidget* averaged = buildScoreItem1(
        average ? dart::doubleToString(*average) : QStringLiteral("-"), QStringLiteral("平均分"));
    averageText_ = valueOf(averaged);
    row->addWidget(averaged, 1);
    // The flag matters for this cell alone, since buildScoreItem1 looks at it only under this
    // label.
    QWidget* frequent =
        buildScoreItem1(QString::number(home.totalNumber), QStringLiteral("常错字词"), loaded);
    frequentCountText_ = valueOf(frequent);
    row->addWidget(frequent, 1);
    return panel;
}

QWidget* ExamDesktopPage::buildScoreItem1(const QString& value, const QString& label,
                                          bool isDataLoaded) {
    auto* cell = new QWidget;
    auto* column = new QVBoxLayout(cell);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(examHomePx(4));
    CustomText* valueText =
        examHomeText(value, font_config::kBoldWeight, 24, examHomeInk(), QStringLiteral("DIN"));
    valueText->setObjectName(QStringLiteral("scoreValue"));
    column->addWidget(valueText, 0, Qt::AlignHCenter);
    auto* labelRow = new QHBoxLayout;
    labelRow->setSpacing(examHomePx(6));
    labelRow->addStretch(1);
    labelRow->addWidget(examHomeText(label, font_config::kNormalWeight, 12, examHomeInk(0.5)));
    // The label text itself selects the extra control, so it must stay the same as the one
    // buildScore1 passes.
    if (label == QStringLiteral("常错字词")) {
        if (isDataLoaded) {
            BoxDecoration outline;
            outline.borderColor = QColor::fromRgba(KXTheme::kAccentColor);
            outline.borderWidth = 1;
            outline.borderRadius = BorderRadius::circular(setWidth(9));
            auto* look = new DecoratedBox(outline);
            auto* inside = new QHBoxLayout(look);
            inside->setContentsMargins(examHomePx(8), examHomePx(1), examHomePx(8), examHomePx(1));
            inside->addWidget(examHomeText(QStringLiteral("查看"), font_config::kNormalWeight, 11,
                                           QColor::fromRgba(KXTheme::kAccentColor)));
            // The handler captures nothing of the page, so it needs no guard, unlike the start
            // button's.
            frequentWordsButton_ = onCustomClick(look, [] {
                FrequentWordWindowsPageArgs args;
                args.type = BasicTrainType::flatTongue;
                args.tabIndex = 0;
                ones().to(FrequentWordWindowsPageBuilder::pageOf(
                    args, QStringLiteral("FrequentWordWindowsPage")));
            });
            labelRow->addWidget(frequentWordsButton_);
        } else {
            frequentLoadingText_ = examHomeText(QStringLiteral("加载中"),
                                                font_config::kNormalWeight, 11, examHomeInk(0.5));
            labelRow->addWidget(frequentLoadingText_);
        }
    }
    // Together with the stretch at the start of the row this centres the label and its control as
    // one group under the number.
    labelRow->addStretch(1);
    column->addLayout(labelRow);
    return cell;
}

QWidget* ExamDesktopPage::buildScore2() {
    const ExamScoreTotalInfoEntity& totals = homeStore().state().examScoreTotalInfoEntity;
    const std::array<std::pair<std::optional<double>, QString>, 6> cells = {{
        {totals.avgZcsScore, QStringLiteral("平翘舌")},
        {totals.avgNasalScore, QStringLiteral("前后鼻音")},
        {totals.avgToneScore, QStringLiteral("声调")},
        {totals.avgNlhfScore, QStringLiteral("nl/hf")},
        {totals.avgJqxScore, QStringLiteral("jqx")},
        {totals.avgOtherScore, QStringLiteral("其他")},
    }};
    // Each cell appends its text, so without this the list would grow by six on every rebuild and
    // begin with texts of retired panels.
    categoryTexts_.clear();
    auto* panel = examHomePanel();
    panel->setMinimumWidth(examHomePx(300));
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(examHomePx(20), examHomePx(16), examHomePx(20), examHomePx(16));
    grid->setVerticalSpacing(examHomePx(12));
    grid->setHorizontalSpacing(examHomePx(20));
    // Two cells to a row, filled from left to right: index 3 lands in row 1, column 1, and the
    // last, index 5, in row 2, column 1.
    for (int i = 0; i < static_cast<int>(cells.size()); ++i) {
        grid->addWidget(buildScoreItem2(examHomeNumberText(cells[i].first), cells[i].second), i / 2,
                        i % 2);
    }
    return panel;
}

// Takes the score as text, with a dash or the word null meaning no score: the cell then shows a
// dash in the normal ink.
QWidget* ExamDesktopPage::buildScoreItem2(const QString& value, const QString& label) {
    QString shown = QStringLiteral("-");
    QColor color = examHomeInk();
    if (value != QStringLiteral("-") && value != QStringLiteral("null")) {
        clog(QStringLiteral("score: ") + value);
        // Text that is no number counts as 0 and shows as a red 0.0. The colour is chosen from the
        // unrounded number, so 79.96 reads 80.0 but is orange.
        const double number = dart::tryParseDouble(value).value_or(0);
        color = categoryScoreColor(number);
        shown = dart::toStringAsFixed(number, 1);
    }
    auto* cell = new QWidget;
    auto* column = new QVBoxLayout(cell);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(examHomePx(2));
    auto* text = examHomeText(shown, font_config::kBoldWeight, 20, color, QStringLiteral("DIN"));
    categoryTexts_.append(text);
    column->addWidget(text);
    auto* labelRow = new QHBoxLayout;
    labelRow->setSpacing(examHomePx(4));
    labelRow->addWidget(examHomeText(label, font_config::kNormalWeight, 12, examHomeInk(0.5)));
    // Like the word cell above, the tip icon is tied to the label's exact text, here the last
    // entry in buildScore2.
    if (label == QStringLiteral("其他")) {
        // The dialog is a coroutine, so it is handed to the application's task set to run instead
        // of being awaited in the click.
        categoryTipButton_ =
            examHomeTargetIcon([] { appContext().tasks().start(showFrequentTipDialog()); });
        labelRow->addWidget(categoryTipButton_);
    }
    labelRow->addStretch(1);
    column->addLayout(labelRow);
    return cell;
}

// Builds the whole card anew for each status: the load view gets the status and the retry action,
// and the list itself only exists after a success.
QWidget* ExamDesktopPage::buildTestRecord() {
    const MachineExamResultRecordModel& model = store_.state();
    recordTipButton_ = examHomeTargetIcon([] { showRecordTipsDialog(); });
    DesktopCard::Options card;
    card.title = QStringLiteral("测试记录");
    card.targetWidget = recordTipButton_;
    QPointer<ExamDesktopPage> self(this);
    DesktopLoadStateView::Options load;
    load.status = recordLoadStatus(model);
    load.height = setWidth(kExamHomeRecordHeight);
    load.onRetry = [self] {
        if (self) {
            self->retryRecordLoad();
        }
    };
    // At most one of grid with footer or empty view is made below, and neither while loading or
    // after an error, so all three start out null.
    recordGrid_ = nullptr;
    recordEmptyView_ = nullptr;
    recordFooter_ = nullptr;
    // The list is read only on success, because buildRecordBody dereferences it without a check;
    // the other states get a blank widget. This has to come before the options are moved into the
    // load view, as it still reads their status.
    QWidget* body =
        load.status == DesktopLoadStatus::success ? buildRecordBody(model) : new QWidget;
    recordLoadView_ = new DesktopLoadStateView(std::move(load), body);
    auto* padded = new QWidget;
    auto* margins = new QVBoxLayout(padded);
    margins->setContentsMargins(examHomePx(14), 0, examHomePx(14), 0);
    margins->addWidget(recordLoadView_);
    recordCard_ = new DesktopCard(std::move(card), padded);
    return recordCard_;
}

// Shares ownership of the list instead of referring to the model's: the grid's builder below keeps
// the copy, so the papers stay alive even if the store replaces its list meanwhile.
QWidget* ExamDesktopPage::buildRecordBody(const MachineExamResultRecordModel& model) {
    const std::shared_ptr<std::vector<AiPaper>> list = model.machineResultList;
    clog(QStringLiteral("machineExamResultRecordPage resultList ") +
         toString(TestResultType::machine) + QStringLiteral(" ") + QString::number(list->size()));
    if (list->empty()) {
        auto* empty = new QWidget;
        empty->setFixedHeight(examHomePx(kExamHomeRecordHeight));
        auto* column = new QVBoxLayout(empty);
        column->setContentsMargins(0, 0, 0, 0);
        column->addStretch(1);
        column->addWidget(
            new ImageItem(
                QStringLiteral("assets/image/machine_exam/record/xcointask_img_notask1.png"),
                setWidth(80), setWidth(100)),
            0, Qt::AlignHCenter);
        column->addWidget(examHomeText(QStringLiteral("空空如也，快去测试吧"),
                                       font_config::kNormalWeight, 13, examHomeInk(0.25)),
                          0, Qt::AlignHCenter);
        column->addStretch(1);
        recordEmptyView_ = empty;
        return empty;
    }
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(examHomePx(12));
    CustomGridView::Options grid;
    grid.itemCount = static_cast<int>(list->size());
    grid.crossAxisCount = 2;
    grid.crossAxisSpacing = setWidth(kExamHomeGap);
    grid.mainAxisSpacing = setWidth(kExamHomeGap);
    // The index runs below the item count taken from this same list, so the lookup stays in range.
    // Whether a paper still waits for upload is asked when its card is built; a later change shows
    // once the section is rebuilt.
    grid.itemBuilder = [list](QWidget*, int index) -> QWidget* {
        const AiPaper& paper = list->at(static_cast<std::size_t>(index));
        ScoreCardItem::Options options;
        options.waitingUpload = MachineExamPendingUploads().holds(paper.id);
        return new ScoreCardItem(index, paper, TestResultType::machine, std::move(options));
    };
    recordGrid_ = new CustomGridView(std::move(grid));
    column->addWidget(recordGrid_);
    auto* footer = examHomeText(QStringLiteral("没有更多了"), font_config::kNormalWeight, 12,
                                examHomeInk(0.25));
    recordFooter_ = footer;
    column->addWidget(footer, 0, Qt::AlignHCenter);
    // Takes up the spare height when the card is taller than the list, which keeps the rows and
    // the footer at the top.
    column->addStretch(1);
    return body;
}

// Runs the page's own load again and, beside it, a task that also hands in pending papers. The
// task works on global providers and uses none of the page's fields, so it doesn't rely on the
// page staying open.
void ExamDesktopPage::retryRecordLoad() {
    store_.getRecordList();
    appContext().tasks().start(reloadRecordsThenHandIn());
}

QCoro::Task<void> ExamDesktopPage::reloadRecordsThenHandIn() {
    co_await globalProvider().readNotifier(machineExamResultRecordProvider).getMachineListOnline();
    // The load reports its outcome through the store's status rather than a return value. Anything
    // but success ends the task here, so no upload is tried while the list can't be fetched.
    if (globalProvider().read(machineExamResultRecordProvider).machineRecordLoadStatus !=
        DesktopLoadStatus::success) {
        co_return;
    }
    // The service answers again: the exams finished while it was away go up now, and the list
    // is loaded once more to show them, instead of at the next start.
    co_await desktopShellCalls().retryFailedMachinePapersAndRefresh();
}
