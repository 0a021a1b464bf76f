/*
 * Builds and updates the home screen. buildUI makes the lasting parts once: the panel, loading
 * ring, scroll view, tab bar, spacer and back-to-top button. rebuild then replaces what depends on
 * the state, namely the head, the list and the start button, and ends in placeLayers, which
 * positions the overlapping parts by hand and also runs when their container is resized. Taps
 * start tasks or change the selection, while scrolling affects just the back-to-top button.
 */
#include "page/sentence_800/sentence_practice/sentence_practice_page.h"

#include <algorithm>

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QPropertyAnimation>
#include <QScrollBar>
#include <QVBoxLayout>

#include "config/size_extension.h"
#include "framework/task_set.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/custom_scroll/kx_scroll_view.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/progress_ring.h"
#include "page/sentence_800/sentence_800_services.h"
#include "page/sentence_800/sentence_practice/widgets/practice_list_views.h"
#include "page/sentence_800/sentence_practice/widgets/sentence_card.h"
#include "page/sentence_800/sentence_practice/widgets/stat_cards.h"
#include "page/sentence_800/sentence_practice/widgets/tab_navigation.h"
#include "page/sentence_800/sentence_practice/widgets/title_card.h"
#include "theme/kx_theme.h"
#include "utils/console_print.h"
#include "widget/text/custom_text.h"

using sentence800::SentenceItem;
using SizeExtension::setWidth;
using SizeExtension::setWidthPx;

// The home screen: the panel with its title card, tabs and sentence rows, the start button and
// the back-to-top button over it.

namespace {

constexpr qreal kHomePanelInset = 16;
constexpr qreal kHomePanelRadius = 12;
constexpr qreal kHomeColumnPadding = 16;
constexpr qreal kHomeSectionGap = 16;
constexpr qreal kHomeRowGap = 12;
constexpr qreal kHomeHeadingGap = 8;
constexpr qreal kHomeOddRowSpacing = 16;
// The start button floats over the panel, so the content ends in a taller gap while it is shown;
// otherwise the last rows could not be scrolled clear of it.
constexpr qreal kHomeSpacerWithButton = 70;
constexpr qreal kHomeSpacerWithoutButton = 16;
constexpr qreal kHomeButtonBottom = 26;
constexpr qreal kHomeTopButtonSize = 34;
constexpr qreal kHomeTopButtonRight = 15;
constexpr qreal kHomeTopButtonBottom = 30;
constexpr qreal kHomeBackToTopOffset = 120;
constexpr int kHomeFadeMs = 300;

// Hides the old view at once and deletes it once the event that led here is done: a tap on it
// may be what asked for the new one.
void homeRetire(QWidget* view) {
    if (view) {
        view->hide();
        view->deleteLater();
    }
}

// Fills the right half of a row that has a single card, so the card keeps the width it would have
// in a pair.
QWidget* homeHalfWidthGap() {
    auto* gap = new QWidget;
    gap->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Minimum);
    return gap;
}

}  // namespace

QWidget* SentencePracticePage::buildUI() {
    auto* layers = new QWidget;
    // The panel and the buttons are in no layout of this container, so its resize events have to
    // trigger their placement.
    layers->installEventFilter(this);
    BoxDecoration white;
    white.color = Qt::white;
    white.borderRadius = BorderRadius::circular(setWidth(kHomePanelRadius));
    panel_ = new DecoratedBox(white, layers);
    auto* panelLayout = new QVBoxLayout(panel_);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    loadingRing_ =
        new ProgressRing(setWidth(30), setWidth(3), QColor::fromRgba(KXTheme::kAccentColor));
    panelLayout->addWidget(loadingRing_, 0, Qt::AlignCenter);

    auto* column = new QWidget;
    contentColumn_ = new QVBoxLayout(column);
    const int padding = setWidthPx(kHomeColumnPadding);
    contentColumn_->setContentsMargins(padding, padding, padding, 0);
    contentColumn_->setSpacing(setWidthPx(kHomeSectionGap));
    // Starts without category names or a selected category; rebuild passes them in once there is
    // data.
    tabNavigation_ = new TabNavigation(
        [this] { services_.tasks.start(_openPracticeRecord()); },
        [this](int index) { services_.tasks.start(_selectTab(index)); }, {}, _selectedTabIndex,
        std::nullopt, [this](int index) { _selectCategory(index); });
    contentColumn_->addWidget(tabNavigation_);
    spacer_ = new QWidget;
    contentColumn_->addWidget(spacer_);
    // Takes up spare height, so short content stays at the top instead of being spread out.
    contentColumn_->addStretch();
    scrollView_ = new KXScrollView(column);
    connect(scrollView_->verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this] { _onScroll(); });
    panelLayout->addWidget(scrollView_);

    backToTop_ =
        onCustomClick(new ImageItem(QStringLiteral("assets/image/windows/pctest_ic_gotop@2x.png"),
                                    setWidth(kHomeTopButtonSize), setWidth(kHomeTopButtonSize)),
                      [this] { _scrollToTop(); });
    // A child of the container rather than of the panel's layout, so it floats above the list.
    backToTop_->setParent(layers);
    backToTopOpacity_ = new QGraphicsOpacityEffect(backToTop_);
    backToTopOpacity_->setOpacity(0);
    backToTop_->setGraphicsEffect(backToTopOpacity_);
    // A widget with opacity 0 still receives the mouse, so taps have to be let through separately
    // while the button is hidden.
    backToTop_->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    backToTopFade_ = new QPropertyAnimation(backToTopOpacity_, "opacity", this);
    backToTopFade_->setDuration(kHomeFadeMs);

    // Set last on purpose: rebuild and placeLayers return early while it is null, and past that
    // check they use the widgets made above.
    layers_ = layers;
    rebuild();
    return layers;
}

bool SentencePracticePage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == layers_ && event->type() == QEvent::Resize) {
        placeLayers();
    }
    // The event is passed on, so placing the layers does not consume the resize.
    return DeskTopBasePageStateFit::eventFilter(watched, event);
}

// At a scale of 1, a container of 800 by 600 gives a panel of 768 by 568 at (16, 16). A start
// button of 200 by 44 then lies at x = (800 - 200) / 2 = 300 and y = 600 - 26 - 44 = 530.
void SentencePracticePage::placeLayers() {
    if (!layers_) {
        return;
    }
    const int inset = setWidthPx(kHomePanelInset);
    const QRect box = layers_->rect();
    panel_->setGeometry(box.adjusted(inset, inset, -inset, -inset));
    if (startButton_) {
        // Only the pill takes taps; the list stays reachable beside it.
        const QSize button = startButton_->sizeHint();
        startButton_->setGeometry((box.width() - button.width()) / 2,
                                  box.height() - setWidthPx(kHomeButtonBottom) - button.height(),
                                  button.width(), button.height());
        startButton_->raise();
    }
    const int side = setWidthPx(kHomeTopButtonSize);
    backToTop_->setGeometry(box.width() - setWidthPx(kHomeTopButtonRight) - side,
                            box.height() - setWidthPx(kHomeTopButtonBottom) - side, side, side);
    // Raised after the start button, so it stays on top if the two overlap in a narrow window.
    backToTop_->raise();
}

StartPracticeButton* SentencePracticePage::startButton() const {
    return startButton_;
}

_EmptyStateView* SentencePracticePage::emptyView() const {
    return emptyView_;
}

qreal SentencePracticePage::bottomSpacerHeight() const {
    return _shouldShowBottomButton() ? kHomeSpacerWithButton : kHomeSpacerWithoutButton;
}

// Does nothing before buildUI has run, so a load may call it at any time. In the loading state it
// removes the old parts and leaves the ring alone on the panel.
void SentencePracticePage::rebuild() {
    if (!layers_) {
        return;
    }
    loadingRing_->setVisible(_isLoading);
    scrollView_->setVisible(!_isLoading);
    homeRetire(head_);
    homeRetire(list_);
    homeRetire(startButton_);
    // The retired views live on until their deferred deletion, so the pointers would still lead to
    // hidden widgets if they were not cleared here.
    head_ = nullptr;
    list_ = nullptr;
    startButton_ = nullptr;
    emptyView_ = nullptr;
    if (_isLoading) {
        return;
    }
    const SentencePracticePageConfig config =
        SentencePracticePageConfig::fromSetting(sentence800::SentenceSettingConfig::current());
    auto* head = new QWidget;
    auto* headColumn = new QVBoxLayout(head);
    headColumn->setContentsMargins(0, 0, 0, 0);
    headColumn->setSpacing(setWidthPx(kHomeSectionGap));
    headColumn->addWidget(new TitleCard(config.title, config.subtitle, config.description));
    headColumn->addWidget(new StatCardsRow(_userStat));
    contentColumn_->insertWidget(0, head);
    // Shown at once, so the new head takes the old one's place in the same repaint.
    head->show();
    head_ = head;

    const std::vector<CategoryGroup> groups = _categoryGroups();
    QStringList names;
    for (const CategoryGroup& group : groups) {
        names.append(group.name);
    }
    // Without groups the bar gets no selected category, as the index would refer to nothing.
    tabNavigation_->didUpdateWidget(
        names, _selectedTabIndex,
        groups.empty() ? std::nullopt : std::optional<int>(_selectedCategoryIndex));

    auto* list = new QWidget;
    auto* listColumn = new QVBoxLayout(list);
    listColumn->setContentsMargins(0, 0, 0, 0);
    listColumn->setSpacing(setWidthPx(kHomeRowGap));
    if (_currentSentences().empty()) {
        // Just the daily tab passes its own text, which depends on the level and the mastered
        // state; the others pass a null string.
        auto* empty = new _EmptyStateView(
            _selectedTabIndex, _selectedTabIndex == kDailyTab ? _dailyEmptyText() : QString());
        listColumn->addWidget(empty);
        emptyView_ = empty;
    } else {
        buildCategoryList(listColumn);
    }
    // The tab bar's position is looked up because retired views can still be in the layout. With
    // new head 0, old head 1 and tab bar 2, the list goes to 3.
    contentColumn_->insertWidget(contentColumn_->indexOf(tabNavigation_) + 1, list);
    list->show();
    list_ = list;
    spacer_->setFixedHeight(setWidthPx(bottomSpacerHeight()));

    if (_shouldShowBottomButton()) {
        auto* button =
            new StartPracticeButton([this] { services_.tasks.start(_handleStartPractice()); },
                                    _bottomButtonTitle(), layers_);
        // Qt does not show a child added to an already visible parent by itself, and no layout
        // does it here.
        button->show();
        startButton_ = button;
    }
    // The new button has no proper geometry until this call.
    placeLayers();
}

void SentencePracticePage::buildCategoryList(QVBoxLayout* column) {
    const std::vector<SentenceItem> current = _currentSentences();
    printToConsole(
        QStringLiteral("[sentence800-home] buildList tab=%1 sentences=%2 all=%3 groups=%4 "
                       "categoryIndex=%5")
            .arg(_selectedTabIndex)
            .arg(current.size())
            .arg(_allData.list.size())
            .arg(_categoryGroups().size())
            .arg(_selectedCategoryIndex));
    if (_selectedTabIndex == kDailyTab || _selectedTabIndex == kFavoriteTab) {
        const bool favourites = _selectedTabIndex == kFavoriteTab;
        // Two sentences a row: five give the rows (0, 1), (2, 3) and (4, none).
        for (std::size_t i = 0; i < current.size(); i += 2) {
            const auto side = [&](std::size_t index) {
                _FlatSentenceRow::Side made;
                const SentenceItem& sentence = current[index];
                // Favourites come from different categories and are tagged with the category,
                // daily sentences with the subcategory.
                made.tag = favourites ? sentence.catName : sentence.subCatName;
                if (favourites) {
                    // The index is captured by value because the handler outlives this loop. It
                    // fits _favoriteData.list, from which the current sentences were copied.
                    made.onTap = [this, index] {
                        services_.tasks.start(_openSentenceLearning(int(index), _favoriteData.list,
                                                                    tabTitle(kFavoriteTab)));
                    };
                }
                return made;
            };
            const bool hasRight = i + 1 < current.size();
            column->addWidget(new _FlatSentenceRow(
                current[i], hasRight ? std::optional<SentenceItem>(current[i + 1]) : std::nullopt,
                side(i), hasRight ? side(i + 1) : _FlatSentenceRow::Side{}, favourites,
                favourites));
        }
        return;
    }
    const std::vector<CategoryGroup> groups = _categoryGroups();
    if (groups.empty()) {
        return;
    }
    // The handler keeps the sentence number, not a position or reference, and looks it up again at
    // the tap. If the sentence has left the selected category by then, the tap does nothing.
    const auto opener = [this](const SentenceItem& sentence) {
        return [this, number = sentence.sentenceNumber] {
            const std::vector<SentenceItem> selected = _selectedCategorySentences();
            const auto tapped = std::find_if(selected.begin(), selected.end(), [&](const auto& s) {
                return s.sentenceNumber == number;
            });
            if (tapped != selected.end()) {
                services_.tasks.start(_openFromCurrentList(selected, *tapped));
            }
        };
    };
    // The same clamp as in _selectedCategorySentences, so the rows shown and the list searched on
    // a tap belong to the same category.
    const int index = std::clamp(_selectedCategoryIndex, 0, int(groups.size()) - 1);
    for (const SubCategory& sub : groups[size_t(index)].subCategories) {
        auto* heading = CustomText::styled(sub.name, 600, 11, KXTheme::kBaseTextColor);
        column->addSpacing(setWidthPx(kHomeHeadingGap));
        column->addWidget(heading);
        const std::vector<SentenceItem>& sentences = sub.sentences;
        for (std::size_t i = 0; i < sentences.size(); i += 2) {
            if (i + 1 < sentences.size()) {
                column->addWidget(new SentenceRow(sentences[i], sentences[i + 1],
                                                  opener(sentences[i]), opener(sentences[i + 1])));
                continue;
            }
            auto* odd = new QWidget;
            auto* line = new QHBoxLayout(odd);
            line->setContentsMargins(0, 0, 0, 0);
            line->setSpacing(setWidthPx(kHomeOddRowSpacing));
            // Card and gap have the same stretch of 1 and so share the row evenly.
            line->addWidget(
                new SentenceCard(sentences[i], QString(), opener(sentences[i]), true, true), 1,
                Qt::AlignTop);
            line->addWidget(homeHalfWidthGap(), 1);
            column->addWidget(odd);
        }
    }
}

void SentencePracticePage::_onScroll() {
    if (!scrollView_) {
        return;
    }
    const bool show = scrollView_->verticalScrollBar()->value() >= setWidth(kHomeBackToTopOffset);
    // The scroll bar reports each change of value, but a fade starts only on crossing the
    // threshold: at a scale of 1, value 119 hides the button and 120 shows it.
    if (show != _showBackToTop) {
        _showBackToTop = show;
        setBackToTopVisible(show);
    }
}

void SentencePracticePage::setBackToTopVisible(bool visible) {
    backToTopFade_->stop();
    // Starts from the opacity reached so far, so a fade reversed at 0.4 goes on from 0.4 without a
    // jump.
    backToTopFade_->setStartValue(backToTopOpacity_->opacity());
    backToTopFade_->setEndValue(visible ? 1.0 : 0.0);
    backToTopFade_->start();
    // Taps follow the new state at once and do not wait for the fade to end.
    backToTop_->setAttribute(Qt::WA_TransparentForMouseEvents, !visible);
}

void SentencePracticePage::_scrollToTop() {
    if (!scrollView_) {
        return;
    }
    // A repeated tap restarts the run from the current position. The handler connected in the
    // constructor moves the scroll bar, which in turn calls _onScroll and fades the button out
    // near the top.
    scrollAnimation_.stop();
    scrollAnimation_.setStartValue(scrollView_->verticalScrollBar()->value());
    scrollAnimation_.setEndValue(0);
    scrollAnimation_.start();
}
