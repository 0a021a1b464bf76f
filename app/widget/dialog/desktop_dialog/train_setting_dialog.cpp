/*
 * Lets the learner set up a training run and then starts it. showTrainSettingDialog resets the
 * shared TrainSettingDialogState for the chosen mode and shows a DialogContent over it. The
 * content is made of sections that rebuild when the state values they watch change, so taps and
 * count queries write to the state and the view follows. Starting turns the state and the
 * arguments into a page, closes the dialog and then opens that page. A single training can instead
 * go back to the item picker, which reopens this dialog with the new choice.
 */
#include "widget/dialog/desktop_dialog/train_setting_dialog.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include <QHBoxLayout>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "entity/train_type_model_entity.h"
#include "framework/delay_scheduler.h"
#include "framework/global_providers.h"
#include "framework/page_builder.h"
#include "framework/task_set.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/dialog/base_dialog.h"
#include "lib_base/route/route_resolver.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "new/base/page_builders/basic_train_test_desktop_page_builder.h"
#include "new/base/practice_store.h"
#include "new/model/frequent_word_store.h"
#include "theme/kx_theme.h"
#include "utils/clog.h"
#include "utils/permission_utils.h"
#include "utils/test/train_utils.h"
#include "utils/toast_utils.h"
#include "widget/bottom_sheet/train_setup_bottom_bar.h"
#include "widget/bottom_sheet/train_setup_counts.h"
#include "widget/bottom_sheet/train_setup_look.h"
#include "widget/bottom_sheet/train_setup_start.h"
#include "widget/bottom_sheet/train_setup_state.h"
#include "widget/bottom_sheet/train_switch_box.h"
#include "widget/bottom_sheet/train_word_count_area.h"
#include "widget/bottom_sheet/train_word_count_plans.h"
#include "widget/controls_state.h"
#include "widget/dialog/desktop_dialog/single_train_desktop_dialog.h"
#include "widget/text/custom_text.h"

using SizeExtension::setWidth;
using SizeExtension::setWidthPx;

namespace {

constexpr qreal kSettingDialogWidth = 380;
constexpr qreal kSettingDialogHeight = 550;
// Kept free above and below the dialog in a window too low for it.
constexpr int kSettingDialogWindowGap = 24;
// The wait between closing this dialog and opening the item picker in reselectSingleTrain.
constexpr auto kSettingReselectPause = std::chrono::milliseconds(300);
const QColor kSettingInk = QColor::fromRgba(KXTheme::kBaseTextColor);
const QColor kSettingInkHalf = QColor::fromRgba(0x80203D40);

QString settingIntensiveLabel(IntensiveTrainType type) {
    return type == IntensiveTrainType::frequent ? QStringLiteral("常错字词")
                                                : QStringLiteral("收藏字词");
}

// The advice for one chip of a type from the learner's per-sound averages: none for the whole
// type, an unknown chip or no scores.
QCoro::Task<QString> settingSubTypeTip(BasicTrainType type, int index,
                                       std::optional<TrainDataWithScore> scores) {
    const QStringList labels = TrainUtils::getSubTypeList(static_cast<int64_t>(type));
    // The range tests have to stand before labels.at(index), which must not be called with an
    // index outside the list. Index 0 stands for the whole type, so with 4 labels only 1 to 3 can
    // get advice.
    if (index < 1 || index >= labels.size() || labels.at(index).isEmpty() || !scores) {
        co_return QString();
    }
    const QString label = labels.at(index);
    const QString advice = co_await TrainUtils::getSubTypeTrainAdvice(label, *scores);
    clog(QStringLiteral("_getSubTypeTip subType=") + label + QStringLiteral(" tips=") + advice);
    co_return advice;
}

// The advice for the one item of a single training; none without scores.
QCoro::Task<QString> settingSingleTrainTip(QString content,
                                           std::optional<TrainDataWithScore> scores) {
    if (content.isEmpty() || !scores) {
        co_return QString();
    }
    co_return co_await TrainUtils::getSubTypeTrainAdvice(content, *scores);
}

}  // namespace

// Entry point for the basic and the intensive modes. The state is filled before DialogContent is
// created, because the constructor already asks it for the mode. The state belongs to the services
// and outlasts the dialog, so the values of an earlier opening have to be reset here.
void showTrainSettingDialog(const ControlsServices& services, TrainType trainMode,
                            TrainSettingDialogOptions options) {
    TrainSettingDialogState& state = services.state.trainSettingDialog();
    state.trainMode = trainMode;
    // Stays 0 in the basic mode, where the dialog takes its counts from the state instead. For an
    // intensive training it is the size of the frequent or the collected word list at the moment
    // of opening, and it does not change while the dialog is open.
    int64_t wordTotal = 0;
    if (trainMode != TrainType::basic) {
        const FrequentWordModel& words = frequentWordStore().state();
        wordTotal = static_cast<int64_t>(options.intensiveTrainType == IntensiveTrainType::frequent
                                             ? words.testWords.size()
                                             : words.collectAll.size());
    }
    state.availableWordCount = wordTotal;
    resetDialog(state, wordTotal);
    calTestTime(state);
    DialogContentArgs args;
    args.trainMode = trainMode;
    args.basicTrainType = options.basicTrainType;
    args.intensiveTrainType = options.intensiveTrainType;
    args.wordTotal = wordTotal;
    args.taskId = options.taskId;
    // A basic training is titled by its type, an intensive one by its word source. The option that
    // does not fit the mode is still passed on, but does not affect the title.
    args.title = trainMode == TrainType::basic
                     ? TrainUtils::getBasicTrainLabel(options.basicTrainType)
                     : settingIntensiveLabel(options.intensiveTrainType);
    args.selectSingleContentList = std::move(options.selectSingleContentList);
    args.combinePy = std::move(options.combinePy);
    DialogOptions show;
    show.tag = QString::fromLatin1(kTrainSettingDialogTag);
    show.alignment = Qt::AlignCenter;
    show.clickMaskDismiss = true;
    show.useAnimation = true;
    showDialogKX(new DialogContent(services, std::move(args)), std::move(show));
}

// Lays out a fixed header, a scrolling middle and a fixed bottom bar. From here on args_ has to be
// used, since args has been moved from.
DialogContent::DialogContent(const ControlsServices& services, DialogContentArgs args,
                             QWidget* parent)
    : TrainSetupContent(services, parent),
      args_(std::move(args)),
      state_(services.state.trainSettingDialog()) {
    setObjectName(QStringLiteral("trainSettingDialog"));
    setFixedWidth(setWidthPx(kSettingDialogWidth));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildHeader());
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Both the scroll area and its viewport have to stay unfilled, or they would cover the white
    // panel that paintEvent draws.
    scroll->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    scroll->viewport()->setAutoFillBackground(false);
    // The section keeps the builder and runs it again when refresheet fires, so buildMiddle must
    // be able to run more than once.
    middle_ = new TrainSetupSection([this] { return buildMiddle(); });
    middle_->watch(state_.refresheet);
    scroll->setWidget(middle_);
    // The scroll area fills what it holds; the panel's white shows through instead.
    middle_->setAutoFillBackground(false);
    column->addWidget(scroll, 1);
    // noWords() is worked out when the bar is built, not when it is tapped. The bar therefore
    // watches both counts; otherwise it would keep the answer from before a query finished or
    // another chip was chosen.
    bottom_ = new TrainSetupSection([this]() -> QWidget* {
        return new TrainSetupBottomBar(state_, TrainSetupTwin::dialog, noWords(),
                                       [this] { start(); });
    });
    bottom_->watch(state_.refresheet)
        ->watch(state_.selectedSubTypeCount)
        ->watch(state_.singleTrainAvailableCount)
        ->watch(state_.estimatedTrainTime)
        ->watch(state_.intensiveEstimatedTrainTime);
    column->addWidget(bottom_);
    // Only a single training with chosen items starts its count query here. The other basic types
    // start theirs when a range chip is tapped.
    if (isSingle() && args_.selectSingleContentList && !args_.selectSingleContentList->empty()) {
        services_.tasks.start(querySingleTrainCount(services_.database, state_,
                                                    args_.combinePy.value_or(QString()),
                                                    *args_.selectSingleContentList));
    }
}

QSize DialogContent::sizeHint() const {
    // A low host takes a shorter dialog: the middle scrolls, the header and the start button
    // stay whole.
    int height = setWidthPx(kSettingDialogHeight);
    // The gap is taken off twice, once above and once below. In a host 500 pixels high the limit
    // is 500 - 2 * 24 = 452, so a dialog of 550 pixels shrinks to 452, while a host of 700 leaves
    // it at 550. Without a parent the full design height is returned.
    if (const QWidget* host = parentWidget()) {
        height = std::min(height, host->height() - 2 * kSettingDialogWindowGap);
    }
    return {setWidthPx(kSettingDialogWidth), height};
}

QString DialogContent::title() const {
    return title_->span().text;
}

// The widget draws its own rounded white panel, which the transparent middle lets show through.
void DialogContent::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    BoxDecoration look;
    look.color = Qt::white;
    look.borderRadius = BorderRadius::circular(setWidth(16));
    look.paint(painter, QRectF(rect()));
}

// The mode has to be tested as well, because args_.basicTrainType holds a value in the intensive
// modes too and means nothing there.
bool DialogContent::isSingle() const {
    return state_.isBasicMode() && args_.basicTrainType == BasicTrainType::single;
}

QWidget* DialogContent::buildHeader() {
    auto* header = new QWidget;
    header->setFixedHeight(setWidthPx(60));
    auto* line = new QHBoxLayout(header);
    line->setContentsMargins(setWidthPx(16), 0, setWidthPx(16), 0);
    line->setSpacing(0);
    auto* resetLook = new QWidget;
    auto* resetLine = new QHBoxLayout(resetLook);
    resetLine->setContentsMargins(0, 0, 0, 0);
    resetLine->setSpacing(setWidthPx(4));
    resetLine->addWidget(new ImageItem(QStringLiteral("assets/image/train/trainpopup_ic_reset.png"),
                                       setWidth(24), setWidth(24)));
    resetLine->addWidget(
        trainSetupLabel(QStringLiteral("重置"), font_config::normal13(), kSettingInkHalf));
    // Resets with the same word total that was used on opening, so an intensive training returns
    // to a setup that fits its list.
    reset_ = onCustomClick(resetLook, [this] {
        resetDialog(state_, args_.wordTotal);
        toastUtils().show(QStringLiteral("已重置设置~"));
    });
    // The reset control takes 60 units on the left. On the right, the spacing of 20 and the close
    // box of 40 add up to the same 60, which keeps the title centred in the dialog. A change on
    // one side needs the same change on the other.
    reset_->setFixedWidth(setWidthPx(60));
    line->addWidget(reset_);
    title_ = trainSetupLabel(args_.title, font_config::medium16(), kSettingInk, Qt::AlignHCenter);
    line->addWidget(title_, 1);
    line->addSpacing(setWidthPx(20));
    auto* closeBox = new QWidget;
    closeBox->setFixedSize(setWidthPx(40), setWidthPx(40));
    auto* closeLine = new QHBoxLayout(closeBox);
    closeLine->setContentsMargins(0, 0, 0, 0);
    closeLine->addWidget(
        new ImageItem(QStringLiteral("assets/image/machine_exam/common_ic_popupclose1.png"),
                      setWidth(24), setWidth(24)),
        0, Qt::AlignCenter);
    close_ =
        onCustomClick(closeBox, [] { dismissDialog(QString::fromLatin1(kTrainSettingDialogTag)); });
    line->addWidget(close_);
    return header;
}

// Runs on each rebuild of the middle section and creates its children anew, so countArea_,
// switches_ and the other members set on the way point to the latest build. Parts that do not
// apply return null and are left out of the column.
QWidget* DialogContent::buildMiddle() {
    auto* middle = new QWidget;
    auto* column = new QVBoxLayout(middle);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const bool basic = state_.isBasicMode();
    if (isSingle()) {
        if (QWidget* scope = buildSingleTrainScope()) {
            column->addWidget(scope);
        }
    }
    if (basic) {
        if (QWidget* range = buildTrainRange()) {
            column->addWidget(range);
        }
        column->addWidget(buildTips());
    }
    if (isSingle()) {
        column->addSpacing(setWidthPx(19));
    }
    column->addWidget(trainWordCountHeading());
    countArea_ = new TrainSetupSection([this] { return buildWordCountArea(); });
    // Each basic kind watches the one count its plan is built from. An intensive training watches
    // nothing, since its total is fixed in args_.
    if (isSingle()) {
        countArea_->watch(state_.singleTrainAvailableCount);
    } else if (basic) {
        countArea_->watch(state_.selectedSubTypeCount);
    }
    column->addWidget(countArea_);
    switches_ = new TrainSetupSection([this]() -> QWidget* {
        // Returning null leaves the section empty while the extra settings are folded away.
        // Because trainShowMoreSetting is watched, unfolding them runs this builder again.
        if (!state_.trainShowMoreSetting.value()) {
            return nullptr;
        }
        return new TrainSwitchBox(state_, TrainSetupTwin::dialog);
    });
    switches_->watch(state_.trainShowMoreSetting)
        ->watch(state_.trainShowPy)
        ->watch(state_.trainAutoPlay)
        ->watch(state_.trainVsResult)
        ->watch(state_.trainResultShowTime);
    column->addWidget(switches_);
    column->addSpacing(setWidthPx(20));
    // Takes up spare height at the end, so that the parts stay at the top when the scroll area is
    // taller than they are.
    column->addStretch();
    return middle;
}

QWidget* DialogContent::buildSingleTrainScope() {
    // There is nothing to name without chosen items; buildMiddle then adds no scope line.
    if (!args_.selectSingleContentList || args_.selectSingleContentList->empty()) {
        return nullptr;
    }
    scope_ = new TrainSingleScope(
        singleTrainScopeText(args_.combinePy.value_or(QString()), *args_.selectSingleContentList),
        [this] { reselectSingleTrain(); });
    return scope_;
}

QWidget* DialogContent::buildTrainRange() {
    const BasicTrainType type = args_.basicTrainType;
    const QStringList labels = TrainUtils::getSubTypeList(static_cast<int64_t>(type));
    // The whole range and a single training have no sub-types to choose from, and a type without
    // labels would give an empty row.
    if (type == BasicTrainType::all || type == BasicTrainType::single || labels.isEmpty()) {
        return nullptr;
    }
    chips_ = new TrainRangeChips(
        labels, state_.selectedSubType, {52, 32, 10}, [this, type, labels](int index) {
            // A task prescribes its range. Returning before the state is touched keeps both the
            // selected chip and its word count as they were.
            if (args_.taskId) {
                toastUtils().show(QStringLiteral("任务训练范围不可切换"));
                return;
            }
            // The selection has to be stored before the query starts: the query is given the state
            // and the labels but not the tapped index. Storing it also reaches the listener that
            // buildTips registers, which looks up the new tip.
            state_.selectedSubType.set(index);
            services_.tasks.start(
                getSelectedSubTypeCountDialog(services_.database, state_, type, labels));
        });
    return chips_;
}

// There are three cases. One single item gets advice from its own scores, the whole range or
// several items get the fixed text of the type, and any other type gets a tip that follows the
// selected chip.
QWidget* DialogContent::buildTips() {
    tips_ = new TrainTipsArea(services_.tasks);
    const BasicTrainType type = args_.basicTrainType;
    const std::vector<SelectSingleContent> items =
        args_.selectSingleContentList.value_or(std::vector<SelectSingleContent>());
    if (type == BasicTrainType::single && items.size() == 1) {
        // The item text is captured by value because the local list is gone when the lookup runs.
        // The scores are read inside the callback, so they are those of that moment and not of the
        // dialog's opening.
        tips_->lookUp(
            [content = items.front().content, &practice = services_.practice] {
                return settingSingleTrainTip(content, practice.store().state().trainDataWithScore);
            },
            QString(), QString());
    } else if (type == BasicTrainType::all || type == BasicTrainType::single) {
        tips_->setText(TrainUtils::getTrainBottomSheetTips(type));
    } else {
        // The general text of the type goes along with each lookup, since settingSubTypeTip gives
        // an empty text for chip 0, for an empty label and when there are no scores.
        const QString typeTip = TrainUtils::getTrainBottomSheetTips(type);
        QPointer<TrainTipsArea> tips = tips_;
        const auto refresh = [tips, type, typeTip, &practice = services_.practice](int index) {
            tips->lookUp(
                [type, index, &practice] {
                    return settingSubTypeTip(type, index,
                                             practice.store().state().trainDataWithScore);
                },
                typeTip, typeTip);
        };
        state_.selectedSubType.ever(tips_, refresh);
        // Looks up the tip for the chip that is already selected at build time; the line above
        // handles the changes after it.
        refresh(state_.selectedSubType.value());
    }
    return tips_;
}

// Picks the word count plan for the mode. The counts are read as plain values here, so a new count
// shows only because the section watching it calls this again.
QWidget* DialogContent::buildWordCountArea() {
    if (!state_.isBasicMode()) {
        return new TrainWordCountArea(state_, TrainSetupTwin::dialog,
                                      intensiveWordCountPlan(args_.wordTotal));
    }
    if (isSingle()) {
        return new TrainWordCountArea(
            state_, TrainSetupTwin::dialog,
            dialogSingleWordCountPlan(state_, state_.singleTrainAvailableCount.value()));
    }
    return new TrainWordCountArea(
        state_, TrainSetupTwin::dialog,
        dialogBasicWordCountPlan(state_, state_.selectedSubTypeCount.value()));
}

// An intensive training is judged by the fixed total from opening, a basic one by the current
// count of its kind. In the basic mode exactly 0 means no words.
bool DialogContent::noWords() const {
    if (!state_.isBasicMode()) {
        return args_.wordTotal <= 0;
    }
    return (isSingle() ? state_.singleTrainAvailableCount.value()
                       : state_.selectedSubTypeCount.value()) == 0;
}

void DialogContent::reselectSingleTrain() {
    if (args_.taskId) {
        toastUtils().show(QStringLiteral("任务训练范围不可切换"));
        return;
    }
    // The picker replaces this dialog, so this one is closed first and the picker follows after
    // the pause. The delayed callback captures no this, only copies of the services, the list and
    // the task id.
    dismissDialog(QString::fromLatin1(kTrainSettingDialogTag));
    std::vector<SelectSingleContent> list =
        args_.selectSingleContentList.value_or(std::vector<SelectSingleContent>());
    const std::optional<int64_t> taskId = args_.taskId;
    // The dialog is closed by then: the reopening holds its own copy of the services.
    services_.delays.schedule(
        kSettingReselectPause, &state_, [services = services_, list = std::move(list), taskId] {
            // A choice in the picker opens a fresh setting dialog with the new items and their
            // combination text, which starts again from a reset state. The callback's first
            // argument is not needed.
            showSingleTrainDesktopDialog(
                services,
                [services, taskId](int, std::vector<SelectSingleContent> chosen,
                                   QString combinePy) {
                    TrainSettingDialogOptions options;
                    options.basicTrainType = BasicTrainType::single;
                    options.selectSingleContentList = std::move(chosen);
                    options.combinePy = std::move(combinePy);
                    options.taskId = taskId;
                    showTrainSettingDialog(services, TrainType::basic, std::move(options));
                },
                list);
        });
}

void DialogContent::start() {
    // Without the recording permission nothing is started and the dialog stays open with its
    // settings.
    if (!PermissionUtils::initAudioRecorderPermission()) {
        return;
    }
    PageBuilder page;
    if (state_.isBasicMode()) {
        const BasicTrainType type = args_.basicTrainType;
        // The card tells the test page what is trained. A single training with a list carries its
        // items and combination text, any other type except the whole range gets a card with its
        // label and a score of 0, and the whole range goes without one. A single training without
        // a list also takes the second branch.
        std::optional<TrainTypeModelEntity> card;
        if (type == BasicTrainType::single && args_.selectSingleContentList) {
            card = TrainTypeModelEntity();
            card->type = 1;
            card->wordType = static_cast<int64_t>(BasicTrainType::single);
            card->wordTypeName = QStringLiteral("单项训练");
            card->selectSingleContentList = args_.selectSingleContentList;
            card->combinePy = args_.combinePy;
        } else if (type != BasicTrainType::all) {
            card = TrainTypeModelEntity();
            card->type = 1;
            card->wordType = static_cast<int64_t>(type);
            card->wordTypeName = TrainUtils::getBasicTrainLabel(type);
            card->score = 0.0;
            card->initData();
        }
        BasicTrainTestDesktopPageArgs run;
        run.basicTrainType = type;
        run.taskId = args_.taskId;
        run.trainTypeModelEntity = std::move(card);
        // The basic and the intensive modes keep separate chosen word counts in the state; the
        // other branch reads intensiveCurrentTrainWordCount.
        run.wordCount = state_.currentTrainWordCount.value();
        run.subTypeIndex = state_.selectedSubType.value();
        // The run shows pinyin and plays the model audio as the switches say.
        run.showPinyin = state_.trainShowPy.value();
        run.autoPlay = state_.trainAutoPlay.value();
        page = BasicTrainTestDesktopPageBuilder::pageOf(
            std::move(run), QStringLiteral("BasicTrainTestDesktopPage"));
    } else {
        // An intensive run gets its words here, drawn to the chosen number, while a basic run is
        // given only a count and a sub-type index.
        std::vector<TestWord> words =
            getRandomElements(trainSetupIntensiveWords(args_.intensiveTrainType, true),
                              state_.intensiveCurrentTrainWordCount.value());
        page = intensiveTrainPageOf(state_, args_.intensiveTrainType,
                                    settingIntensiveLabel(args_.intensiveTrainType),
                                    std::move(words), args_.taskId);
    }
    // The page is complete by now and holds what it needs from args_ and the state. The dialog can
    // therefore be closed first, and the page is handed over to be opened after that.
    dismissDialog(QString::fromLatin1(kTrainSettingDialogTag));
    openTrainPageAfterClose(services_.delays, state_, std::move(page));
}
