/*
 * Scrolls a reading list so that the current sentence sits in its middle. A request waits a
 * moment, then asks currentSentence_ for the indexes, looks up the paragraph view and its sentence
 * widget, and animates the scroll areas around it. The list and the views are held as QPointers,
 * so destroyed ones read as null and the scroll is quietly skipped.
 */
#include "page/exam/normal_exam/article_reading/article_sentence_scroller.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>
#include <QScroller>

#include "framework/app_context.h"
#include "framework/delay_scheduler.h"
#include "widget/text/sentence_key_view.h"

namespace {

constexpr std::chrono::milliseconds kScrollDelay{100};
constexpr int kScrollMs = 300;

// Moves the list's vertical position to `value` over the reading's scroll time, taking over
// from a move still under way.
void animateScrollTo(QScrollArea& list, int value) {
    QScrollBar* bar = list.verticalScrollBar();
    const QString name = QStringLiteral("readingScroll");
    // The animation is a child of the bar and found by name, which keeps it to one per bar. It is
    // deleted at once because DeleteWhenStopped defers the deletion.
    if (auto* running = bar->findChild<QPropertyAnimation*>(name)) {
        running->stop();
        delete running;
    }
    auto* moving = new QPropertyAnimation(bar, "value", bar);
    moving->setObjectName(name);
    moving->setDuration(kScrollMs);
    moving->setEasingCurve(QEasingCurve::InOutCubic);
    // Near either end a sentence cannot be centred: with a range of 0 to 800, a target of -120
    // becomes 0.
    moving->setEndValue(std::clamp(value, bar->minimum(), bar->maximum()));
    moving->start(QAbstractAnimation::DeleteWhenStopped);
}

// Centres the element in every list around it.
void scrollIntoViewCentred(QWidget& element) {
    for (QWidget* around = element.parentWidget(); around; around = around->parentWidget()) {
        auto* list = qobject_cast<QScrollArea*>(around);
        if (!list || !list->widget()) {
            continue;
        }
        // An element 40 high at y 600 has its centre at 620; in a viewport 500 high the list moves
        // to 370.
        const int centre = element.mapTo(list->widget(), QPoint(0, element.height() / 2)).y();
        animateScrollTo(*list, centre - list->viewport()->height() / 2);
    }
}

}  // namespace

ArticleSentenceScroller::ArticleSentenceScroller(
    std::function<ArticleSentenceModel()> currentSentence)
    : currentSentence_(std::move(currentSentence)) {}

ArticleSentenceScroller::~ArticleSentenceScroller() = default;

void ArticleSentenceScroller::setList(QScrollArea* list) {
    list_ = list;
}

QScrollArea* ArticleSentenceScroller::list() const {
    return list_;
}

bool ArticleSentenceScroller::scrollToTop() {
    if (!list_ || !list_->widget()) {
        return false;
    }
    animateScrollTo(*list_, 0);
    return true;
}

void ArticleSentenceScroller::centreCurrentSentenceSoon() {
    appContext().delayScheduler().schedule(kScrollDelay, lifetime_.get(),
                                           [this] { scrollToCurrentSentence(); });
}

bool ArticleSentenceScroller::isUserScrolling() const {
    if (!list_ || !list_->widget()) {
        return false;
    }
    QWidget* viewport = list_->viewport();
    // hasScroller is asked first because QScroller::scroller would create a scroller for a
    // viewport that has none.
    const bool flicking = QScroller::hasScroller(viewport) &&
                          QScroller::scroller(viewport)->state() != QScroller::Inactive;
    return flicking || list_->verticalScrollBar()->isSliderDown();
}

void ArticleSentenceScroller::forget(const std::function<bool(const QWidget*)>& leaving) {
    if (leaving(list_)) {
        list_ = nullptr;
    }
    // Views already destroyed reach `leaving` as null, so the predicate has to accept null.
    paragraphViews_.removeIf([&leaving](const QPointer<QWidget>& view) { return leaving(view); });
}

void ArticleSentenceScroller::scrollToCurrentSentence() {
    const ArticleSentenceModel at = currentSentence_();
    if (at.paragraphIndex < 0 || at.paragraphIndex >= paragraphViews_.size()) {
        return;
    }
    const auto* view =
        dynamic_cast<const SentenceKeyView*>(paragraphViews_[at.paragraphIndex].data());
    if (!view || at.sentenceIndex < 0 || at.sentenceIndex >= view->sentenceKeyCount()) {
        return;
    }
    if (QWidget* sentence = view->sentenceKey(at.sentenceIndex)) {
        scrollIntoViewCentred(*sentence);
    }
}
