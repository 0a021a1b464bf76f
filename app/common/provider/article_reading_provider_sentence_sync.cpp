/*
 * Keeps the highlighted sentence, the article audio and the scroll position in step. A playback
 * position is looked up among the start times to give a whole-content index, which is turned into
 * a paragraph and sentence pair, published and scrolled to. A tap runs the other way, from the
 * pair to the index and then to a seek. Both paths write the shared sentence object in place
 * before publishing, so copies of the state that hold the same pointer see the new position too.
 */
#include "common/provider/article_reading_provider.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>

#include "framework/app_context.h"
#include "framework/delay_scheduler.h"
#include "utils/clog.h"
#include "widget/text/sentence_key_view.h"

// Following the audio sentence by sentence: the highlighted sentence, the seek on a tap and
// the scroll that keeps the sentence in view.

namespace {

using std::chrono::milliseconds;

constexpr milliseconds kScrollDelay{100};
constexpr int kScrollMs = 300;

// Moves the list's vertical position to `value` over the reading's scroll time, taking over
// from a move still under way.
void animateScrollTo(QScrollArea& list, int value) {
    QScrollBar* bar = list.verticalScrollBar();
    const QString name = QStringLiteral("readingScroll");
    // A move still under way is found by its object name, so the name must be the same in every
    // call. Stopping it only queues its deletion; the explicit delete keeps a later lookup from
    // finding the finished one.
    if (auto* running = bar->findChild<QPropertyAnimation*>(name)) {
        running->stop();
        delete running;
    }
    // No start value is set, so the move begins wherever the bar stands. The bar owns the
    // animation, which therefore cannot outlive the list.
    auto* moving = new QPropertyAnimation(bar, "value", bar);
    moving->setObjectName(name);
    moving->setDuration(kScrollMs);
    moving->setEasingCurve(QEasingCurve::InOutCubic);
    // A sentence near either end cannot be centred; its target, possibly negative, is held to the
    // bar's range.
    moving->setEndValue(std::clamp(value, bar->minimum(), bar->maximum()));
    moving->start(QAbstractAnimation::DeleteWhenStopped);
}

// Centres the element in every list around it.
void scrollIntoViewCentred(QWidget& element) {
    // The walk goes on past the first list, so nested lists each centre the element in their own
    // content coordinates.
    for (QWidget* around = element.parentWidget(); around; around = around->parentWidget()) {
        auto* list = qobject_cast<QScrollArea*>(around);
        if (!list || !list->widget()) {
            continue;
        }
        const int centre = element.mapTo(list->widget(), QPoint(0, element.height() / 2)).y();
        // With the element's middle at 900 and a viewport 600 high, the list scrolls to 600.
        animateScrollTo(*list, centre - list->viewport()->height() / 2);
    }
}

}  // namespace

// Binary search for the sentence whose start is at or before the position and whose successor
// starts after it; the start times must ascend. With starts 0, 1000 and 2500 ms, 1200 gives index
// 1.
std::optional<int64_t> ArticleReadingProvider::getSentenceIndexByTime(milliseconds position) const {
    const SentenceTimestamps& stamps = state().timeStamps;
    const auto count = static_cast<int64_t>(stamps.size());
    if (count == 0) {
        clog(QStringLiteral("Timestamp not within range of the list"));
        return std::nullopt;
    }
    // The last sentence has no successor to compare with, so the search below can never match it;
    // it is settled here and lasts to the end of the audio.
    if (stamps.back() <= position) {
        return count - 1;
    }
    int64_t lo = 0;
    int64_t hi = count - 1;
    while (lo <= hi) {
        const int64_t mid = (lo + hi) / 2;
        const auto at = static_cast<std::size_t>(mid);
        if (stamps[at] <= position && mid + 1 < count && stamps[at + 1] > position) {
            return mid;
        }
        if (stamps[at] < position) {
            lo = mid + 1;
        } else {
            hi = mid - 1;
        }
    }
    return std::nullopt;
}

// Walks the shown paragraphs, which may be cut, counting the sentences passed. With paragraphs of
// 3 and 2 sentences, index 4 gives paragraph 1, sentence 1. Empty paragraphs are passed over.
ArticleSentenceModel ArticleReadingProvider::getParagraphAndSentenceIndex(int64_t index) const {
    int64_t before = 0;
    const ArticleParagraphs& paragraphs = *state().paragraph;
    for (std::size_t p = 0; p < paragraphs.size(); ++p) {
        const auto sentences = static_cast<int64_t>(paragraphs[p].size());
        if (index < before + sentences) {
            return {static_cast<int64_t>(p), index - before};
        }
        before += sentences;
    }
    throw std::out_of_range("Sentence index out of range");
}

int64_t ArticleReadingProvider::getSentenceIndexInArticle(int64_t paragraphIndex,
                                                          int64_t sentenceIndex) const {
    if (paragraphIndex == 0) {
        return sentenceIndex;
    }
    const ArticleParagraphs& paragraphs = *state().paragraph;
    int64_t index = sentenceIndex;
    for (int64_t p = 0; p < paragraphIndex && p < static_cast<int64_t>(paragraphs.size()); ++p) {
        index += static_cast<int64_t>(paragraphs[static_cast<std::size_t>(p)].size());
    }
    const auto stampCount = static_cast<int64_t>(state().timeStamps.size());
    // Held to the last start time: paragraphs of 3 and 2 sentences put paragraph 1, sentence 1 at
    // 4, but with four start times the result is 3. Without start times it is -1, which callers
    // must check before indexing. The first paragraph returns earlier and is not limited.
    return index < stampCount ? index : stampCount - 1;
}

void ArticleReadingProvider::changedWithTime(milliseconds position) {
    followSentenceAt(position, false, QStringLiteral("changedWithTime  error: "));
}

void ArticleReadingProvider::followSentenceAt(milliseconds position, bool withPlace,
                                              const QString& errorPrefix) {
    try {
        // A position before the first start, or a content without start times, counts as the first
        // sentence.
        const int64_t index = getSentenceIndexByTime(position).value_or(0);
        // Position reports within the same sentence end here, so listeners are told and the list
        // scrolls only when the sentence changes.
        if (index == state().sentenceIndexInArticle) {
            return;
        }
        // Throws when the audio runs past the shown paragraphs. As this comes before the first
        // write, the old highlight stays intact and the error is only logged.
        const ArticleSentenceModel at = getParagraphAndSentenceIndex(index);
        ArticleSentenceModel& shared = *mutableState().articleSentenceModel;
        shared.paragraphIndex = at.paragraphIndex;
        shared.sentenceIndex = at.sentenceIndex;
        ArticleReadingModelChanges changes;
        changes.articleSentenceModel = state().articleSentenceModel;
        changes.sentenceIndexInArticle =
            getSentenceIndexInArticle(at.paragraphIndex, at.sentenceIndex);
        if (withPlace) {
            changes.paragraphIndex = at.paragraphIndex;
            changes.sentenceIndex = at.sentenceIndex;
        }
        publish(changes);
        autoScrollSentence();
    } catch (const std::exception& error) {
        clog(errorPrefix + QString::fromUtf8(error.what()));
    }
}

void ArticleReadingProvider::changedWithTap(int64_t paragraphIndex, int64_t sentenceIndex,
                                            int64_t time) {
    clog(QStringLiteral("changedWithTap : paragraphIndex %1 , sentenceIndex %2 , time %3")
             .arg(paragraphIndex)
             .arg(sentenceIndex)
             .arg(time));
    *mutableState().articleSentenceModel = {paragraphIndex, sentenceIndex, time};
    // The seek uses the start time found through this index; the tap's own time is only stored and
    // logged.
    const int64_t index = getSentenceIndexInArticle(paragraphIndex, sentenceIndex);
    ArticleReadingModelChanges changes;
    changes.articleSentenceModel = state().articleSentenceModel;
    changes.sentenceIndexInArticle = index;
    publish(changes);
    const SentenceTimestamps& stamps = state().timeStamps;
    // Without a start time there is nowhere to seek to: only the highlight moves.
    if (index < 0 || index >= static_cast<int64_t>(stamps.size())) {
        clog(QStringLiteral("changedWithTap no start time of sentence ") + QString::number(index));
        return;
    }
    const milliseconds start = stamps[static_cast<std::size_t>(index)];
    clog(QStringLiteral("changedWithTap start ") + QString::number(start.count()));
    auto audio = getAudioKey();
    if (!audio) {
        return;
    }
    appContext().tasks().start(seekThenScroll(*audio, start));
    // Paused audio starts playing on a tap. Play is requested without awaiting the seek.
    if (!audio->isPlaying()) {
        appContext().tasks().start(audio->play());
    }
}

// Takes the audio state by value because the caller's copy is gone before the awaited seek need
// finish.
QCoro::Task<void> ArticleReadingProvider::seekThenScroll(ArticleAudioState audio,
                                                         milliseconds position) {
    // The provider may be destroyed during the seek. This pointer turns null with it and is
    // checked before any member is touched.
    const QPointer<QObject> alive(lifetime_.get());
    co_await audio.seekTime(position);
    if (alive) {
        autoScrollSentence();
    }
}

void ArticleReadingProvider::autoScrollSentence() {
    if (state().panelPosition == PanelPosition::bottom) {
        return;
    }
    clog(QStringLiteral("autoScrollSentence 2"));
    // The first sentence brings the list to its very top instead of being centred, and needs no
    // paragraph view for it.
    if (state().sentenceIndexInArticle == 0 && scrollController_ && scrollController_->widget()) {
        animateScrollTo(*scrollController_, 0);
        return;
    }
    clog(QStringLiteral("autoScrollSentence"));
    // The sentence is read when the delay ends, not now, so a change in between scrolls to the
    // newer one.
    appContext().delayScheduler().schedule(kScrollDelay, lifetime_.get(),
                                           [this] { scrollToCurrentSentence(); });
}

void ArticleReadingProvider::setScrollController(QScrollArea* list) {
    scrollController_ = list;
}

void ArticleReadingProvider::scrollToCurrentSentence() {
    const ArticleSentenceModel& at = *state().articleSentenceModel;
    if (at.paragraphIndex < 0 || at.paragraphIndex >= articleDarkWidgetKeyList_.size()) {
        return;
    }
    // The view may have been destroyed during the delay; its pointer is then null and the cast
    // yields null, as it does for a view without sentence keys.
    const auto* view =
        dynamic_cast<const SentenceKeyView*>(articleDarkWidgetKeyList_[at.paragraphIndex].data());
    if (!view || at.sentenceIndex < 0 || at.sentenceIndex >= view->sentenceKeyCount()) {
        return;
    }
    if (QWidget* sentence = view->sentenceKey(at.sentenceIndex)) {
        scrollIntoViewCentred(*sentence);
    }
}
