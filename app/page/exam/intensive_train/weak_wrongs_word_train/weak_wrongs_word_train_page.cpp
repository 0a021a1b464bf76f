/*
 * Shows the weak and the wrong words of an exam on tabs and starts a training on the words of the
 * tab shown. Which tabs exist is settled at construction from the arguments, while the words drawn
 * come from the provider's state, which initStateAsync fills. A state change redraws tabs and
 * button through the listener; a tab change redraws the button alone. buildUI creates the holders
 * that rebuildTabs and rebuildButton empty and refill. train reads the shown words anew and either
 * opens the training sheet or hands them to the practice service.
 */
#include "page/exam/intensive_train/weak_wrongs_word_train/weak_wrongs_word_train_page.h"
#include "lib_base/controls_services.h"

#include <utility>

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "database/train_types.h"
#include "entity/train_type_model_entity.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/custom_scroll/kx_scroll_view.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/tab_bar_widget.h"
#include "page/exam/basic_train/training_services.h"
#include "utils/toast_utils.h"
#include "widget/bottom_sheet/show_train_bottom_sheet.h"
#include "widget/text/chart_word.h"
#include "widget/text/custom_text.h"

using SizeExtension::setWidth;

namespace {

constexpr QRgb kWeakWrongsAccent = 0xFF2BC5D6;
constexpr QRgb kWeakWrongsText = 0xFF203D40;
constexpr QRgb kWeakWrongsBorder = 0xFFEBEBEB;
constexpr qreal kWeakWrongsButtonHeight = 44;

int weakWrongsPx(qreal design) {
    return qRound(setWidth(design));
}

// Scales the alpha the colour already has instead of replacing it: 0.5 on an opaque colour gives
// 0.5, on a half transparent one 0.25.
QColor weakWrongsColor(QRgb rgb, qreal opacity = 1) {
    QColor made = QColor::fromRgba(rgb);
    made.setAlphaF(made.alphaF() * opacity);
    return made;
}

// What a tab shows of its words.
struct WeakWrongsTabLook {
    QString title;
    QString emptyText;
    QString defaultAuFormat;
    bool showMyAudio;
};

// The last two values differ by tab: a fallback audio format, used when the paper names none, and
// whether the learner's own recording is offered.
WeakWrongsTabLook weakWrongsTabLook(WeakWrongsWordTrainPage::TabType type) {
    if (type == WeakWrongsWordTrainPage::TabType::weakness) {
        return {QStringLiteral("薄弱字词"), QStringLiteral("暂无薄弱字词"), QString(), true};
    }
    return {QStringLiteral("错误字词"), QStringLiteral("暂无错误字词"), QStringLiteral("mp3"),
            false};
}

// The tab's words: a scrolling grid with the learner's recording, or the tab's empty text. A
// tapped word opens its dialog through `terms`.
QWidget* weakWrongsTabContent(WeakWrongsWordTrainPage::TabType type,
                              const WeakWrongsWordTrainModel& model, const TermServices& terms) {
    const WeakWrongsTabLook look = weakWrongsTabLook(type);
    const DyeWordPinList& words =
        type == WeakWrongsWordTrainPage::TabType::weakness ? model.weaknessWords : model.wrongWords;
    if (words.empty()) {
        auto* empty =
            new CustomText(look.emptyText, font_config::textStyle(font_config::kNormalWeight, 14),
                           weakWrongsColor(kWeakWrongsText, 0.5));
        empty->setObjectName(QStringLiteral("weakWrongsEmpty"));
        auto* holder = new QWidget;
        auto* column = new QVBoxLayout(holder);
        column->addWidget(empty, 0, Qt::AlignCenter);
        return holder;
    }
    ChartWord::Options options;
    options.dyeWordPins = words;
    options.type = look.title;
    options.isShowDye = true;
    const std::optional<AiPaper>& paper = model.aiPaper;
    // The paper's format wins even when it is an empty text; the tab's default steps in when there
    // is no paper or its format is unset.
    options.auFormat = paper && paper->auFormat ? *paper->auFormat : look.defaultAuFormat;
    options.urlPath = paper ? paper->urlPath.value_or(QString()) : QString();
    options.myAudioUrl = model.getUrl();
    options.showMyAudio = look.showMyAudio;
    // Handed over by address, so the term services have to live as long as the grid may use them.
    options.terms = &terms;
    auto* grid = new ChartWord(std::move(options));
    grid->setObjectName(QStringLiteral("weakWrongsGrid"));
    auto* padded = new QWidget;
    auto* column = new QVBoxLayout(padded);
    const int side = weakWrongsPx(16);
    column->setContentsMargins(side, weakWrongsPx(12), side, weakWrongsPx(12));
    column->addWidget(grid);
    // Takes up the spare height, so that a short grid stays at the top of the scroll view.
    column->addStretch(1);
    return new KXScrollView(padded);
}

}  // namespace

// The order of the members matters here: args_ takes over args first, the tabs are then worked out
// from args_ because args is already moved from, and the controller needs the number of tabs.
WeakWrongsWordTrainPage::WeakWrongsWordTrainPage(const TrainingServices& services,
                                                 WeakWrongsWordTrainPageArgs args, QWidget* parent)
    : BasePageStateFit(parent),
      services_(services),
      args_(std::move(args)),
      provider_(globalProvider().readNotifier(weakWrongsWordTrainProvider)),
      _visibleTabs(_buildVisibleTabs(args_)),
      _tabController(new TabController(static_cast<int>(_visibleTabs.size()), this)) {
    // Opens on the weak words when they have a tab; with the wrong words alone the index keeps its
    // initial 0.
    for (size_t index = 0; index < _visibleTabs.size(); ++index) {
        if (_visibleTabs[index] == TabType::weakness) {
            currentTabIndex_ = static_cast<int>(index);
            break;
        }
    }
    // Set before the signal is connected, so the opening choice does not call rebuildButton while
    // there is nothing to rebuild.
    _tabController->setIndex(currentTabIndex_);
    connect(_tabController, &TabController::indexChanged, this, [this](int index) {
        // A signal that repeats the present index changes nothing, so the button is left as it is.
        if (index != currentTabIndex_) {
            currentTabIndex_ = index;
            rebuildButton();
        }
    });
    // The callback holds a bare this and the provider outlives the page, so the destructor has to
    // remove the listener.
    listener_ = provider_.addListener(
        [this](const WeakWrongsWordTrainModel&, const WeakWrongsWordTrainModel&) {
            rebuildTabs();
            rebuildButton();
        });
}

WeakWrongsWordTrainPage::~WeakWrongsWordTrainPage() {
    provider_.removeListener(listener_);
}

std::vector<WeakWrongsWordTrainPage::TabType> WeakWrongsWordTrainPage::_buildVisibleTabs(
    const WeakWrongsWordTrainPageArgs& args) {
    // With neither list the page still shows both tabs, empty.
    const bool bothOrNeither = args.weaknessWords.empty() == args.wrongWords.empty();
    if (bothOrNeither) {
        return {TabType::weakness, TabType::wrong};
    }
    // Exactly one list has words at this point: 3 weak and 0 wrong words give the weak tab alone.
    return {args.weaknessWords.empty() ? TabType::wrong : TabType::weakness};
}

// Both sides count from 0 in the order of _visibleTabs; at() throws should the index ever leave
// that range.
WeakWrongsWordTrainPage::TabType WeakWrongsWordTrainPage::currentTab() const {
    return _visibleTabs.at(static_cast<size_t>(currentTabIndex_));
}

// The reference leads into the provider's state, so ask again after a state change instead of
// keeping it.
const DyeWordPinList& WeakWrongsWordTrainPage::shownWords() const {
    const WeakWrongsWordTrainModel& model = provider_.state();
    return currentTab() == TabType::weakness ? model.weaknessWords : model.wrongWords;
}

// Null pins are skipped, so the result can be shorter than the input: three pins with one null
// give two words. Unset texts become empty and unset numbers 0, and both wrong counters start at
// 0.
std::vector<TestWord> WeakWrongsWordTrainPage::trainingWords(const DyeWordPinList& pins) {
    std::vector<TestWord> words;
    words.reserve(pins.size());
    for (const auto& pin : pins) {
        if (!pin) {
            continue;
        }
        TestWord word;
        word.word = pin->word.value_or(QString());
        word.pinyin = pin->pinyin.value_or(QString());
        word.type = pin->type;
        word.score = pin->score.value_or(0);
        word.wrongExtent = 0;
        word.collect = pin->collect.value_or(0);
        word.consecutiveWrongCount = 0;
        words.push_back(std::move(word));
    }
    return words;
}

// Gives null for an index out of range, before the first build, and for a view that has been
// deleted since.
QWidget* WeakWrongsWordTrainPage::tabView(int index) const {
    return index >= 0 && index < tabViews_.size() ? tabViews_.at(index).data() : nullptr;
}

// A single tab lends the page its name; with two tabs the title is empty and the tab bar names
// both.
QString WeakWrongsWordTrainPage::setTitle() const {
    return _visibleTabs.size() == 1 ? weakWrongsTabLook(_visibleTabs.front()).title : QString();
}

QWidget* WeakWrongsWordTrainPage::setTitleWidget() {
    TabBarWidget::Options tabs;
    for (TabType type : _visibleTabs) {
        tabs.tabs.append(weakWrongsTabLook(type).title);
    }
    tabs.controller = _tabController;
    tabs.labelFontSize = 16;
    tabs.unselectedLabelFontSize = 16;
    tabs.labelFontWeight = font_config::kBoldWeight;
    tabs.unselectedLabelFontWeight = font_config::kBoldWeight;
    tabs.labelColor = titleColor();
    QColor half = titleColor();
    half.setAlphaF(half.alphaF() * 0.5);
    tabs.unselectedLabelColor = half;
    // With no visible indicator, the full against the half opaque label is what marks the selected
    // tab.
    tabs.indicatorColor = Qt::transparent;
    tabs.indicatorWeight = 0;
    tabs.tabAlignment = TabAlignment::center;
    auto* bar = new TabBarWidget(std::move(tabs));
    bar->setObjectName(QStringLiteral("weakWrongsTabBar"));
    return bar;
}

QWidget* WeakWrongsWordTrainPage::buildUI() {
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    QList<QWidget*> views;
    // rebuildTabs pairs this list with _visibleTabs by index, so a layout left from an earlier
    // build would shift the pairs.
    tabHolders_.clear();
    for (size_t index = 0; index < _visibleTabs.size(); ++index) {
        auto* holder = new QWidget;
        auto* layout = new QVBoxLayout(holder);
        layout->setContentsMargins(0, 0, 0, 0);
        tabHolders_.append(layout);
        views.append(holder);
    }
    column->addWidget(new TabBarViewWidget(_tabController, views), 1);

    BoxDecoration white;
    white.color = Qt::white;
    auto* bar = new DecoratedBox(white);
    auto* barColumn = new QVBoxLayout(bar);
    barColumn->setContentsMargins(0, 0, 0, 0);
    barColumn->setSpacing(0);
    BoxDecoration line;
    line.color = QColor::fromRgba(kWeakWrongsBorder);
    auto* border = new DecoratedBox(line);
    border->setFixedHeight(1);
    barColumn->addWidget(border);
    buttonHolder_ = new QVBoxLayout;
    buttonHolder_->setContentsMargins(weakWrongsPx(16), weakWrongsPx(8), weakWrongsPx(16),
                                      weakWrongsPx(8));
    barColumn->addLayout(buttonHolder_);
    column->addWidget(bar);
    // Fills the holders from the state as it is now; the words of this page's arguments arrive
    // later through the listener.
    rebuildTabs();
    rebuildButton();
    return body;
}

// Setting the state notifies the listener, which redraws the tabs and the button, so nothing is
// rebuilt here.
void WeakWrongsWordTrainPage::initStateAsync() {
    provider_.initData(args_.aiPaper, args_.weaknessWords, args_.wrongWords);
}

void WeakWrongsWordTrainPage::rebuildTabs() {
    tabViews_.clear();
    for (qsizetype index = 0; index < tabHolders_.size(); ++index) {
        QVBoxLayout* holder = tabHolders_.at(index);
        // takeAt hands over the layout item but not its widget, so both are disposed of
        // separately. The widget is hidden at once, because deleteLater would leave it on screen
        // until the event loop runs.
        while (QLayoutItem* item = holder->takeAt(0)) {
            if (QWidget* old = item->widget()) {
                old->hide();
                old->deleteLater();
            }
            delete item;
        }
        QWidget* content = weakWrongsTabContent(_visibleTabs.at(static_cast<size_t>(index)),
                                                provider_.state(), services_.controls.terms);
        holder->addWidget(content);
        tabViews_.append(content);
    }
}

void WeakWrongsWordTrainPage::rebuildButton() {
    // The holder exists only once buildUI has run, yet a tab or state change can come earlier.
    if (!buttonHolder_) {
        return;
    }
    if (trainButton_) {
        trainButton_->hide();
        trainButton_->deleteLater();
    }
    // Without words the button is drawn at half opacity but still takes taps, which train answers
    // with a toast.
    const qreal opacity = shownWords().empty() ? 0.5 : 1.0;
    const qreal height = setWidth(kWeakWrongsButtonHeight);
    BoxDecoration look;
    look.color = weakWrongsColor(kWeakWrongsAccent, opacity);
    look.borderRadius = BorderRadius::circular(height / 2);
    auto* face = new DecoratedBox(look);
    face->setFixedHeight(qRound(height));
    auto* row = new QHBoxLayout(face);
    row->setContentsMargins(0, 0, 0, 0);
    QColor label(Qt::white);
    label.setAlphaF(opacity);
    row->addWidget(new CustomText(QStringLiteral("强化训练"),
                                  font_config::textStyle(font_config::kMediumWeight, 16), label),
                   0, Qt::AlignCenter);
    // The click handler can be called after the page is gone, so it goes through a guarded
    // pointer.
    QPointer<WeakWrongsWordTrainPage> self(this);
    CustomClickOptions options;
    options.borderRadius = height / 2;
    trainButton_ = onCustomClick(
        face,
        [self] {
            if (self) {
                self->train();
            }
        },
        options);
    trainButton_->setObjectName(QStringLiteral("weakWrongsTrain"));
    buttonHolder_->addWidget(trainButton_);
}

void WeakWrongsWordTrainPage::train() {
    const DyeWordPinList& pins = shownWords();
    if (pins.empty()) {
        toastUtils().show(QStringLiteral("暂无可强化训练的字词"));
        return;
    }
    std::vector<TestWord> words = trainingWords(pins);
    const bool weak = currentTab() == TabType::weakness;
    // With no earlier run to continue, the sheet starts the training from the words and their
    // type. Otherwise the service gets a card that tells the weak from the wrong words by number
    // and name, together with the words themselves.
    if (!services_.practice.needsContinueLastTrain()) {
        TrainBottomSheetOptions options;
        options.intensiveTrainType =
            weak ? IntensiveTrainType::weakness : IntensiveTrainType::wrong;
        options.intensiveTrainWords = std::move(words);
        services_.controls.trainBottomSheet(TrainType::intensity, options);
        return;
    }
    TrainTypeModelEntity card;
    card.type = 2;
    card.wordType = weak ? 2 : 3;
    card.wordTypeName = weak ? QStringLiteral("薄弱字词") : QStringLiteral("错误字词");
    card.score = 0.0;
    services_.practice.askContinueOrStart(std::move(card), std::move(words));
}
