/*
 * Playback positions and taps both end in the same place: a sentence number for the whole article,
 * published together with the shared paragraph-and-sentence model. On a playback tick the position
 * is looked up in the start times, turned into a place in the paragraphs and published only if the
 * sentence has changed. A tap goes the other way, from place to article-wide number to start time,
 * and then seeks the audio. Both paths publish before scrolling, because the scroll step reads the
 * current sentence from the state.
 */
#include "page/exam/normal_exam/article_reading/article_reading_provider.h"

#include <exception>
#include <stdexcept>

#include "framework/app_context.h"
#include "page/exam/normal_exam/normal_exam_services.h"
#include "utils/clog.h"

// Following the audio sentence by sentence: the highlighted sentence, the seek on a tap and
// the scroll that keeps the sentence in view.

using std::chrono::milliseconds;

// Binary search for the last sentence whose start is at or before the position, which relies on
// the starts being in ascending order. With starts 0, 2000 and 5000 ms, 3000 ms tries the middle
// entry first: 2000 is not later and 5000 is, so the result is 1.
std::optional<int64_t> ArticleReadingProvider::getSentenceIndexByTime(milliseconds position) const {
    const SentenceTimestamps& stamps = state().timeStamps;
    const auto count = static_cast<int64_t>(stamps.size());
    if (count == 0) {
        clog(QStringLiteral("Timestamp not within range of the list"));
        return std::nullopt;
    }
    // The last sentence has no following start to bound it, so it takes every position from its
    // start onwards. The search below then only has to match sentences that have a successor.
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
    // Reached for a position before the first start; followSentenceAt turns the empty result into
    // sentence 0.
    return std::nullopt;
}

// Walks the paragraphs, counting the sentences passed so far. With paragraphs of 3 and 4
// sentences, index 4 is not below 3, so the walk moves on and returns paragraph 1, sentence 4 - 3
// = 1. Empty paragraphs are stepped over.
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

// Reverse of getParagraphAndSentenceIndex: paragraph 1, sentence 1 after a paragraph of 3 gives 4.
// Outside the first paragraph the result is capped at the last timestamp, so with only 4 stamps it
// becomes 3, and with none it becomes -1, which changedWithTap has to check for.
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
    return index < stampCount ? index : stampCount - 1;
}

void ArticleReadingProvider::changedWithTime(milliseconds position) {
    followSentenceAt(position, false, QStringLiteral("changedWithTime  error: "));
}

void ArticleReadingProvider::followSentenceAt(milliseconds position, bool withPlace,
                                              const QString& errorPrefix) {
    try {
        const int64_t index = getSentenceIndexByTime(position).value_or(0);
        // Positions arrive many times within one sentence; leaving here avoids publishing and
        // scrolling again until the sentence changes.
        if (index == state().sentenceIndexInArticle) {
            return;
        }
        // This lookup can throw, so it comes before any write: a failure is logged below and
        // leaves the highlight as it was.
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
    // The seek goes by this index and the start times; the time argument is only logged and kept
    // in the model.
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
    services_.tasks.start(seekThenScroll(*audio, start));
    if (!audio->isPlaying()) {
        services_.tasks.start(audio->play());
    }
}

// The audio state is taken by value because the caller's local copy is gone while this coroutine
// is still suspended in the seek.
QCoro::Task<void> ArticleReadingProvider::seekThenScroll(ArticleAudioState audio,
                                                         milliseconds position) {
    // Taken before the suspension, since the provider may be destroyed during the seek and its
    // members could not be read afterwards to find that out.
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
    // Scrolling to the top is tried only for the first sentence; if it reports false, the sentence
    // is centred like the others.
    if (state().sentenceIndexInArticle == 0 && scroller_.scrollToTop()) {
        return;
    }
    clog(QStringLiteral("autoScrollSentence"));
    scroller_.centreCurrentSentenceSoon();
}

void ArticleReadingProvider::setScrollController(QScrollArea* list) {
    scroller_.setList(list);
}
