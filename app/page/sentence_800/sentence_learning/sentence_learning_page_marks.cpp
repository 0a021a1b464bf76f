/*
 * Handles taps on the mastered and favourite chips. Each handler first lets _recordingGuard
 * discard a running recording, then calls the server and stores the mark it answers with, followed
 * by _refresh and a toast. The page can be destroyed during any await, so a QPointer taken
 * beforehand is tested before members are used again. The two busy flags keep a second toggle of
 * the same kind from starting while one is under way.
 */
#include "page/sentence_800/sentence_learning/sentence_learning_page.h"

#include <exception>

#include "network/sentence_800/sentence_api.h"
#include "page/sentence_800/sentence_learning/sentence_learning_console.h"
#include "page/sentence_800/sentence_learning/sentence_round_submission.h"
#include "page/sentence_800/widgets/sentence_confirm_dialog.h"
#include "utils/clock.h"

using sentence800::SentenceApi;
using sentence800::SentenceItem;
using sentence800::SentencePracticeSentenceResult;
using sentence800::SentencePracticeType;

// The mastered and favourite marks, toggled on the server for the sentence they were tapped on.

QCoro::Task<> SentenceLearningPage::_handleMasteredTap() {
    if (_isTogglingMastered || _isSubmitting) {
        co_return;
    }
    const QPointer<SentenceLearningPage> self(this);
    co_await _recordingGuard();
    if (!self) {
        co_return;
    }
    // Read after the guard and then kept, so the dialog and the server call concern this sentence
    // even if the page moves on meanwhile.
    const int index = _currentIndex;
    // Removing the mark needs no confirmation; only setting it does.
    if (_currentSentence().mastered) {
        co_await _toggleMastered(index, false,
                                 QStringLiteral("本句已取消标记「已掌握」，将恢复推荐练习"));
        co_return;
    }
    const std::optional<bool> confirmed = co_await SentenceConfirmDialog::show(
        this, QStringLiteral("确认标记"),
        QStringLiteral("标记后，系统将不再为你推荐这一句练习，请确认你已经熟练掌握。"),
        QStringLiteral("标记为已掌握"), QStringLiteral("取消"));
    // An empty answer and an explicit refusal both differ from true, so either one ends here.
    if (!self || confirmed != true) {
        co_return;
    }
    const bool beforeLast = index < static_cast<int>(round_.sentences.size()) - 1;
    const QString number = round_.sentences[static_cast<size_t>(index)].sentenceNumber;
    const std::optional<bool> answer = co_await _toggleMastered(index, true, std::nullopt);
    // Advance only when the server marked it, and only from the sentence that was marked.
    if (!self || answer != true || !beforeLast || _currentIndex != index ||
        !round_.results.contains(number)) {
        co_return;
    }
    // Stays in range because `beforeLast` held: with 5 sentences the index is at most 3 here and
    // becomes at most 4.
    ++_currentIndex;
    _refresh();
}

// Returns the mark the server answered with, which may differ from `wanted`. Empty means that a
// toggle was already running, the call failed or the page is gone. The index must be valid in
// round_.sentences.
QCoro::Task<std::optional<bool>> SentenceLearningPage::_toggleMastered(
    int sentenceIndex, bool wanted, std::optional<QString> unmarkToast) {
    if (_isTogglingMastered) {
        co_return std::nullopt;
    }
    _isTogglingMastered = true;
    const QPointer<SentenceLearningPage> self(this);
    // Copied into the coroutine's frame, since the second server call may run after the page is
    // gone.
    const SentencePracticeType practiceType = round_.practiceType;
    const QString number = round_.sentences[static_cast<size_t>(sentenceIndex)].sentenceNumber;
    std::optional<bool> answer;
    try {
        answer = (co_await SentenceApi::toggleMastered(practiceType, number)).mastered;
        // At most two calls are made. If the second answer differs as well, it is accepted as the
        // mark.
        if (*answer != wanted) {
            // The server flips the mark it holds: a second call reaches the wanted state.
            answer = (co_await SentenceApi::toggleMastered(practiceType, number)).mastered;
        }
    } catch (const std::exception& error) {
        learningLine(QStringLiteral(" toggleMastered failed: ") + QString::fromUtf8(error.what()));
        // The first call may already have filled the answer when the second one throws; without
        // the reset the failure would pass for a success.
        answer.reset();
    }
    if (!self) {
        co_return std::nullopt;
    }
    _isTogglingMastered = false;
    if (!answer) {
        toast(wanted ? QStringLiteral("标记掌握失败") : QStringLiteral("取消掌握失败"));
        co_return std::nullopt;
    }
    const bool mastered = *answer;
    SentenceItem& sentence = round_.sentences[static_cast<size_t>(sentenceIndex)];
    sentence.mastered = mastered;
    _hasPageChanges = true;
    const auto old = round_.results.constFind(number);
    // A copy, because the insert and remove calls below would invalidate the iterator.
    const std::optional<SentencePracticeSentenceResult> previous =
        old == round_.results.constEnd() ? std::nullopt
                                         : std::optional<SentencePracticeSentenceResult>(*old);
    // The set is updated first: the result below reads its mark from it, and so do later
    // evaluations.
    if (mastered) {
        round_.manualMasteredNumbers.insert(number);
    } else {
        round_.manualMasteredNumbers.remove(number);
    }
    if (previous) {
        SentencePracticeSentenceResult::Changes changes;
        changes.mastered = round_.manualMasteredNumbers.contains(number);
        round_.results.insert(number, previous->copyWith(changes));
        // A result without reads and without a positive score is dropped along with the mark. One
        // with 3 reads stays and merely loses its mark.
        if (!mastered && previous->readTimes == 0 && !(previous->score > 0)) {
            round_.results.remove(number);
        }
    } else if (mastered) {
        // _handleMasteredTap moves to the next sentence only when a result is stored under this
        // number, so an unread sentence gets one here.
        round_.results.insert(number, SentenceRoundSubmission::_buildManualMasteredResult(
                                          round_, sentence, std::nullopt, *clock_));
    }
    _refresh();
    // The toast tells the mark the server now holds, which may not be the one asked for.
    if (mastered) {
        toast(QStringLiteral("本句已手动标记(已掌握)，后续将不再推荐练习"));
    } else {
        toast(unmarkToast.value_or(QStringLiteral("已取消(已掌握)标记")));
    }
    co_return mastered;
}

QCoro::Task<> SentenceLearningPage::_handleCollectedTap() {
    const QPointer<SentenceLearningPage> self(this);
    co_await _recordingGuard();
    if (!self) {
        co_return;
    }
    co_await _toggleCollected();
}

QCoro::Task<> SentenceLearningPage::_toggleCollected() {
    if (_isTogglingCollected) {
        co_return;
    }
    const QPointer<SentenceLearningPage> self(this);
    co_await _recordingGuard();
    // Tested again because another tap may have set the flag while the guard was waiting.
    if (!self || _isTogglingCollected) {
        co_return;
    }
    _isTogglingCollected = true;
    // The answer is written to this index, even if another sentence is shown by the time it
    // arrives.
    const int index = _currentIndex;
    const QString number = _currentSentence().sentenceNumber;
    const bool wasCollected = _currentSentence().favorited;
    std::optional<bool> answer;
    try {
        answer = (co_await SentenceApi::toggleFavorite(number)).favorited;
    } catch (const std::exception& error) {
        learningLine(QStringLiteral(" toggleFavorite failed: ") + QString::fromUtf8(error.what()));
    }
    if (!self) {
        co_return;
    }
    _isTogglingCollected = false;
    if (!answer) {
        toast(wasCollected ? QStringLiteral("取消收藏失败") : QStringLiteral("收藏失败"));
        co_return;
    }
    // Takes the server's answer rather than the opposite of `wasCollected`, which only chooses the
    // failure text.
    round_.sentences[static_cast<size_t>(index)].favorited = *answer;
    _refresh();
    toast(*answer ? QStringLiteral("已收藏到\"收藏句子\"") : QStringLiteral("已取消收藏"));
}
