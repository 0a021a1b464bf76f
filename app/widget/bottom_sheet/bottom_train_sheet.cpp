/*
 * Opens the training setup sheet and turns the learner's choices on it into a training page.
 * openTrainBottomSheet() fills the shared TrainBottomSheetState, resets it and shows a
 * SheetContent, whose sections are built from that state and rebuilt when the values they watch
 * change. A tap on a card or chip writes the state, starts a new word count where the mode needs
 * one and, for cards, raises `refresheet` so that unwatched fields are read again. start() reads
 * the same state last, builds the page and leaves the sheet. The mode and the records flag have to
 * be in the state before reset() runs, because it branches on both.
 */
#include "widget/bottom_sheet/bottom_train_sheet.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include <QGraphicsOpacityEffect>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <nlohmann/json.hpp>

#include "config/font_config.h"
#include "config/size_config.h"
#include "config/size_extension.h"
#include "framework/delay_scheduler.h"
#include "framework/task_set.h"
#include "framework/vodu_vodez.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/dialog/dialog_util.h"
#include "lib_base/route/app_navigation.h"
#include "lib_base/route/navigator.h"
#include "lib_base/sheet/base_bottom_modal_sheet.h"
#include "lib_base/utils/preference_keys.h"
#include "lib_base/utils/sp_util.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "new/base/page_builders/basic_train_test_page_builder.h"
#include "new/base/practice_store.h"
#include "new/utils/user_util.h"
#include "service/online_args/online_param_provider.h"
#include "theme/kx_theme.h"
#include "utils/clog.h"
#include "utils/permission_utils.h"
#include "utils/test/train_utils.h"
#include "utils/toast_utils.h"
#include "widget/bottom_sheet/show_train_bottom_sheet.h"
#include "widget/bottom_sheet/train_setup_bottom_bar.h"
#include "widget/bottom_sheet/train_setup_counts.h"
#include "widget/bottom_sheet/train_setup_look.h"
#include "widget/bottom_sheet/train_setup_start.h"
#include "widget/bottom_sheet/train_setup_state.h"
#include "widget/bottom_sheet/train_switch_box.h"
#include "widget/bottom_sheet/train_word_count_area.h"
#include "widget/bottom_sheet/train_word_count_plans.h"
#include "widget/controls_state.h"
#include "widget/text/custom_text.h"

using SizeExtension::setWidth;
using SizeExtension::setWidthPx;

namespace bottom_train_sheet {

namespace {

// A card whose `wordType` has this value keeps its sounds in `selectSingleContentList`; the other
// cards are read through `subTypeList`. isSingleCard() is the test for it.
constexpr int64_t kSheetSingleWordType = 7;
constexpr int64_t kSheetToneWordType = 6;
// The wait between closing the sheet and starting the single training in reselectSingleTrain().
constexpr auto kSheetReselectPause = std::chrono::milliseconds(100);
const QColor kSheetTeal = QColor::fromRgba(KXTheme::kAccentColor);
const QColor kSheetInk = QColor::fromRgba(KXTheme::kBaseTextColor);
// The ink colour #203D40 with alpha 0x80, 128 of 255 or about half, for the name of an intensive
// card that has no words.
const QColor kSheetInkHalf = QColor::fromRgba(0x80203D40);
const QColor kSheetBorder = QColor::fromRgba(0xFFE4E9EB);

// Names the sheet's title, the intensive cards and the "暂无" toast, so a changed text shows in each
// of them. A value outside the cases gives an empty string.
QString sheetIntensiveLabel(IntensiveTrainType type) {
    switch (type) {
        case IntensiveTrainType::frequent:
            return QStringLiteral("常错字词");
        case IntensiveTrainType::weakness:
            return QStringLiteral("薄弱字词");
        case IntensiveTrainType::wrong:
            return QStringLiteral("错误字词");
        case IntensiveTrainType::persistentError:
            return QStringLiteral("持续性错误字词");
        case IntensiveTrainType::collect:
            return QStringLiteral("收藏字词");
    }
    return {};
}

// The learner's training types, the overall training first.
std::vector<TrainTypeModelEntity> sheetTrainTypes(const PracticeCalls& practice) {
    const TrainData& totals = practice.store().state().trainData;
    const OnlineParamModel& remote = globalProvider().read(onlineParamProvider);
    // Each remote setting may be absent; it is then handed on as a null pointer, not as a
    // default-built entity.
    const TrainSettingEntity* setting = remote.train_setting ? &*remote.train_setting : nullptr;
    const SingleTrainParamsEntity* single =
        remote.single_train_params ? &*remote.single_train_params : nullptr;
    return totals.getTrainTypes(setting, single);
}

// False for no card as well as for a card without a `wordType`, since an empty optional never
// equals a number.
bool isSingleCard(const std::optional<TrainTypeModelEntity>& card) {
    return card && card->wordType == kSheetSingleWordType;
}

CustomText* sheetLabel(const QString& text, const QVariantMap& style, const QColor& color) {
    return trainSetupLabel(text, style, color, Qt::AlignHCenter);
}

// The sheet's tip for the chip `index` of `card`.
// `scores` are the learner's per-sound averages, if any.
QCoro::Task<QString> sheetTipOf(std::optional<TrainTypeModelEntity> card,
                                BasicTrainType basicTrainType, int index,
                                std::optional<TrainDataWithScore> scores) {
    // The card and scores come in by value because this coroutine can suspend at the advice lookup
    // below; its frame then holds its own copies, whatever the sheet does meanwhile. Without a
    // card the tip depends on the basic training type alone.
    if (!card) {
        co_return TrainUtils::getTrainBottomSheetTips(basicTrainType);
    }
    // The first chip of an ordinary card shows the card's own text and needs no lookup. A single
    // card skips this, as its index says nothing about the sound chosen.
    if (index == 0 && !isSingleCard(card)) {
        co_return card->content.value_or(QString());
    }
    const std::vector<QString> labels = card->subTypeList.value_or(std::vector<QString>());
    // Both bounds are checked before the label is read: a negative index cast to size_t would turn
    // into a huge one. With three labels, index 3 or -1 leaves the sound empty, and the tip is
    // empty too.
    QString subType = index >= 0 && static_cast<std::size_t>(index) < labels.size()
                          ? labels[static_cast<std::size_t>(index)]
                          : QString();
    const std::vector<SelectSingleContent> items =
        card->selectSingleContentList.value_or(std::vector<SelectSingleContent>());
    // A single card with exactly one sound is looked up by that sound, replacing whatever the chip
    // index gave.
    if (isSingleCard(card) && items.size() == 1) {
        subType = items.front().content;
    }
    if (subType.isEmpty()) {
        co_return QString();
    }
    QString advice;
    // Without scores there is nothing to base advice on, so the tip stays empty.
    if (scores) {
        advice = co_await TrainUtils::getSubTypeTrainAdvice(subType, *scores);
    }
    clog(QStringLiteral("_buildTips subType ") + subType + QStringLiteral(" ,tips ") + advice);
    co_return advice;
}

}  // namespace

// Puts the sheet's choices back to their start. With `isClear`, as on opening, the three switches
// are loaded from the preferences; without it they are turned on and that is stored as well.
// `wordTotal` matters to intensive training alone; the basic branch does not read it and starts a
// count of its own.
void reset(const ControlsServices& services, int64_t wordTotal, bool isClear) {
    TrainBottomSheetState& state = services.state.trainBottomSheet();
    ++state.countGeneration;
    if (isClear) {
        state.trainShowPy.set(trainShowPyStartingValue(services.preferences));
        state.trainAutoPlay.set(trainAutoPlayStartingValue(services.preferences));
        state.trainVsResult.set(trainVsResultStartingValue(services.preferences));
    } else {
        state.trainShowPy.set(true);
        state.trainAutoPlay.set(true);
        state.trainVsResult.set(true);
        SpUtil& preferences = services.preferences;
        // The preferences are written along with the state, so the reset outlasts this sheet and
        // does not merely change what it shows now.
        preferences.putBool(PreferenceKeys::trainShowPinDefault, true);
        preferences.putBool(PreferenceKeys::trainPlayAudioDefault, true);
        preferences.putBool(PreferenceKeys::trainVsResultDefault, true);
    }
    state.trainResultShowTime.set(TrainSetupState::kStartResultShowTime);
    // Intensive training ends here: the basic counts, chip and card below are left as they were,
    // and no count is started. The word count itself is recalculated for TrainType::intensity and
    // no other non-basic mode.
    if (!state.isBasicMode()) {
        state.intensiveCustomCount = TrainSetupState::kStartIntensiveCustomCount;
        state.currentTrainSubType.set(IntensiveTrainType::frequent);
        if (state.trainMode == TrainType::intensity) {
            resetIntensiveTrainWordCount(state, wordTotal);
        }
        return;
    }
    state.customCountIndex = 1;
    state.trainWordCountType[TrainIntensity::basic] = 100;
    state.trainWordCountType[TrainIntensity::medium] = 200;
    state.currentTrainSubType.set(BasicTrainType::all);
    state.currentTrainWordCount.set(TrainSetupState::kStartWordCount);
    state.currentTrainIntensity.set(TrainIntensity::basic);
    state.estimatedTrainTime.set(TrainSetupState::kStartEstimate);
    state.selectedSubType.set(0);
    // -1 stands for a count not known yet. It must differ from 0, which noWords() takes to mean
    // that the choice has no words.
    state.selectedSubTypeCount.set(-1);
    // Opened from the records, the sheet has a row of cards, so the selection goes to the first
    // one, in step with BasicTrainType::all above. Otherwise the card given on opening stays
    // selected. An empty list of cards leaves no selection.
    if (state.enteredFromRecords) {
        const std::vector<TrainTypeModelEntity> cards = sheetTrainTypes(services.practice);
        state.selectedTrainTypeEntity =
            cards.empty() ? std::nullopt : std::optional<TrainTypeModelEntity>(cards.front());
    }
    // Started last, since the count is given the state and needs the chip and card chosen above.
    // The task set runs it, so reset() returns before a suspended count has its result.
    services.tasks.start(getSelectedSubTypeCountSheet(services.database, state));
}

// Prepares the shared state in a fixed order before the content exists: mode and records flag
// first, then the word total and card, then reset(), which works from them. SheetContent reads
// this state as soon as its sections are built.
void openTrainBottomSheet(const ControlsServices& services, TrainType trainMode,
                          const TrainBottomSheetOptions& options) {
    TrainBottomSheetState& state = services.state.trainBottomSheet();
    state.trainMode = trainMode;
    state.enteredFromRecords = options.enterFromRecords;
    int64_t wordTotal = 0;
    // Words handed in take precedence over the stored ones of the type: with 30 words in the
    // options the total is 30, however many are stored. Basic training keeps 0 here, because its
    // count comes from reset()'s task.
    if (trainMode != TrainType::basic) {
        wordTotal = !options.intensiveTrainWords.empty()
                        ? static_cast<int64_t>(options.intensiveTrainWords.size())
                        : static_cast<int64_t>(
                              trainSetupIntensiveWords(options.intensiveTrainType, false).size());
    }
    // Kept in the state so that the reset button in the sheet's head can pass the same total to
    // reset() later.
    state.availableWordCount = wordTotal;
    state.selectedSubType.set(0);
    state.selectedTrainTypeEntity = options.trainTypeModelEntity;
    reset(services, wordTotal, true);
    calTestTime(state);
    QString title;
    // From the records the learner can switch cards inside the sheet, so the title names just the
    // mode; opened for one training, it names that training.
    if (options.enterFromRecords) {
        title =
            trainMode == TrainType::basic ? QStringLiteral("基础训练") : QStringLiteral("强化训练");
    } else {
        title = trainMode == TrainType::basic
                    ? TrainUtils::getBasicTrainLabel(options.basicTrainType)
                    : sheetIntensiveLabel(options.intensiveTrainType);
    }
    SheetContentArgs args;
    args.trainMode = trainMode;
    args.basicTrainType = options.basicTrainType;
    args.intensiveTrainType = options.intensiveTrainType;
    args.wordCount = wordTotal;
    args.enterFromRecords = options.enterFromRecords;
    args.intensiveTrainWords = options.intensiveTrainWords;
    args.trainTypeModelEntity = options.trainTypeModelEntity;
    BottomModalSheetOptions sheet;
    sheet.headTitle = title;
    sheet.headLeading = new HeadLeading(services);
    // SheetContent scrolls its middle part itself and keeps the bottom bar in place; a scrolling
    // sheet around it would move the bar along with the rest.
    sheet.scrollable = false;
    // The builder owns copies of the services and arguments, since it may run after this function
    // has returned. Its captured arguments are const, so SheetContent receives a copy that it can
    // change, as onIntensiveCard() does.
    showBottomModalSheet(
        services.navigation.rootNavigator(),
        [services, args = std::move(args)](QWidget*, const SheetStateSetter&) -> QWidget* {
            return new SheetContent(services, args);
        },
        std::move(sheet));
}

HeadLeading::HeadLeading(const ControlsServices& services, QWidget* parent) : QWidget(parent) {
    auto* content = new QWidget;
    auto* line = new QHBoxLayout(content);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(4);
    line->addWidget(new ImageItem(QStringLiteral("assets/image/train/trainpopup_ic_reset.png"),
                                  setWidth(24), setWidth(24)));
    auto* label = new QLabel(QStringLiteral("重置"));
    label->setStyleSheet(QStringLiteral("color: #203D40; font-size: 13px;"));
    line->addWidget(label);
    // The effect is set on the container, so the picture and the label fade together as one.
    auto* halfOpacity = new QGraphicsOpacityEffect(content);
    halfOpacity->setOpacity(0.5);
    content->setGraphicsEffect(halfOpacity);
    // The services are captured by value because the click comes long after the constructor's
    // reference argument may have ended. The word total is read at the click, not when the button
    // is built.
    button_ = onCustomClick(content, [services] {
        reset(services, services.state.trainBottomSheet().availableWordCount);
        toastUtils().show(QStringLiteral("已重置设置~"));
    });
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(setWidthPx(14), 0, 0, 0);
    layout->addWidget(button_);
    setFixedSize(setWidthPx(100), setWidthPx(24));
}

// ---- content

SheetContent::SheetContent(const ControlsServices& services, SheetContentArgs args, QWidget* parent)
    : TrainSetupContent(services, parent),
      args_(std::move(args)),
      state_(services.state.trainBottomSheet()) {
    setObjectName(QStringLiteral("trainSheetContent"));
    // Four fifths of the screen: at a screen height of 800 the content gets at most 640.
    // heightForWidth() uses this same limit.
    setMaximumHeight(static_cast<int>(SizeConfig::instance().screenHeight() * 0.8));
    // No layout: the sheet's own height is the sum of its sections' (see heightForWidth), which
    // a layout would answer for it.
    scroll_ = new QScrollArea(this);
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The word count area and the switches are sections of their own inside this one, so a new
    // count or a flipped switch need not rebuild the cards, range and tips around them.
    middle_ = new TrainSetupSection([this] { return buildMiddle(); });
    middle_->watch(state_.refresheet)->watch(state_.currentTrainSubType);
    scroll_->setWidget(middle_);
    // The scroll area fills what it holds; the sheet's white shows through instead.
    middle_->setAutoFillBackground(false);
    scroll_->viewport()->setAutoFillBackground(false);
    scroll_->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    // The sheet is as high as its sections, up to its limit, whenever they change.
    middle_->installEventFilter(this);
    // A child of the content, not of the scroll area, so it stays visible while the middle
    // scrolls.
    bottom_ = new TrainSetupSection(
        [this]() -> QWidget* {
            return new TrainSetupBottomBar(state_, TrainSetupTwin::sheet, noWords(),
                                           [this] { start(); });
        },
        this);
    bottom_->installEventFilter(this);
    // noWords() is evaluated while the bar is built. Watching the count lets the bar follow when
    // the count turns from -1 into 0 or a real number; `refresheet` does the same for a changed
    // `args_.wordCount`, which nothing can watch.
    bottom_->watch(state_.refresheet)
        ->watch(state_.currentTrainSubType)
        ->watch(state_.selectedSubTypeCount)
        ->watch(state_.estimatedTrainTime)
        ->watch(state_.intensiveEstimatedTrainTime);
}

void SheetContent::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    placeSections();
}

// Gives the bar its full height at the bottom and the scroll area what is left above. At a height
// of 640 with a bar of 150, the scroll area gets 0 to 490 and the bar starts at 490. A bar taller
// than the content leaves the scroll area a height of 0, not a negative one.
void SheetContent::placeSections() {
    const int bottomHeight = bottom_->hasHeightForWidth() ? bottom_->heightForWidth(width())
                                                          : bottom_->sizeHint().height();
    scroll_->setGeometry(0, 0, width(), std::max(0, height() - bottomHeight));
    bottom_->setGeometry(0, height() - bottomHeight, width(), bottomHeight);
}

// Qt sends LayoutRequest to a section when its contents need laying out again, which is how a
// rebuilt section reaches fitToSections(). The event is watched, not consumed, so the section
// still handles it.
bool SheetContent::eventFilter(QObject* watched, QEvent* event) {
    if ((watched == middle_ || watched == bottom_) && event->type() == QEvent::LayoutRequest) {
        fitToSections();
    }
    return QWidget::eventFilter(watched, event);
}

void SheetContent::fitToSections() {
    // The route placed the sheet by the height it had then: each holder forgets the height it
    // knew, and the route places the sheet again.
    QTimer::singleShot(0, this, [this] {
        // Without a layout the sections move only through this call, and resizeEvent() would not
        // come if the content's own size stayed the same.
        placeSections();
        for (QWidget* up = this; up; up = up->parentWidget()) {
            if (auto* overlay = qobject_cast<RouteOverlay*>(up)) {
                overlay->place();
                return;
            }
            up->updateGeometry();
        }
    });
}

QSize SheetContent::sizeHint() const {
    return {QWidget::sizeHint().width(), heightForWidth(width())};
}

// Adds up both sections and stops at the limit: a middle of 500 and a bar of 150 make 650, which
// becomes 640 under a limit of 640, and the middle scrolls through the missing 10.
int SheetContent::heightForWidth(int width) const {
    const auto heightOf = [width](const QWidget* part) {
        return part->hasHeightForWidth() ? part->heightForWidth(width) : part->sizeHint().height();
    };
    return std::min(heightOf(middle_) + heightOf(bottom_), maximumHeight());
}

// The card the sheet is working with: the one given on opening or, from the records, the one
// selected in the state. For a selected single card it also writes the last record's sounds into
// the shared state. The method can be const because `state_` is a reference, but a call is not a
// pure read.
std::optional<TrainTypeModelEntity> SheetContent::effectiveEntity() const {
    if (!args_.enterFromRecords) {
        return args_.trainTypeModelEntity;
    }
    std::optional<TrainTypeModelEntity>& selected = state_.selectedTrainTypeEntity;
    if (isSingleCard(selected)) {
        TrainTypeModelEntity fresh;
        fresh.type = 1;
        fresh.wordType = kSheetSingleWordType;
        fresh.wordTypeName = QStringLiteral("单项训练");
        fresh.score = 0.0;
        services_.practice.getLastSingleTrainRecord(fresh, true);
        // Two fields are taken over from the fresh record; the rest of the selected card, such as
        // its name and icon, stays. They are overwritten even if the record left them empty.
        selected->combinePy = fresh.combinePy;
        selected->selectSingleContentList = fresh.selectSingleContentList;
    }
    return selected;
}

// Tells the word count plan whether the range is the "er" sound alone. A single card with "er" and
// a second sound is not; neither is a missing card.
bool SheetContent::isErTrainRange() const {
    const std::optional<TrainTypeModelEntity> card = effectiveEntity();
    if (!card) {
        return false;
    }
    if (isSingleCard(card)) {
        const std::vector<SelectSingleContent> items =
            card->selectSingleContentList.value_or(std::vector<SelectSingleContent>());
        return items.size() == 1 &&
               TestWordDao::formatSubType(items.front().content) == QStringLiteral("er");
    }
    const std::vector<QString> labels = card->subTypeList.value_or(std::vector<QString>());
    const int index = state_.selectedSubType.value();
    // For labels "a" and "er", chip 1 gives true and chip 0 false; an index past the list gives
    // false without reading it.
    return !labels.empty() && index >= 0 && static_cast<std::size_t>(index) < labels.size() &&
           labels[static_cast<std::size_t>(index)] == QStringLiteral("er");
}

// Builds the middle afresh each time its section is rebuilt. The old card widgets belong to the
// former tree, so `cards_` is emptied before the rows fill it again.
QWidget* SheetContent::buildMiddle() {
    cards_.clear();
    auto* middle = new QWidget;
    auto* column = new QVBoxLayout(middle);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const bool basic = state_.isBasicMode();
    if (args_.enterFromRecords) {
        column->addWidget(basic ? buildBasicCardRow() : buildIntensiveCardRow());
    }
    if (basic) {
        // Null means that the card has no range to choose from, and the column then has no gap for
        // it.
        if (QWidget* range = buildTrainRange()) {
            column->addWidget(range);
        }
        const std::optional<TrainTypeModelEntity> card = effectiveEntity();
        const std::size_t items =
            card ? card->selectSingleContentList.value_or(std::vector<SelectSingleContent>()).size()
                 : 0;
        // Advice is looked up for one sound, so a single card with none or several shows no tip,
        // while other cards always do.
        if (!isSingleCard(card) || items == 1) {
            column->addWidget(buildTips());
        }
        if (isSingleCard(card)) {
            column->addSpacing(setWidthPx(19));
        }
    }
    column->addWidget(trainWordCountHeading());
    countArea_ = new TrainSetupSection([this] { return buildWordCountArea(); });
    // Intensive training takes its count from `args_.wordCount`, which changes together with
    // `refresheet` and so with a rebuild of the whole middle.
    if (basic) {
        countArea_->watch(state_.selectedSubTypeCount);
    }
    column->addWidget(countArea_);
    switches_ = new TrainSetupSection(
        [this]() -> QWidget* { return new TrainSwitchBox(state_, TrainSetupTwin::sheet); });
    switches_->watch(state_.trainShowPy)
        ->watch(state_.trainAutoPlay)
        ->watch(state_.trainVsResult)
        ->watch(state_.trainResultShowTime);
    column->addWidget(switches_);
    column->addSpacing(setWidthPx(16));
    column->addStretch();
    return middle;
}

QWidget* SheetContent::buildBasicCardRow() {
    auto* strip = new QWidget;
    auto* line = new QHBoxLayout(strip);
    line->setContentsMargins(0, setWidthPx(12), 0, setWidthPx(4));
    line->setSpacing(0);
    const bool signedIn = !UserUtil::user().userId.isEmpty();
    // Null when the state holds an intensive type; then no card is marked as selected.
    const auto* current = std::get_if<BasicTrainType>(&state_.currentTrainSubType.value());
    bool first = true;
    for (TrainTypeModelEntity card : sheetTrainTypes(services_.practice)) {
        // A single card without sounds gets the initial "b", so that selecting it begins with one
        // sound instead of an empty range.
        if (isSingleCard(card) &&
            (!card.selectSingleContentList || card.selectSingleContentList->empty())) {
            card.selectSingleContentList =
                std::vector<SelectSingleContent>{{QStringLiteral("b"), 0, QStringLiteral("声母")}};
        }
        // The card's number is cast straight to the enum, so BasicTrainType's values have to agree
        // with the word types; a card without one counts as 0.
        const auto type = static_cast<BasicTrainType>(card.wordType.value_or(0));
        const bool selected = current && *current == type;
        BoxDecoration look;
        look.color = Qt::white;
        look.borderWidth = 1;
        look.borderColor = selected ? kSheetTeal : kSheetBorder;
        look.borderRadius = BorderRadius::circular(setWidth(12));
        auto* box = new DecoratedBox(look);
        box->setFixedSize(setWidthPx(88), setWidthPx(88));
        auto* inside = new QVBoxLayout(box);
        inside->setContentsMargins(0, setWidthPx(14), 0, setWidthPx(10));
        inside->setSpacing(setWidthPx(6));
        inside->addWidget(
            new ImageItem(card.iconId.value_or(QString()), setWidth(32), setWidth(32)), 0,
            Qt::AlignHCenter);
        inside->addWidget(
            sheetLabel(card.wordTypeName.value_or(QString()), font_config::normal13(), kSheetInk));
        // The badge needs a signed-in learner and a tag other than 0. Tag 1 is teal, any other,
        // such as 2, is red.
        if (card.tag.value_or(0) != 0 && signedIn) {
            BoxDecoration badgeLook;
            badgeLook.color = card.tag == 1 ? kSheetTeal : QColor::fromRgba(0xFFFF5259);
            badgeLook.borderRadius = {setWidth(12), 0, setWidth(8), 0};
            auto* badge = new DecoratedBox(badgeLook, box);
            auto* badgeLine = new QHBoxLayout(badge);
            badgeLine->setContentsMargins(setWidthPx(4), 0, setWidthPx(4), 0);
            badgeLine->addWidget(
                sheetLabel(card.tagStr.value_or(QString()), font_config::normal10(), Qt::white));
            badge->adjustSize();
            badge->move(0, 0);
        }
        if (selected) {
            QWidget* check = trainSetupCheckMark(
                QStringLiteral("assets/image/train/contrast_ic_choose.png"), 28, box);
            // Placed by hand, as the box has a fixed size and its layout should not make room for
            // the mark: in a box of 88 a mark 28 wide sits at 60.
            check->move(box->width() - check->width(), box->height() - check->height());
        }
        // The card and, for a single one, its last sounds are stored before the count starts,
        // because the count works from the state. The selected card is a plain field that no
        // section watches, so `refresheet` is raised at the end to have them built with it.
        QWidget* tap = onCustomClick(box, [this, card, type] {
            state_.currentTrainSubType.set(type);
            state_.selectedTrainTypeEntity = card;
            if (isSingleCard(card)) {
                services_.practice.getLastSingleTrainRecord(*state_.selectedTrainTypeEntity, true);
            }
            services_.tasks.start(getSelectedSubTypeCountSheet(services_.database, state_));
            state_.refresheet.set(state_.refresheet.value() + 1);
        });
        if (first) {
            line->addSpacing(setWidthPx(12));
            first = false;
        }
        line->addWidget(tap);
        line->addSpacing(setWidthPx(12));
        cards_.append(tap);
    }
    line->addStretch();
    // The strip's height is the card's 88 plus its margins of 12 above and 4 below.
    return trainSetupSidewaysScroll(strip, 88 + 16);
}

// Words given on opening stand for any type, so both intensive cards then have the same words;
// without them each type reads its own stored list.
std::vector<TestWord> SheetContent::intensiveWords(IntensiveTrainType type) const {
    if (!args_.intensiveTrainWords.empty()) {
        return args_.intensiveTrainWords;
    }
    return trainSetupIntensiveWords(type, false);
}

QWidget* SheetContent::buildIntensiveCardRow() {
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(setWidthPx(12), setWidthPx(12), setWidthPx(12), setWidthPx(4));
    line->setSpacing(setWidthPx(12));
    const auto* current = std::get_if<IntensiveTrainType>(&state_.currentTrainSubType.value());
    const struct {
        IntensiveTrainType type;
        const char* picture;
    } kinds[] = {
        {IntensiveTrainType::frequent, "assets/image/train/train_ic_errorword.png"},
        {IntensiveTrainType::collect, "assets/image/train/train_ic_collectword.png"},
    };
    for (const auto& kind : kinds) {
        // A card without words stays in the row, but faded, and a tap explains this with a toast
        // instead of selecting it.
        const bool available = !intensiveWords(kind.type).empty();
        const bool selected = current && *current == kind.type;
        BoxDecoration look;
        look.color = Qt::white;
        look.borderWidth = 1;
        look.borderColor = selected ? kSheetTeal : kSheetBorder;
        look.borderRadius = BorderRadius::circular(setWidth(12));
        auto* box = new DecoratedBox(look);
        box->setFixedHeight(setWidthPx(88));
        auto* inside = new QVBoxLayout(box);
        inside->setContentsMargins(0, setWidthPx(14), 0, setWidthPx(10));
        inside->setSpacing(setWidthPx(6));
        ImageItem::Options pictureLook;
        pictureLook.width = setWidth(32);
        pictureLook.height = setWidth(32);
        pictureLook.opacity = available ? 1 : 0.5;
        inside->addWidget(new ImageItem(QString::fromLatin1(kind.picture), pictureLook), 0,
                          Qt::AlignHCenter);
        const QString name = sheetIntensiveLabel(kind.type);
        inside->addWidget(
            sheetLabel(name, font_config::normal13(), available ? kSheetInk : kSheetInkHalf));
        QWidget* card = box;
        if (selected) {
            // The mark sits on the card's bottom-right corner, whatever width the row gives it.
            card = new QWidget;
            auto* stack = new QGridLayout(card);
            stack->setContentsMargins(0, 0, 0, 0);
            stack->addWidget(box, 0, 0);
            stack->addWidget(
                trainSetupCheckMark(QStringLiteral("assets/image/train/contrast_ic_choose.png"), 28,
                                    nullptr),
                0, 0, Qt::AlignRight | Qt::AlignBottom);
        }
        // Copied out of the loop's table, which is gone once the row is built, while the click
        // handler lives on.
        const IntensiveTrainType type = kind.type;
        QWidget* tap = available ? onCustomClick(card, [this, type] { onIntensiveCard(type); })
                                 : onClick(card, [name] {
                                       toastUtils().show(QStringLiteral("暂无") + name, 1, 0.05);
                                   });
        line->addWidget(tap, 1);
        cards_.append(tap);
    }
    return row;
}

// Moves the intensive setup to another word list. With 12 collected words, a tap on that card sets
// the total to 12 and recalculates the chosen count from it.
void SheetContent::onIntensiveCard(IntensiveTrainType type) {
    state_.currentTrainSubType.set(type);
    args_.wordCount = static_cast<int64_t>(intensiveWords(type).size());
    state_.intensiveCustomCount = TrainSetupState::kStartIntensiveCustomCount;
    resetIntensiveTrainWordCount(state_, args_.wordCount);
    // start() draws its words and its label from this field, not from the watched sub type, so the
    // two have to change together.
    args_.intensiveTrainType = type;
    // Raised last: the sections read `args_` and the custom count while being built, and neither
    // can be watched.
    state_.refresheet.set(state_.refresheet.value() + 1);
}

// Picks one of three results: the sounds of a single card with a way to choose again, a row of
// chips for a card with sub types, or null. Chips need type 1, a `wordType` that is present and
// not 0, and at least one label.
QWidget* SheetContent::buildTrainRange() {
    const std::optional<TrainTypeModelEntity> card = effectiveEntity();
    clog(QStringLiteral("_buildTrainRange type ") +
         (card ? QString::fromStdString(card->toJson().dump()) : QStringLiteral("null")));
    if (card && state_.isBasicMode() && isSingleCard(card)) {
        const QString text = singleTrainScopeText(
            card->combinePy.value_or(QString()),
            card->selectSingleContentList.value_or(std::vector<SelectSingleContent>()));
        clog(QStringLiteral("_buildTrainRange content ") + text);
        scope_ = new TrainSingleScope(text, [this] { reselectSingleTrain(); });
        return scope_;
    }
    const std::vector<QString> labels =
        card ? card->subTypeList.value_or(std::vector<QString>()) : std::vector<QString>();
    const int64_t wordType = card ? card->wordType.value_or(0) : 0;
    if (card && card->type == 1 && card->wordType && wordType != 0 &&
        wordType != kSheetSingleWordType && !labels.empty()) {
        QStringList shown;
        for (const QString& label : labels) {
            shown << label;
        }
        chips_ =
            new TrainRangeChips(shown, state_.selectedSubType, {56, 36, 12}, [this](int index) {
                clog(QStringLiteral("_buildTrainRange subTypeClick ") + QString::number(index));
                // The chip is stored before the count starts, which reads it from the state. The
                // middle does not watch `selectedSubType`, so the chips are not rebuilt by the
                // tap; the tips follow through their own listener.
                state_.selectedSubType.set(index);
                services_.tasks.start(getSelectedSubTypeCountSheet(services_.database, state_));
            });
        return chips_;
    }
    return nullptr;
}

QWidget* SheetContent::buildTips() {
    tips_ = new TrainTipsArea(services_.tasks);
    const auto refresh = [this](int index) {
        const std::optional<TrainTypeModelEntity> card = effectiveEntity();
        clog(QStringLiteral("_getTips selectedSubType ") + QString::number(index) +
             QStringLiteral(" ,") + (card ? card->content.value_or(QString()) : QString()));
        // The lookup gets copies of the card, type and index, so a later tap cannot change what a
        // running one asks for. The scores are read from the store when the closure runs.
        tips_->lookUp(
            [card, type = args_.basicTrainType, index, &practice = services_.practice] {
                return sheetTipOf(card, type, index, practice.store().state().trainDataWithScore);
            },
            QString(), QString());
    };
    state_.selectedSubType.ever(tips_, refresh);
    // The listener above serves later chip changes; this call fetches the tip for the chip already
    // selected.
    refresh(state_.selectedSubType.value());
    return tips_;
}

QWidget* SheetContent::buildWordCountArea() {
    if (!state_.isBasicMode()) {
        return new TrainWordCountArea(state_, TrainSetupTwin::sheet,
                                      intensiveWordCountPlan(args_.wordCount));
    }
    const int64_t count = state_.selectedSubTypeCount.value();
    const auto* type = std::get_if<BasicTrainType>(&state_.currentTrainSubType.value());
    // Either sign is enough. Opened directly on a single card, the sub type still reads `all`
    // after reset(), and just the selected card tells that this is single training.
    const bool single =
        (type && *type == BasicTrainType::single) || isSingleCard(state_.selectedTrainTypeEntity);
    const bool er = isErTrainRange();
    clog(QStringLiteral("_buildBasicWordCountSelector count ") + QString::number(count) +
         QStringLiteral(" ,isSingle ") +
         (single ? QStringLiteral("true") : QStringLiteral("false")) + QStringLiteral(" ,isEr ") +
         (er ? QStringLiteral("true") : QStringLiteral("false")));
    return new TrainWordCountArea(state_, TrainSetupTwin::sheet,
                                  sheetBasicWordCountPlan(state_, count, single, er));
}

// Basic training compares with exactly 0, so a count of -1, not yet known, does not pass for an
// empty choice. Intensive training knows its total from the start and takes 0 or less as empty.
bool SheetContent::noWords() const {
    if (!state_.isBasicMode()) {
        return args_.wordCount <= 0;
    }
    return state_.selectedSubTypeCount.value() == 0;
}

// The card is copied out before the dialog closes, because the sheet's own data may not outlast
// it. Without a card the sheet merely closes.
void SheetContent::reselectSingleTrain() {
    const std::optional<TrainTypeModelEntity> card = effectiveEntity();
    DialogUtil::close();
    if (!card) {
        return;
    }
    // The delayed call captures the card by value and the practice calls by reference, but not
    // `this`, so it does not depend on the content still existing after the pause.
    services_.delays.schedule(
        kSheetReselectPause, &state_,
        [card = *card, &practice = services_.practice] { practice.goTrainExecute(card, {}); });
}

void SheetContent::start() {
    // Without permission to record nothing else happens: the sheet stays open with its choices.
    if (!PermissionUtils::initAudioRecorderPermission()) {
        return;
    }
    // The page is put together from the sheet's state and arguments before the sheet is left, and
    // handed on as a finished builder to be opened after the close.
    PageBuilder page;
    if (state_.isBasicMode()) {
        BasicTrainTestPageArgs run;
        run.wordCount = state_.currentTrainWordCount.value();
        run.showPinyin = state_.trainShowPy.value();
        run.autoPlay = state_.trainAutoPlay.value();
        const auto* chosen = std::get_if<BasicTrainType>(&state_.currentTrainSubType.value());
        // The sub type in the state counts only when the records row let the learner pick it;
        // opened directly, it is still `all` from reset(), and the type given on opening is the
        // right one.
        run.basicTrainType = args_.enterFromRecords && chosen ? *chosen : args_.basicTrainType;
        run.subTypeIndex = state_.selectedSubType.value();
        run.trainTypeModelEntity = effectiveEntity();
        page =
            BasicTrainTestPageBuilder::pageOf(std::move(run), QStringLiteral("BasicTrainTestPage"));
    } else {
        // The pool is the list given on opening or the stored words of the chosen type, and the
        // current word count sets how many are asked for, say 10 out of 30.
        std::vector<TestWord> words =
            getRandomElements(intensiveWords(args_.intensiveTrainType),
                              state_.intensiveCurrentTrainWordCount.value());
        page = intensiveTrainPageOf(state_, args_.intensiveTrainType,
                                    sheetIntensiveLabel(args_.intensiveTrainType), std::move(words),
                                    std::nullopt);
    }
    ones().back();
    openTrainPageAfterClose(services_.delays, state_, std::move(page));
}

}  // namespace bottom_train_sheet
