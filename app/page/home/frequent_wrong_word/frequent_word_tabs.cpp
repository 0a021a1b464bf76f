/*
 * Builds the tabs of the frequent wrong words and the collected words, each a scrolling column
 * with a training button pinned at its bottom. Both listen to the word store and rebuild from the
 * model it holds at that moment; the first also listens to the home dashboard for a substitute
 * count. The button asks its tab's function for words when it is pressed, so its answer does not
 * depend on how it was last drawn. The listeners capture the tab, so the destructors must remove
 * them.
 */
#include "page/home/frequent_wrong_word/frequent_word_tabs.h"

#include <chrono>
#include <utility>

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_config.h"
#include "config/size_extension.h"
#include "entity/train_type_model_entity.h"
#include "framework/global_providers.h"
#include "generated/json/base/dart_number.h"
#include "lib_audio_record/media_scheduler.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/custom_scroll/kx_scroll_view.h"
#include "lib_base/widgets/bottom_widget.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "page/home/frequent_wrong_word/frequent_word_provider.h"
#include "page/home/home_provider.h"
#include "page/home/home_services.h"
#include "theme/kx_theme.h"
#include "utils/clog.h"
#include "utils/toast_utils.h"
#include "widget/bottom_sheet/show_train_bottom_sheet.h"
#include "widget/chart/frequent_word_ring_chart.h"
#include "widget/expansion_tile/frequent_word_expansion_tile.h"
#include "widget/text/custom_text.h"

using SizeExtension::setWidth;

namespace {

constexpr QRgb kTrainButtonColor = 0xFFFEC800;
constexpr qreal kTrainButtonHeight = 44;
// Counted from the tab's first showing; the sound groups are not built before it has passed.
constexpr std::chrono::milliseconds kGroupsDelay{400};
constexpr qreal kFreeSpaceBelow = 100;

// The sub-groups of the other sounds.
const QStringList kOtherSoundTitles = {QStringLiteral("舌根音"),     QStringLiteral("双唇音"),
                                       QStringLiteral("舌尖中音"),   QStringLiteral("零声母"),
                                       QStringLiteral("单韵母"),     QStringLiteral("前响复韵母"),
                                       QStringLiteral("中响复韵母"), QStringLiteral("后响复韵母")};

// Layout margins take whole pixels, so the scaled size is rounded.
int px(qreal design) {
    return qRound(setWidth(design));
}

QString flagText(bool flag) {
    return flag ? QStringLiteral("true") : QStringLiteral("false");
}

// A tab's scrolling column, with the room its bottom bar covers left free at the end.
KXScrollView* tabScroll(int top, const std::vector<QWidget*>& rows) {
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, top, 0, px(kFreeSpaceBelow));
    column->setSpacing(0);
    // Adding a row to the layout makes the content widget its parent, so the rows are deleted
    // together with the column.
    for (QWidget* row : rows) {
        column->addWidget(row);
    }
    // Takes up the spare height, so that a few short rows stay at the top.
    column->addStretch(1);
    auto* scroll = new KXScrollView(content);
    scroll->setFrameShape(QFrame::NoFrame);
    return scroll;
}

IntensiveTrainBar* pinTrainBar(IntensiveTrainBar* bar, QWidget* tab) {
    BottomWidgetOptions options;
    options.isShowTopBorder = true;
    bottomWidget(bar, tab, options)->show();
    // Gives back the bar itself rather than the result of bottomWidget, because the tabs dim the
    // bar later.
    return bar;
}

QVBoxLayout* tabColumn(QWidget* box) {
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    return column;
}

}  // namespace

// Both functions are kept and called at each press, so they must read current state and not
// capture a value. beforeStart may be empty, hasWords may not: start() calls it unchecked, and an
// empty std::function throws.
IntensiveTrainBar::IntensiveTrainBar(const HomePracticeCalls& practice, IntensiveTrainTab tab,
                                     std::function<bool()> hasWords,
                                     std::function<void()> beforeStart, QWidget* parent)
    : QWidget(parent),
      practice_(practice),
      tab_(std::move(tab)),
      hasWords_(std::move(hasWords)),
      beforeStart_(std::move(beforeStart)) {
    const qreal height = setWidth(kTrainButtonHeight);
    face_ = new DecoratedBox;
    face_->setFixedHeight(qRound(height));
    auto* label = new QHBoxLayout(face_);
    label->setContentsMargins(0, 0, 0, 0);
    label->addWidget(
        new CustomText(QStringLiteral("强化训练"),
                       font_config::textStyle(font_config::kMediumWeight, 16), QColor(Qt::white)),
        0, Qt::AlignCenter);
    CustomClickOptions options;
    // Half the height gives the press area the same round ends that setDimmed draws on the face.
    options.borderRadius = height / 2;
    button_ = onCustomClick(
        face_, [this] { start(); }, options);
    auto* row = new QVBoxLayout(this);
    row->setContentsMargins(px(16), px(8), px(16), px(8));
    row->addWidget(button_);
    // Gives the face its first colour and shape; nothing before this sets a decoration.
    setDimmed(false);
}

// Changes the look only. A dimmed button still takes presses, and start() then answers with a
// message when there are no words.
void IntensiveTrainBar::setDimmed(bool dimmed) {
    BoxDecoration look;
    look.color = QColor::fromRgba(kTrainButtonColor);
    look.color.setAlphaF(dimmed ? 0.5 : 1.0);
    look.borderRadius = BorderRadius::circular(setWidth(kTrainButtonHeight) / 2);
    face_->setDecoration(look);
}

void IntensiveTrainBar::start() {
    if (beforeStart_) {
        beforeStart_();
    }
    // Asked before the check for words, so an unfinished training can be continued even when this
    // tab's list is empty.
    if (practice_.needsContinueLastTrain()) {
        TrainTypeModelEntity card;
        card.type = 2;
        card.score = 0.0;
        card.wordType = tab_.wordType;
        card.wordTypeName = tab_.wordTypeName;
        practice_.askContinueOrStart(std::move(card));
        return;
    }
    if (!hasWords_()) {
        toastUtils().show(QStringLiteral("暂无可强化训练的字词"));
        return;
    }
    TrainBottomSheetOptions options;
    options.intensiveTrainType = tab_.kind;
    practice_.openTrainSheet(TrainType::intensity, options);
}

FrequentWordTab::FrequentWordTab(const HomeServices& services, MediaScheduler& clock,
                                 QWidget* parent)
    : QWidget(parent), clock_(clock), terms_(services.terms) {
    ring_ = new FrequentWordRingChart(clock_);
    // An empty holder reserves the place below the ring, so the groups can come and go without
    // rebuilding the scroll view.
    auto* groupsBox = new QWidget;
    groupsHolder_ = tabColumn(groupsBox);
    tabColumn(this)->addWidget(tabScroll(px(20), {ring_, groupsBox}));
    bar_ = pinTrainBar(
        new IntensiveTrainBar(
            services.practice, {IntensiveTrainType::frequent, 0, QStringLiteral("常错字")},
            [] { return !globalProvider().read(frequentWordProvider).testWords.empty(); },
            [] { clog(QStringLiteral("点击强化训练按钮")); }),
        this);

    wordsListener_ = globalProvider().listen(
        frequentWordProvider,
        [this](const FrequentWordModel& previous, const FrequentWordModel& next) {
            // A change in other fields alone, such as the collected words, does not rebuild this
            // tab.
            if (previous.totalNumber != next.totalNumber ||
                previous.flatTongueRatio != next.flatTongueRatio ||
                previous.noseWordsRatio != next.noseWordsRatio ||
                previous.nlhfWordsRatio != next.nlhfWordsRatio ||
                previous.jqxWordsRatio != next.jqxWordsRatio ||
                previous.otherWordsRatio != next.otherWordsRatio ||
                previous.testWords != next.testWords ||
                previous.isDataLoaded != next.isDataLoaded) {
                rebuild();
            }
        });
    // The dashboard's count stands in while there are no words of the store's own.
    homeListener_ = globalProvider().listen(
        homeProvider, [this](const HomeModel& previous, const HomeModel& next) {
            // With words in the store the ring shows their number, so a new dashboard total would
            // change nothing.
            if (previous.totalNumber != next.totalNumber &&
                globalProvider().read(frequentWordProvider).testWords.empty()) {
                rebuild();
            }
        });
    // Shows the model as it stands now. It must follow the creation of the ring, the holder and
    // the bar, all of which rebuild() uses.
    rebuild();
}

// Without the removal a later change of either model would call into a destroyed tab.
FrequentWordTab::~FrequentWordTab() {
    globalProvider().readNotifier(frequentWordProvider).removeListener(wordsListener_);
    globalProvider().readNotifier(homeProvider).removeListener(homeListener_);
}

void FrequentWordTab::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Qt sends a show event each time the tab appears; the flag starts the delay only once.
    if (firstShown_) {
        return;
    }
    firstShown_ = true;
    // The rebuild is needed here because the data may have loaded during the delay, with no
    // further change to trigger one.
    clock_.schedule(kGroupsDelay, this, [this] {
        groupsShown_ = true;
        rebuild();
    });
}

// Reads everything afresh and may be called any number of times; it adds or removes the groups
// only when their condition has changed.
void FrequentWordTab::rebuild() {
    const FrequentWordModel& words = globalProvider().read(frequentWordProvider);
    clog(QStringLiteral("flatTongueRatio : ") + dart::doubleToString(words.flatTongueRatio));
    clog(QStringLiteral("noseWordsRatio : ") + dart::doubleToString(words.noseWordsRatio));
    clog(QStringLiteral("nlhfWordsRatio : ") + dart::doubleToString(words.nlhfWordsRatio));
    clog(QStringLiteral("jqxWordsRatio : ") + dart::doubleToString(words.jqxWordsRatio));
    clog(QStringLiteral("otherWordsRatio : ") + dart::doubleToString(words.otherWordsRatio));
    clog(QStringLiteral("isDataLoaded : ") + flagText(words.isDataLoaded));

    // The order must match the ring's segment colours, which are assigned by position.
    ring_->setShares({words.flatTongueRatio, words.noseWordsRatio, words.nlhfWordsRatio,
                      words.jqxWordsRatio, words.otherWordsRatio});
    // With no words in the store and a dashboard total of 37 the ring shows 37; with 12 words in
    // the store it shows 12.
    ring_->setCount(words.testWords.empty() ? globalProvider().read(homeProvider).totalNumber
                                            : static_cast<int>(words.testWords.size()));
    // Either condition may be met first; the rebuild that follows the second one builds the
    // groups.
    const bool showGroups = words.isDataLoaded && groupsShown_;
    // Groups that already exist are kept, so a change of the words does not replace the widget.
    if (showGroups && !groups_) {
        groups_ = frequentWordExpansionTile(kOtherSoundTitles, 0, terms_);
        groupsHolder_->addWidget(groups_);
    } else if (!showGroups && groups_) {
        // deleteLater acts only once control is back in the event loop, so the groups are hidden
        // first. Clearing the pointer lets a later rebuild create them again.
        groups_->hide();
        groups_->deleteLater();
        groups_ = nullptr;
    }
    bar_->setDimmed(words.testWords.empty());
}

CollectWordTab::CollectWordTab(const HomeServices& services, QWidget* parent)
    : QWidget(parent), terms_(services.terms) {
    holder_ = tabColumn(this);
    // The function run before the start holds the practice calls by reference, so they must
    // outlive this tab.
    bar_ = pinTrainBar(
        new IntensiveTrainBar(
            services.practice, {IntensiveTrainType::collect, 1, QStringLiteral("收藏字")},
            [] { return !globalProvider().read(frequentWordProvider).collectAll.empty(); },
            [&practice = services.practice] {
                clog(QStringLiteral(
                         "frequent_word_page: 强化训练按钮点击, isNeedContinueLastTrain=") +
                     flagText(practice.needsContinueLastTrain()));
            }),
        this);
    // No fields are compared here, as rebuild() returns early when nothing has to be replaced.
    wordsListener_ = globalProvider().listen(
        frequentWordProvider,
        [this](const FrequentWordModel&, const FrequentWordModel&) { rebuild(); });
    rebuild();
}

CollectWordTab::~CollectWordTab() {
    globalProvider().readNotifier(frequentWordProvider).removeListener(wordsListener_);
}

void CollectWordTab::rebuild() {
    const bool empty = globalProvider().read(frequentWordProvider).collectAll.empty();
    // Stands before the early return, so the button's look is refreshed by every rebuild.
    bar_->setDimmed(empty);
    // The groups follow the store by themselves; only the switch to or from none is rebuilt.
    if (content_ && empty == showsEmpty_) {
        return;
    }
    if (content_) {
        // The old view stays in the layout until it is deleted; hidden, it takes no room from the
        // new one.
        content_->hide();
        content_->deleteLater();
    }
    showsEmpty_ = empty;
    content_ = empty ? noDataWidget()
                     : tabScroll(px(SizeConfig::instance().isPad() ? 40 : 4),
                                 {frequentWordExpansionTile({}, 1, terms_)});
    // The empty notice has a fixed height and is held at the top, while the word groups fill the
    // whole tab.
    holder_->addWidget(content_, 1, empty ? Qt::AlignTop : Qt::Alignment());
    // Under the bottom bar.
    content_->lower();
}

QWidget* CollectWordTab::noDataWidget() {
    auto* view = new QWidget;
    // Half the screen's height leaves room for the top margin, the picture and the caption without
    // a scroll view.
    view->setFixedHeight(qRound(SizeConfig::instance().screenHeight() / 2));
    auto* column = new QVBoxLayout(view);
    column->setContentsMargins(0, px(140), 0, 0);
    column->setSpacing(0);
    column->addWidget(
        new ImageItem(QStringLiteral("assets/image/home/xcointask_img_notask1.png"), 0, 0), 0,
        Qt::AlignHCenter);
    QColor quarter = QColor::fromRgba(KXTheme::kBaseTextColor);
    quarter.setAlphaF(0.25);
    column->addWidget(
        new CustomText(QStringLiteral("你好，当前无收藏字词"),
                       font_config::textStyle(font_config::kNormalWeight, 14), quarter),
        0, Qt::AlignHCenter);
    column->addStretch(1);
    return view;
}
