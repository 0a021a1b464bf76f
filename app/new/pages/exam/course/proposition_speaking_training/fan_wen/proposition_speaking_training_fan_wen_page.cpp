/*
 * Lays out the essay tab as a strip of titles, a hint line and a swiper of essay pages, all under
 * one content widget that rebuild replaces whole. The controller's state is the single source: its
 * lists decide what is built, and its pageIndex decides which title is highlighted. Taps on a
 * title and choices in the full list only ask the shared pageController to move, and the swiper
 * reports index changes to the controller, whose pageIndex then restyles the titles.
 */
#include "new/pages/exam/course/proposition_speaking_training/fan_wen/proposition_speaking_training_fan_wen_page.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "config/size_extension.h"
#include "framework/controller_registry.h"
#include "lib_base/click/custom_click.h"
#include "lib_base/dialog_slide/dialog_slide.h"
#include "lib_base/indexed_scroll/indexed_scroll_view.h"
#include "lib_base/route/route_controller_start.h"
#include "lib_base/swiper/card_swiper.h"
#include "lib_base/widgets/decorated_box.h"
#include "lib_base/widgets/image_item.h"
#include "lib_base/widgets/text_view.h"
#include "new/dialog/dialog_course_article_tab.h"
#include "new/pages/exam/course/proposition_speaking_training/fan_wen/proposition_speaking_training_fan_wen_logic.h"
#include "theme/kx_theme.h"

using SizeExtension::setWidth;

namespace {

constexpr QRgb kFanWenAccent = 0xFF2BC5D6;
constexpr QRgb kFanWenHintColor = 0xFFE8F6F8;

TextSpan fanWenSpan(const QString& text, qreal size, QColor color) {
    TextSpan span;
    span.text = text;
    span.style.fontSize = size;
    span.style.color = color;
    return span;
}

BoxDecoration fanWenTitleLook(bool selected) {
    BoxDecoration look;
    look.color = selected ? QColor::fromRgba(kFanWenAccent) : QColor(Qt::transparent);
    look.borderRadius = BorderRadius::circular(setWidth(4));
    return look;
}

QColor fanWenTitleColor(bool selected) {
    return selected ? QColor(Qt::white) : KXTheme::ff203d40With75();
}

}  // namespace

PropositionSpeakingTrainingFanWenPage::PropositionSpeakingTrainingFanWenPage(
    std::shared_ptr<CourseListDataChaptersContents> content,
    std::function<void(const QString& audioUrl)> onEssayShown, const NormalExamServices& services,
    QWidget* parent)
    : QWidget(parent), layout_(new QVBoxLayout(this)) {
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    auto state = std::make_shared<PropositionSpeakingTrainingFanWenState>();
    state->content = std::move(content);
    logic_ = ControllerRegistry::instance().putOwned(
        std::make_shared<PropositionSpeakingTrainingFanWenLogic>(services, std::move(state),
                                                                 std::move(onEssayShown)));
    connect(logic_.get(), &PropositionSpeakingTrainingFanWenLogic::updated, this,
            &PropositionSpeakingTrainingFanWenPage::rebuild);
    logic_->state().pageIndex.ever(this, [this](int) { markTitles(); });
    // The fresh state has no page builders yet, so this first call builds nothing; the content
    // appears with the first updated signal after the controller has filled its lists.
    rebuild();
}

// The content is deleted by hand because Qt would otherwise destroy it in the QWidget destructor,
// after logic_ is released. The swiper and the strip hold plain pointers to controllers inside
// that logic's state, so they have to go while it still exists.
PropositionSpeakingTrainingFanWenPage::~PropositionSpeakingTrainingFanWenPage() {
    // The essay pages go first: they close their own controllers.
    delete content_.data();
    logic_->close();
    ControllerRegistry::instance().removeOwned(logic_);
}

PropositionSpeakingTrainingFanWenState& PropositionSpeakingTrainingFanWenPage::state() const {
    return logic_->state();
}

void PropositionSpeakingTrainingFanWenPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    startOnRoute(logic_, this);
}

QWidget* PropositionSpeakingTrainingFanWenPage::titleAt(int index) const {
    // Gives null for an index outside the list, also while the tab is empty.
    return titles_.value(index);
}

void PropositionSpeakingTrainingFanWenPage::rebuild() {
    if (content_) {
        content_->hide();
        content_->deleteLater();
    }
    // These plain pointers lead into the old content, which is about to be deleted, so they are
    // cleared even when nothing new gets built. content_ needs no such care: as a QPointer it
    // turns null by itself.
    strip_ = nullptr;
    titles_.clear();
    more_ = nullptr;
    pages_ = nullptr;
    const PropositionSpeakingTrainingFanWenState& current = state();
    if (current.contentWidget.empty()) {
        return;
    }
    content_ = new QWidget;
    auto* column = new QVBoxLayout(content_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildStrip());
    column->addWidget(buildHint());

    CardSwiper::Options pages;
    pages.itemCount = int(current.contentWidget.size());
    // The swiper starts on the stored page, so a rebuild keeps the reader's place, while a change
    // of topic has already set the index to 0.
    pages.index = current.pageIndex.value();
    // The swiper keeps both callbacks, so they hold the controller weakly and do not prolong its
    // life. If it is gone, the builder still returns an empty widget, and index changes are
    // ignored.
    std::weak_ptr<PropositionSpeakingTrainingFanWenLogic> weak = logic_;
    pages.itemBuilder = [weak](int index) -> QWidget* {
        const auto held = weak.lock();
        return held ? held->state().contentWidget.at(size_t(index))() : new QWidget;
    };
    pages.onIndexChanged = [weak](int index) {
        if (const auto held = weak.lock()) {
            held->onPageChanged(index);
        }
    };
    pages_ = new CardSwiper(std::move(pages), &logic_->state().pageController);
    pages_->setObjectName(QStringLiteral("fanWenPages"));
    column->addWidget(pages_, 1);
    layout_->addWidget(content_);
    // buildStrip makes every title in the unselected look, so the current one has to be
    // highlighted here; pageIndex itself has not changed and would not trigger it.
    markTitles();
}

// Titles are added in the order of the state's tabs, so position n in titles_, itemKeys and the
// swiper means the same essay. Keep these in step, since clicks, scrolling and highlighting all
// work by that position.
QWidget* PropositionSpeakingTrainingFanWenPage::buildStrip() {
    PropositionSpeakingTrainingFanWenState& current = state();
    auto* items = new QWidget;
    auto* itemRow = new QHBoxLayout(items);
    itemRow->setContentsMargins(qRound(setWidth(12)), 0, qRound(setWidth(12)), 0);
    itemRow->setSpacing(qRound(setWidth(8)));
    for (int index = 0; index < int(current.tabs.size()); ++index) {
        auto* label = new DecoratedBox(fanWenTitleLook(false));
        auto* inside = new QHBoxLayout(label);
        const int across = qRound(setWidth(8));
        const int down = qRound(setWidth(4));
        inside->setContentsMargins(across, down, across, down);
        inside->addWidget(
            new TextView(fanWenSpan(current.tabs[size_t(index)], 14, fanWenTitleColor(false))));
        // A click changes no highlight by itself; that follows once pageIndex changes, so title
        // and page cannot be set apart here.
        QWidget* title =
            onCustomClick(label, [this, index] { state().pageController.move(index); });
        // The title carries the same key that the strip receives in itemKeys below.
        title->setObjectName(current.itemKeys.value(index));
        titles_.append(title);
        itemRow->addWidget(title, 0, Qt::AlignVCenter);
    }
    itemRow->addStretch(1);

    IndexedScrollView::Options options;
    options.itemKeys = current.itemKeys;
    options.controller = &current.scrollController;
    strip_ = new IndexedScrollView(std::move(options), items);
    strip_->setFixedHeight(qRound(setWidth(42)));

    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(strip_, 1);
    more_ = onCustomClick(new ImageItem(QStringLiteral("assets/image/exam/train_ic_more.png"),
                                        setWidth(42), setWidth(42)),
                          [this] { showAllEssays(); });
    more_->setObjectName(QStringLiteral("fanWenMore"));
    layout->addWidget(more_);
    return row;
}

QWidget* PropositionSpeakingTrainingFanWenPage::buildHint() {
    BoxDecoration look;
    look.color = QColor::fromRgba(kFanWenHintColor);
    auto* hint = new DecoratedBox(look);
    auto* row = new QHBoxLayout(hint);
    const int side = qRound(setWidth(16));
    row->setContentsMargins(side, qRound(setWidth(6)), side, qRound(setWidth(6)));
    row->setSpacing(qRound(setWidth(6)));
    row->addWidget(new ImageItem(QStringLiteral("assets/image/exam/train_ic_explain.png"),
                                 setWidth(16), setWidth(16)));
    row->addWidget(new TextView(fanWenSpan(QStringLiteral("听范音，找找自然说话的语气。"), 12,
                                           KXTheme::ff203d40With75())),
                   1);
    return hint;
}

// Restyles the existing titles in place, so a page change needs no rebuild and leaves the strip's
// scroll position alone.
void PropositionSpeakingTrainingFanWenPage::markTitles() {
    const int selected = state().pageIndex.value();
    for (int index = 0; index < titles_.size(); ++index) {
        // findChild searches descendants only, not the widget itself, so the decorated label has
        // to sit inside the widget that onCustomClick returned. A title without both parts is
        // skipped.
        auto* label = titles_[index]->findChild<DecoratedBox*>();
        auto* text = titles_[index]->findChild<TextView*>();
        if (!label || !text) {
            continue;
        }
        label->setDecoration(fanWenTitleLook(index == selected));
        // The span is copied and only its colour replaced, which keeps the text and font size.
        TextSpan span = text->span();
        span.style.color = fanWenTitleColor(index == selected);
        text->setSpan(std::move(span));
    }
}

void PropositionSpeakingTrainingFanWenPage::showAllEssays() {
    const PropositionSpeakingTrainingFanWenState& current = state();
    if (!current.content) {
        return;
    }
    // The panel may still be open when the tab is gone, so a choice made then finds no controller
    // and does nothing.
    std::weak_ptr<PropositionSpeakingTrainingFanWenLogic> weak = logic_;
    auto* panel = new DialogCourseArticleTab(current.content->essays, current.pageIndex.value(),
                                             [weak](int index) {
                                                 if (const auto held = weak.lock()) {
                                                     held->state().pageController.move(index);
                                                 }
                                             });
    DialogSlideOptions options;
    options.direction = SlideDirection::rightToLeft;
    DialogSlide::show(panel, options);
}
