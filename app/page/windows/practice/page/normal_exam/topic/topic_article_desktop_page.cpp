/*
 * Shows the current topic's essays with their tabs, hint line and recording player, or a loading
 * view until the provider has tabs, articles and recording addresses. Provider changes arrive in
 * onTopicChanged, which rebuilds the whole page, the tabs with the pages, or the pages alone, and
 * then refreshes hint and player. The tab bar and the pages share the provider's TabController,
 * and a queued step moves it to the selected essay. Replaced widgets are hidden at once and
 * deleted on a later turn of the event loop.
 */
#include "page/windows/practice/page/normal_exam/topic/topic_article_desktop_page.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <QHBoxLayout>
#include <QTimer>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "framework/global_providers.h"
#include "lib_base/carousel/image_carousel.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/tab_bar_widget.h"
#include "page/exam/normal_exam/topic/topic_article_tool_tips.h"
#include "page/exam/normal_exam/topic_provider.h"
#include "page/windows/practice/page/normal_exam/topic/essay_widget.h"
#include "theme/kx_theme.h"
#include "utils/clog.h"
#include "widget/audio_player/desktop/machine_result_audio_desktop_player.h"
#include "widget/text/custom_text.h"

using SizeExtension::setWidth;
using SizeExtension::setWidthPx;

namespace {

// The top byte is alpha: 0x99 is 153 of 255, so 60 percent opaque. QColor::fromRgba keeps it,
// where fromRgb would drop it.
constexpr QRgb kDimmedText = 0x99203D40;
constexpr QRgb kHintBackground = 0xFFE9F9FB;
constexpr QRgb kBarBorder = 0xFFE5EBEC;
constexpr qreal kTabHeight = 45;

// All three need entries: tabs and essays without any entry in mp3Urls keep the loading view up.
// An empty string inside mp3Urls does count, which is how a single essay goes without a recording.
bool essaysReady(const TopicModel& model) {
    return !model.tabs.isEmpty() && !model.articles.empty() && !model.mp3Urls.isEmpty();
}

// An EssayWidget uses only the length of its paragraph list, so lengths are enough to tell whether
// the pages are out of date; the text itself is compared through articleString. Essays of 3 and 4
// paragraphs give {3, 4}.
std::vector<size_t> paragraphCounts(const TopicModel& model) {
    std::vector<size_t> counts;
    for (const ArticleParagraphs& essay : model.articles) {
        counts.push_back(essay.size());
    }
    return counts;
}

// Puts `next` where `shown` was in `holder`; the old view goes on the next turn, as the tap that
// replaced it may still be running inside it.
template <class View>
void replaceView(QVBoxLayout* holder, QPointer<View>& shown, View* next) {
    if (shown) {
        shown->hide();
        holder->removeWidget(shown);
        shown->deleteLater();
    }
    shown = next;
    // A null `next` leaves the holder empty, as for an essay without a recording.
    if (next) {
        holder->addWidget(next, 1);
    }
}

}  // namespace

TopicArticleDesktopPage::TopicArticleDesktopPage(MediaEnvironment media, QWidget* parent)
    : QWidget(parent),
      provider_(globalProvider().readNotifier(topicProvider)),
      media_(std::move(media)),
      pickerController_(std::make_unique<TipController>()) {
    clog(provider_.tabController() ? QStringLiteral("speechNotifier.tabController not null")
                                   : QStringLiteral("speechNotifier.tabController null"));
    layout_ = new QVBoxLayout(this);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    QPointer<TopicArticleDesktopPage> self(this);
    listener_ = provider_.addListener([self](const TopicModel& previous, const TopicModel& next) {
        if (self) {
            self->onTopicChanged(previous, next);
        }
    });
    // Builds from the state the provider already holds, without waiting for a change; layout_ must
    // be in place by now.
    rebuild();
}

TopicArticleDesktopPage::~TopicArticleDesktopPage() {
    // The provider is not owned by the page, so the page has to take its callback back.
    provider_.removeListener(listener_);
}

QString TopicArticleDesktopPage::recordingOf(const TopicModel& model) {
    // value() gives an empty string for an index without an entry, so a current index past the
    // recordings reads as no recording.
    return model.mp3Urls.value(model.currentArticleIndex);
}

QString TopicArticleDesktopPage::hintFor(const TopicModel& model) {
    return recordingOf(model).isEmpty() ? QStringLiteral("参考范文示例，填充说话素材")
                                        : QStringLiteral("听范音，找找自然说话的语气");
}

// Defined here because the header only forward-declares TabBarWidget, and turning a QPointer into
// a plain pointer needs the complete type. The same goes for hint() and player().
TabBarWidget* TopicArticleDesktopPage::tabBar() const {
    return tabBar_;
}

CustomText* TopicArticleDesktopPage::hint() const {
    return hint_;
}

MachineResultAudioDesktopPlayer* TopicArticleDesktopPage::player() const {
    return player_;
}

QList<EssayWidget*> TopicArticleDesktopPage::essays() const {
    QList<EssayWidget*> shown;
    // A missing view ends the loop before its first pass and the list comes back empty; otherwise
    // entry i is the page of tab i.
    for (int i = 0; essayView_ && i < essayView_->count(); ++i) {
        shown.append(qobject_cast<EssayWidget*>(essayView_->widget(i)));
    }
    return shown;
}

void TopicArticleDesktopPage::onTopicChanged(const TopicModel& previous, const TopicModel& next) {
    // A live body_ stands for the essays being built, so a mismatch means going from loading to
    // essays or back. If the recordings arrive last, that change is the one that builds the body.
    if (essaysReady(next) != bool(body_)) {
        rebuild();
        return;
    }
    if (!body_) {
        return;
    }
    // The tab bar and the pages are each given their TabController when built. A new controller
    // therefore means building both again, or the bar would move one controller while the pages
    // follow another.
    if (previous.tabs != next.tabs || tabBar_.isNull() ||
        provider_.tabController() != shownController_) {
        rebuildTabs();
        rebuildEssays();
    } else if (previous.articleString != next.articleString ||
               paragraphCounts(previous) != paragraphCounts(next) ||
               previous.fontStyleType != next.fontStyleType) {
        rebuildEssays();
    }
    updateHintAndPlayer();
    followCurrentEssay();
}

void TopicArticleDesktopPage::rebuild() {
    const TopicModel& model = provider_.state();
    clog(QStringLiteral("TopicArticleDesktopPage build tabs ") +
         QString::number(model.tabs.size()) + QStringLiteral(" articles ") +
         QString::number(model.articles.size()) + QStringLiteral(" mp3Urls ") +
         QString::number(model.mp3Urls.size()) + QStringLiteral(" current ") +
         QString::number(model.currentArticleIndex));
    if (body_) {
        body_->hide();
        body_->deleteLater();
    }
    if (loading_) {
        loading_->hide();
        loading_->deleteLater();
    }
    // The old views live until the event loop deletes them, so these pointers would not clear by
    // themselves yet. Left set, they would make replaceView take an old view out of a holder it
    // was never in.
    tabRow_ = nullptr;
    tabBar_ = nullptr;
    pickerAnchor_ = nullptr;
    picker_ = nullptr;
    essayPages_ = nullptr;
    hint_ = nullptr;
    player_ = nullptr;
    playerUrl_.clear();
    if (!essaysReady(model)) {
        auto* loading = new QWidget();
        auto* column = new QVBoxLayout(loading);
        column->addStretch(1);
        auto* carousel = new ImageCarousel(*media_.scheduler);
        carousel->setFixedSize(setWidthPx(44), setWidthPx(44));
        column->addWidget(carousel, 0, Qt::AlignHCenter);
        column->addSpacing(setWidthPx(8));
        column->addWidget(CustomText::styled(QStringLiteral("加载中…"), font_config::kNormalWeight,
                                             14, kDimmedText),
                          0, Qt::AlignHCenter);
        column->addStretch(1);
        loading_ = loading;
        layout_->addWidget(loading, 1);
        return;
    }

    auto* body = new QWidget();
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // The holders are plain pointers into the body's layouts and die with it, so they may be used
    // only right after building a body or after a check of body_.
    tabHolder_ = new QVBoxLayout();
    tabHolder_->setContentsMargins(setWidthPx(12), setWidthPx(12), setWidthPx(12), setWidthPx(8));
    column->addLayout(tabHolder_);

    BoxDecoration hintBox;
    hintBox.color = QColor::fromRgba(kHintBackground);
    auto* hintBar = new DecoratedBox(hintBox);
    hintHolder_ = new QVBoxLayout(hintBar);
    hintHolder_->setContentsMargins(setWidthPx(16), setWidthPx(8), setWidthPx(16), setWidthPx(8));
    column->addWidget(hintBar);

    essayHolder_ = new QVBoxLayout();
    column->addLayout(essayHolder_, 1);

    BoxDecoration barBox;
    barBox.color = Qt::white;
    auto* bottomBar = new DecoratedBox(barBox);
    auto* border = new DecoratedBox([] {
        BoxDecoration line;
        line.color = QColor::fromRgba(kBarBorder);
        return line;
    }());
    border->setFixedHeight(1);
    auto* barColumn = new QVBoxLayout(bottomBar);
    barColumn->setContentsMargins(0, 0, 0, 0);
    barColumn->setSpacing(0);
    barColumn->addWidget(border);
    playerHolder_ = new QVBoxLayout();
    playerHolder_->setContentsMargins(setWidthPx(16), setWidthPx(8), setWidthPx(16), setWidthPx(8));
    barColumn->addLayout(playerHolder_);
    bottomBar->setMinimumHeight(setWidthPx(56));
    column->addWidget(bottomBar);

    body_ = body;
    layout_->addWidget(body, 1);
    rebuildTabs();
    rebuildEssays();
    updateHintAndPlayer();
    followCurrentEssay();
}

void TopicArticleDesktopPage::rebuildTabs() {
    QPointer<QWidget> row = tabRow_;
    replaceView(tabHolder_, row, buildTabRow());
    tabRow_ = row;
}

QWidget* TopicArticleDesktopPage::buildTabRow() {
    const TopicModel& model = provider_.state();
    auto* row = new QWidget();
    row->setFixedHeight(setWidthPx(kTabHeight));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(setWidthPx(8));
    TabBarWidget::Options tabs;
    tabs.tabs = model.tabs;
    tabs.controller = provider_.tabController();
    tabs.labelFontSize = 14;
    tabs.unselectedLabelFontSize = 14;
    tabs.labelColor = Qt::white;
    tabs.unselectedLabelColor = QColor::fromRgba(kDimmedText);
    tabs.labelFontWeight = font_config::kBoldWeight;
    tabs.unselectedLabelFontWeight = font_config::kNormalWeight;
    BoxDecoration pill;
    pill.color = QColor::fromRgba(KXTheme::kAccentColor);
    // Half the tab height gives the marker round ends: 45 makes a radius of 22.5 at a scale of 1.
    pill.borderRadius = BorderRadius::circular(setWidth(kTabHeight) / 2);
    tabs.indicator = pill;
    tabs.indicatorSize = TabBarIndicatorSize::tab;
    tabs.tabAlignment = TabAlignment::start;
    tabs.labelPadding = QMarginsF(setWidth(18), 0, setWidth(18), 0);
    auto* bar = new TabBarWidget(std::move(tabs));
    bar->setObjectName(QStringLiteral("essayTabs"));
    bar->setFixedHeight(setWidthPx(kTabHeight));
    tabBar_ = bar;
    line->addWidget(bar, 1);
    line->addWidget(buildPickerAnchor());
    return row;
}

QWidget* TopicArticleDesktopPage::buildPickerAnchor() {
    QPointer<TopicArticleDesktopPage> self(this);
    // Both callbacks look up the page's controller when they run, not when they are made. The
    // first only closes the tip; the second also has the picker replaced by a new one.
    auto* picker = new TopicArticleToolTips(
        [self] {
            if (self) {
                self->pickerController_->hideTip();
            }
        },
        [self] {
            if (self) {
                self->rebuildTooltipAfterMetrics();
            }
        });
    picker->setObjectName(QStringLiteral("essayPicker") + QString::number(pickerGeneration_));
    auto* more = new ImageItem(QStringLiteral("assets/image/exam/train_ic_more.png"),
                               setWidth(kTabHeight), setWidth(kTabHeight));
    TipsOptions options;
    options.contentMargin = QMarginsF(0, setWidth(6), 0, 0);
    options.offset = setWidth(-38);
    auto* tips = new TipsWidget(more, picker, *pickerController_, options);
    tips->setObjectName(QStringLiteral("essayPickerAnchor"));
    tips->setCursor(Qt::PointingHandCursor);
    pickerAnchor_ = more;
    picker_ = tips;
    return tips;
}

void TopicArticleDesktopPage::rebuildEssays() {
    const TopicModel& model = provider_.state();
    auto* pages = new QWidget();
    auto* layout = new QVBoxLayout(pages);
    layout->setContentsMargins(0, 0, 0, 0);
    QList<QWidget*> essays;
    const int count = static_cast<int>(model.tabs.size());
    for (int i = 0; i < count; ++i) {
        const int shown = std::min(i, count - 1);
        // There is one page per tab, so page and tab indexes stay equal. With 3 tabs and 2
        // articles the third page gets an empty paragraph list and shows no blocks.
        const ArticleParagraphs paragraphs = static_cast<size_t>(shown) < model.articles.size()
                                                 ? model.articles[shown]
                                                 : ArticleParagraphs{};
        essays.append(
            new EssayWidget(model.articleString.value(shown), paragraphs, model.fontStyleType));
    }
    TabController* controller = provider_.tabController();
    auto* view = new TabBarViewWidget(controller, essays);
    essayView_ = view;
    layout->addWidget(view);
    shownController_ = controller;
    QPointer<QWidget> shown = essayPages_;
    replaceView(essayHolder_, shown, pages);
    essayPages_ = shown;
}

void TopicArticleDesktopPage::updateHintAndPlayer() {
    const TopicModel& model = provider_.state();
    const QString hint = hintFor(model);
    // A label that already shows the right text is kept, as when moving between two essays that
    // both have recordings.
    if (!hint_ || hint_->displayedText() != hint) {
        CustomText* next =
            CustomText::styled(hint, font_config::kNormalWeight, 13, KXTheme::kAccentColor);
        next->setObjectName(QStringLiteral("essayHint"));
        QPointer<CustomText> shown = hint_;
        replaceView(hintHolder_, shown, next);
        hint_ = shown;
    }
    const QString url = recordingOf(model);
    // True for the same address with a live player, or for no recording before and now. Keeping
    // the player spares it from unrelated changes, such as a new text size.
    if (url == playerUrl_ && (player_ || url.isEmpty())) {
        return;
    }
    playerUrl_ = url;
    MachineResultAudioDesktopPlayer* player = nullptr;
    if (!url.isEmpty()) {
        player = new MachineResultAudioDesktopPlayer(url, nullptr, media_);
        // The topic page finds the player by this name to stop it when a test starts.
        player->setObjectName(provider_.audioPlayerKey());
    }
    QPointer<MachineResultAudioDesktopPlayer> shown = player_;
    replaceView(playerHolder_, shown, player);
    player_ = shown;
}

void TopicArticleDesktopPage::followCurrentEssay() {
    QPointer<TopicArticleDesktopPage> self(this);
    // The index is read when the timer fires, not when it is queued, so after several quick
    // changes each queued call aims at the latest essay. Binding the timer to `this` drops it if
    // the page goes first.
    QTimer::singleShot(0, this, [self] {
        if (!self) {
            return;
        }
        TabController* controller = self->provider_.tabController();
        const int64_t current = self->provider_.state().currentArticleIndex;
        if (controller && controller->index() != current) {
            controller->setIndex(static_cast<int>(current));
        }
    });
}

void TopicArticleDesktopPage::rebuildTooltipAfterMetrics() {
    pickerController_->hideTip();
    // The picker asking for this is still inside its own event handling: it is replaced on the
    // next turn, and shown again once the new anchor is laid out.
    QPointer<TopicArticleDesktopPage> self(this);
    QTimer::singleShot(0, this, [self] {
        if (!self || !self->body_) {
            return;
        }
        // Raised before rebuildTabs, which puts it into the new picker's name: essayPicker0 is
        // followed by essayPicker1.
        ++self->pickerGeneration_;
        self->pickerController_ = std::make_unique<TipController>();
        self->rebuildTabs();
        QTimer::singleShot(0, self, [self] {
            if (!self || !self->picker_) {
                return;
            }
            // Runs the pending layout now, so that the new anchor has its place before the tip is
            // shown at it.
            self->layout_->activate();
            self->pickerController_->showTip();
        });
    });
}
