/*
 * Shows one tab of words from the shared store and rebuilds its views when the store, the selected
 * group or the pinned state changes. A role object supplies what differs between the tabs, as data
 * and functions, so the view itself has no branch per tab. A relevant store change replaces the
 * whole body, a new group index replaces the part below the chart, and scrolling merely toggles
 * the pinned header. The group index and the pinned flag are held by reference and must outlive
 * the view.
 */
#include "page/windows/practice/page/frequent_word/frequent_word_tab_view.h"

#include <iterator>

#include <QCoreApplication>
#include <QScrollBar>
#include <QVBoxLayout>

#include "config/font_config.h"
#include "config/size_extension.h"
#include "framework/global_providers.h"
#include "lib_base/custom_scroll/kx_scroll_view.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/retire_view.h"
#include "new/model/frequent_word_store.h"
#include "page/windows/practice/page/frequent_word/frequent_word_pie_chart.h"
#include "theme/kx_theme.h"
#include "widget/desktop/desktop_load_state_view.h"
#include "widget/loading_view/loading_view.h"
#include "widget/text/chart_word.h"
#include "widget/text/custom_text.h"

using SizeExtension::setWidth;
using SizeExtension::setWidthPx;

namespace {

constexpr qreal kSideInset = 24;
// At scale 1 the 20 above the chart, the ring's 100 and a gap of 36 add up to the pin offset of
// 156. Changing one of them moves the gap that buildContent computes; together the inset and the
// ring must not exceed the offset.
constexpr qreal kTopInset = 20;
constexpr qreal kHeaderInset = 10;

// The role functions return references, so "no words" needs a vector that outlives the call; a
// local one would dangle.
const std::vector<TestWord>& noWords() {
    static const std::vector<TestWord> none;
    return none;
}

QVBoxLayout* bareColumn(QWidget* owner, int spacing = 0) {
    auto* column = new QVBoxLayout(owner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(spacing);
    return column;
}

}  // namespace

FrequentWordTabRole FrequentWordTabRole::frequent() {
    FrequentWordTabRole role;
    role.tabIndex = 0;
    role.title = QStringLiteral("常错字词");
    role.emptyText = QStringLiteral("当前无常错字词");
    role.selector = FrequentWordGroupSelector::Kind::frequent;
    role.showMastered = true;
    role.note = QStringLiteral(
        "注：常错字词由历史测评自动生成，随着测评连续正确自动移除。删除测评记录不影响常错字词，"
        "可点击常错字手动删除。");
    // Store changes outside these four fields leave the tab alone. That matters because a rebuild
    // throws away the scroll position and creates the ring anew.
    role.changed = [](const FrequentWordModel& previous, const FrequentWordModel& next) {
        return previous.totalNumber != next.totalNumber || previous.testWords != next.testWords ||
               previous.isDataLoaded != next.isDataLoaded || previous.loadError != next.loadError;
    };
    role.isEmpty = [](const FrequentWordModel& words) {
        return words.totalNumber == 0 && words.testWords.empty();
    };
    role.chart = &FrequentWordPieChart::pieChartFrequent;
    // The return type is spelled out because a lambda would otherwise deduce a plain vector, and
    // the reference handed on by the std::function would point to a destroyed copy.
    role.words = [](const FrequentWordModel& words, int index) -> const std::vector<TestWord>& {
        const std::vector<TestWord>* groups[] = {&words.flatTongueWords,
                                                 &words.noseWords,
                                                 &words.nlhfWords,
                                                 &words.jqxWords,
                                                 &words.velarWords,
                                                 &words.bilabialWords,
                                                 &words.apicalWords,
                                                 &words.noConsonantWords,
                                                 &words.singleVowelWords,
                                                 &words.frontDiphthongWords,
                                                 &words.middleDiphthongWords,
                                                 &words.backDiphthongWords};
        // The index is the position in the array above: 0 gives flatTongueWords, 4 gives
        // velarWords, 11 gives backDiphthongWords. Both -1 and 12 fall outside and give the empty
        // list.
        return index >= 0 && index < int(std::size(groups)) ? *groups[index] : noWords();
    };
    return role;
}

FrequentWordTabRole FrequentWordTabRole::collect() {
    // showMastered and note keep their defaults here, so the word list is told false and no note
    // is built under it.
    FrequentWordTabRole role;
    role.tabIndex = 1;
    role.title = QStringLiteral("收藏字词");
    role.emptyText = QStringLiteral("当前无收藏字词");
    role.selector = FrequentWordGroupSelector::Kind::collect;
    role.changed = [](const FrequentWordModel& previous, const FrequentWordModel& next) {
        return previous.collectAll != next.collectAll ||
               previous.isDataLoaded != next.isDataLoaded || previous.loadError != next.loadError;
    };
    role.isEmpty = [](const FrequentWordModel& words) { return words.collectAll.empty(); };
    role.chart = &FrequentWordPieChart::pieChartCollect;
    role.words = [](const FrequentWordModel& words, int index) -> const std::vector<TestWord>& {
        // Index 0 selects collectWords; every other index selects collectTerms.
        return index != 0 ? words.collectTerms : words.collectWords;
    };
    return role;
}

FrequentWordTabView::FrequentWordTabView(FrequentWordTabRole role, Rx<int>& selectIndex,
                                         Rx<bool>& headerPinned, MediaScheduler& clock,
                                         const TermServices& terms,
                                         FirstWordBuilder firstWordBuilder, QWidget* parent)
    : QWidget(parent),
      role_(std::move(role)),
      selectIndex_(selectIndex),
      headerPinned_(headerPinned),
      clock_(clock),
      terms_(terms),
      firstWordBuilder_(std::move(firstWordBuilder)),
      column_(bareColumn(this)) {
    // The store's callback holds a guarded pointer, so a call that comes after the tab is gone
    // does nothing.
    QPointer<FrequentWordTabView> self(this);
    listener_ = frequentWordStore().addListener(
        [self](const FrequentWordModel& previous, const FrequentWordModel& next) {
            if (self && self->role_.changed(previous, next)) {
                self->rebuild();
            }
        });
    // A new group leaves the chart, the scroll view and the pinned selector in place; only the
    // group under the chart is rebuilt.
    selectIndex_.ever(this, [this](const int&) { rebuildGroup(); });
    headerPinned_.ever(this, [this](const bool&) { placePinnedHeader(); });
    // The listener reports changes from now on, so the state the store already holds has to be
    // built by hand.
    rebuild();
}

FrequentWordTabView::~FrequentWordTabView() {
    frequentWordStore().removeListener(listener_);
}

int FrequentWordTabView::pinOffset() {
    return setWidthPx(kPinOffset);
}

void FrequentWordTabView::resetToTop() {
    // Set directly, not left to the scroll bar: a bar already at 0 sends no valueChanged, and the
    // loading, error and empty views have no bar at all.
    headerPinned_.set(false);
    if (scroll_) {
        scroll_->verticalScrollBar()->setValue(0);
    }
}

void FrequentWordTabView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The pinned header is in no layout of the tab, so its width has to follow the tab by hand.
    placePinnedHeader();
}

void FrequentWordTabView::rebuild() {
    retireView(body_);
    retireView(pinnedHeader_);
    // Cleared by hand, because the branches below fill only some of these. What stays null tells
    // rebuildGroup, resetToTop and afterChipClicked that there is no such view.
    scroll_ = nullptr;
    chart_ = nullptr;
    groupHolder_ = nullptr;
    group_ = nullptr;
    selector_ = nullptr;
    pinned_ = nullptr;
    wordList_ = nullptr;
    groupEmpty_ = nullptr;
    note_ = nullptr;
    // A new scroll view starts at the top.
    headerPinned_.set(false);
    const FrequentWordModel& words = frequentWordStore().state();
    // The order decides: an error is shown even when words are loaded, and loading comes before
    // the empty check, so that a store not yet filled is not reported as having no words.
    if (words.loadError) {
        DesktopLoadStateView::Options error;
        error.status = DesktopLoadStatus::error;
        error.isExpand = true;
        // The retry only starts the load; its outcome reaches this tab through the store listener.
        error.onRetry = [] { frequentWordStore().initData(); };
        body_ = new DesktopLoadStateView(std::move(error), new QWidget);
    } else if (!words.isDataLoaded) {
        body_ = new LoadingView;
    } else if (role_.isEmpty(words)) {
        body_ = buildEmpty();
    } else {
        body_ = buildContent(words);
    }
    column_->addWidget(body_, 1);
    // Needed even while nothing is pinned: a header made before the tab is first shown would
    // otherwise appear along with it.
    placePinnedHeader();
}

QWidget* FrequentWordTabView::buildContent(const FrequentWordModel& words) {
    auto* content = new QWidget;
    QVBoxLayout* column = bareColumn(content);
    const int side = setWidthPx(kSideInset);
    column->setContentsMargins(side, setWidthPx(kTopInset), side, side);
    chart_ = role_.chart(clock_, words);
    column->addWidget(chart_);
    // The group starts at the pin offset, where its pinned copy takes over.
    column->addSpacing(setWidthPx(kPinOffset - kTopInset - FrequentWordPieChart::kRingHeight));
    // A lasting holder keeps the group's place below the chart while rebuildGroup swaps the widget
    // inside it. It has to exist before the call below, which returns at once without it.
    auto* group = new QWidget;
    groupHolder_ = bareColumn(group);
    column->addWidget(group);
    column->addStretch(1);
    rebuildGroup();

    scroll_ = new KXScrollView(content);
    // The comparison is strict. At exactly the pin offset the group's own selector is at the top
    // edge and no copy is needed; one pixel further the copy appears.
    connect(scroll_->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this](int offset) { headerPinned_.set(offset > pinOffset()); });

    BoxDecoration white;
    white.color = Qt::white;
    // A child of the tab, not of the scrolled content, so it stays put while the words move
    // beneath its white fill.
    pinnedHeader_ = new DecoratedBox(white, this);
    QVBoxLayout* header = bareColumn(pinnedHeader_);
    header->setContentsMargins(side, setWidthPx(kHeaderInset), side, setWidthPx(kHeaderInset));
    // Both selectors work on the same index, so a chip chosen in one is the selection of the
    // other.
    pinned_ =
        new FrequentWordGroupSelector(role_.selector, selectIndex_, [this] { afterChipClicked(); });
    header->addWidget(pinned_);
    return scroll_;
}

void FrequentWordTabView::rebuildGroup() {
    // The index can change while the loading, error or empty view is up. Nothing is lost: the next
    // buildContent reads the current index.
    if (!groupHolder_) {
        return;
    }
    retireView(group_);
    group_ = new QWidget;
    QVBoxLayout* column = bareColumn(group_, setWidthPx(16));
    selector_ =
        new FrequentWordGroupSelector(role_.selector, selectIndex_, [this] { afterChipClicked(); });
    column->addWidget(selector_);
    const std::vector<TestWord>& words =
        role_.words(frequentWordStore().state(), selectIndex_.value());
    wordList_ = nullptr;
    groupEmpty_ = nullptr;
    note_ = nullptr;
    // A group can be empty although the tab is not. The selector above stays, so that another
    // group can be chosen.
    if (words.empty()) {
        groupEmpty_ = buildEmpty();
        column->addWidget(groupEmpty_);
    } else {
        ChartWord::Options list;
        list.testWords = words;
        list.type = role_.title;
        list.isShowDye = false;
        list.showMastered = role_.showMastered;
        list.terms = &terms_;
        // Copied along with the builder, so the list's callback does not depend on this view.
        // Without a builder the tile is used as it is.
        const int tab = role_.tabIndex;
        list.firstWordBuilder = [builder = firstWordBuilder_, tab](QWidget* cell) {
            return builder ? builder(cell, tab) : cell;
        };
        wordList_ = new ChartWord(std::move(list));
        column->addWidget(wordList_);
        if (!role_.note.isEmpty()) {
            CustomText::Options centred;
            centred.color = KXTheme::ff203d40With50();
            centred.alignment = Qt::AlignHCenter;
            centred.softWrap = true;
            note_ = new CustomText(role_.note,
                                   font_config::textStyle(font_config::kNormalWeight, 12), centred);
            column->addWidget(note_);
        }
    }
    groupHolder_->addWidget(group_);
}

QWidget* FrequentWordTabView::buildEmpty() const {
    auto* view = new QWidget;
    QVBoxLayout* column = bareColumn(view, setWidthPx(12));
    column->setContentsMargins(0, setWidthPx(40), 0, setWidthPx(40));
    column->addStretch(1);
    column->addWidget(new ImageItem(QStringLiteral("assets/image/home/pctest_img_notask@2x.png"),
                                    setWidth(130), setWidth(100)),
                      0, Qt::AlignHCenter);
    column->addWidget(CustomText::styled(role_.emptyText, font_config::kNormalWeight, 14,
                                         KXTheme::ff203d40With50().rgba()),
                      0, Qt::AlignHCenter);
    column->addStretch(1);
    return view;
}

void FrequentWordTabView::afterChipClicked() {
    // While unpinned the selector is still in the content, so the scroll position is left alone.
    if (!headerPinned_.value() || !scroll_) {
        return;
    }
    // The new group's length first, so that the jump is not cut short by the old one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // Landing exactly on the offset also unpins: from 400 the bar moves to 156, which is not above
    // 156, so the copy hides and the group's own selector takes its place at the top.
    scroll_->verticalScrollBar()->setValue(pinOffset());
}

void FrequentWordTabView::placePinnedHeader() {
    if (!pinnedHeader_) {
        return;
    }
    const bool shown = headerPinned_.value();
    pinnedHeader_->setVisible(shown);
    if (shown) {
        // The height may depend on the width, so it is asked for at the tab's present width;
        // sizeHint serves when it does not.
        const int height = pinnedHeader_->hasHeightForWidth()
                               ? pinnedHeader_->heightForWidth(width())
                               : pinnedHeader_->sizeHint().height();
        pinnedHeader_->setGeometry(0, 0, width(), height);
        // buildContent creates the header before rebuild adds the scroll view to the tab, which
        // puts the scroll view on top of it; without raising, the header would be covered.
        pinnedHeader_->raise();
    }
}
