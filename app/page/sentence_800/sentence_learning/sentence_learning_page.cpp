/*
 * Keeps the state of a learning round and moves the learner through it. The constructor takes over
 * the arguments, and _start adds the round's id, the known mastered marks and the earlier results.
 * round_ holds the sentences and what was read, _currentIndex picks the one shown, and the
 * completion checks decide from both whether a daily round may go on. The moves are coroutines:
 * they settle a running recording first, then change the index and call _refresh.
 */
#include "page/sentence_800/sentence_learning/sentence_learning_page.h"

#include <algorithm>
#include <exception>

#include "framework/task_set.h"
#include "manager/study_time_manager.h"
#include "network/sentence_800/sentence_api.h"
#include "page/sentence_800/sentence_800_services.h"
#include "page/sentence_800/sentence_learning/sentence_learning_console.h"
#include "page/sentence_800/sentence_learning/sentence_pinyin_preference.h"
#include "page/sentence_800/widgets/sentence_confirm_dialog.h"
#include "utils/clock.h"
#include "utils/toast_utils.h"

using sentence800::SentenceApi;
using sentence800::SentenceItem;
using sentence800::SentencePracticeCharResult;
using sentence800::SentencePracticeSentenceResult;
using sentence800::SentencePracticeType;

namespace {

constexpr int kLearningToastSeconds = 2;

}  // namespace

// Passes empty services, so the other constructor falls back to the system clock.
SentenceLearningPage::SentenceLearningPage(const Sentence800Services& sentence,
                                           SentenceLearningArgs args, QWidget* parent)
    : SentenceLearningPage(sentence, std::move(args), Services{}, parent) {}

// Members are initialised in the order the class declares them. clock_ reads services_, so
// services_ has to stay declared before it.
SentenceLearningPage::SentenceLearningPage(const Sentence800Services& sentence,
                                           SentenceLearningArgs args, Services services,
                                           QWidget* parent)
    : DeskTopBasePageStateFit(parent),
      sentence_(sentence),
      title_(std::move(args.title)),
      initialResults_(std::move(args.initialResults)),
      services_(std::move(services)),
      clock_(services_.clock ? services_.clock : &Clock::system()) {
    // The submission shares the page's clock unless it brought its own, so both read the same
    // time.
    if (!services_.submission.clock) {
        services_.submission.clock = clock_;
    }
    round_.sentences = std::move(args.sentences);
    round_.practiceType = args.practiceType;
    round_.roundId = std::move(args.roundId);
    const int count = static_cast<int>(round_.sentences.size());
    // An empty list would make the upper bound -1, below the lower one, which std::clamp does not
    // allow; hence the separate case. With five sentences an initial index of 9 becomes 4 and -2
    // becomes 0.
    _currentIndex = count == 0 ? 0 : std::clamp(args.initialIndex, 0, count - 1);
    _start();
}

SentenceLearningPage::~SentenceLearningPage() {
    _dispose();
}

void SentenceLearningPage::_start() {
    round_.sessionStartTime = nowMs();
    QString userId;
    try {
        userId = SentenceApi::_userId();
    } catch (const std::exception&) {
        // Every request of the round fails alike and tells the learner.
    }
    // Needs sessionStartTime set above: user 42 starting at 1700000000000 gives
    // "sentence_42_1700000000000". When the user id could not be read, the middle part is empty.
    round_.practiceId = QStringLiteral("sentence_") + userId + QStringLiteral("_") +
                        QString::number(round_.sessionStartTime);
    // A mark known to the API wins over the one the sentence came with; a sentence without an
    // entry keeps its own.
    const QMap<QString, bool>& masteredStates = SentenceApi::masteredSentenceStates();
    for (SentenceItem& sentence : round_.sentences) {
        const auto state = masteredStates.constFind(sentence.sentenceNumber);
        if (state != masteredStates.constEnd()) {
            sentence.mastered = *state;
        }
    }
    // Results are keyed by sentence number, so of two with the same number the later one stays. A
    // result without characters adds no colours.
    for (const SentencePracticeSentenceResult& result : initialResults_) {
        _initialDisplayResultMap.insert(result.sentenceNumber, result);
        if (!result.chars.empty()) {
            QList<QColor> colors;
            for (const SentencePracticeCharResult& character : result.chars) {
                colors.append(_charColorOfDye(character.dye));
            }
            _initialCharColors.insert(result.sentenceNumber, colors);
        }
    }
    // Without a stored choice the member's default stands, and the pinyin is shown.
    if (const std::optional<bool> shown = SentencePinyinPreference::restore()) {
        _showPinyin = *shown;
    }
    // The desktop keeps no study time; the manager only notes the start.
    StudyTimeManager::instance().start();
    learningLine(QStringLiteral(" learning page started, studyTimeType=") +
                 QString::number(_studyTimeType()));
}

// Ends what _start began with the study time manager; the destructor calls it.
void SentenceLearningPage::_dispose() {
    StudyTimeManager::instance().clear();
}

int64_t SentenceLearningPage::nowMs() const {
    return std::chrono::duration_cast<std::chrono::milliseconds>(clock_->now().time_since_epoch())
        .count();
}

bool SentenceLearningPage::isDaily() const {
    return round_.practiceType == SentencePracticeType::daily;
}

int SentenceLearningPage::_studyTimeType() const {
    switch (round_.practiceType) {
        case SentencePracticeType::daily:
            return 20;
        case SentencePracticeType::all:
            return 22;
        case SentencePracticeType::favorite:
            return 24;
    }
    // Reached only by a value outside the enum, which then counts as daily.
    return 20;
}

// The pointer leads into the hash, so it holds only until the hash changes: use it at once and do
// not keep it. Null for an empty round or a sentence without an earlier result.
const SentencePracticeSentenceResult* SentenceLearningPage::_currentInitialDisplayResult() const {
    if (round_.sentences.empty()) {
        return nullptr;
    }
    const auto found = _initialDisplayResultMap.constFind(_currentSentence().sentenceNumber);
    return found == _initialDisplayResultMap.constEnd() ? nullptr : &*found;
}

// A sentence is completed when it was read at least once in this round, when it is marked mastered
// in a daily round, or when its number is among the manually mastered ones. In free practice the
// sentence's own mastered flag does not count, and a result with no readings falls through to the
// other checks.
bool SentenceLearningPage::_isSentenceCompleted(const QString& sentenceNumber) const {
    const auto result = round_.results.constFind(sentenceNumber);
    if (result != round_.results.constEnd() && result->readTimes > 0) {
        return true;
    }
    if (isDaily()) {
        for (const SentenceItem& sentence : round_.sentences) {
            if (sentence.sentenceNumber == sentenceNumber && sentence.mastered) {
                return true;
            }
        }
    }
    return round_.manualMasteredNumbers.contains(sentenceNumber);
}

bool SentenceLearningPage::_allSentencesTested() const {
    // The empty check is needed because all_of is true for an empty range: a round without
    // sentences would count as fully tested.
    return !round_.sentences.empty() &&
           std::all_of(round_.sentences.begin(), round_.sentences.end(),
                       [this](const SentenceItem& sentence) {
                           return _isSentenceCompleted(sentence.sentenceNumber);
                       });
}

bool SentenceLearningPage::_canGoToPrevious() const {
    return _currentIndex > 0;
}

bool SentenceLearningPage::_canGoToNext() const {
    // The size is cast before the subtraction, as an unsigned 0 - 1 would wrap to a huge number.
    // An empty round compares 0 with -1 and returns here, before _currentSentence would index into
    // nothing.
    if (_currentIndex >= static_cast<int>(round_.sentences.size()) - 1) {
        return false;
    }
    return !isDaily() || _isSentenceCompleted(_currentSentence().sentenceNumber);
}

bool SentenceLearningPage::_shouldSkipDailyAutoSubmitOnLeave() const {
    // True only for a daily round that is complete without any change on this page, such as one
    // whose sentences were all mastered beforehand.
    return isDaily() && _allSentencesTested() && !_hasPageChanges;
}

void SentenceLearningPage::toast(const QString& message) const {
    toastUtils().show(message, kLearningToastSeconds);
}

void SentenceLearningPage::startFlow(QCoro::Task<> flow) {
    // The task set owns the flow, not the page, so a flow may resume after the page is gone. This
    // is why the moves below hold a QPointer to it.
    sentence_.tasks.start(std::move(flow));
}

// ---- moving between sentences ----

QCoro::Task<bool> SentenceLearningPage::_showSwitchSentenceConfirmDialog(QString target) {
    const std::optional<bool> answer = co_await SentenceConfirmDialog::show(
        this, target, QStringLiteral("确定要切换到") + target + QStringLiteral("吗"),
        QStringLiteral("当前句子正在测评"), QStringLiteral("取消"));
    // An empty answer is not equal to true and so counts as a no. No member is touched after the
    // await, so the page may have gone by then.
    co_return answer == true;
}

QCoro::Task<> SentenceLearningPage::_goToNext() {
    const QPointer<SentenceLearningPage> self(this);
    if (_isRecording) {
        // The recording is discarded before the question is asked: a learner who then declines
        // stays on the sentence, but without that recording.
        co_await _recordingGuard();
        if (!self) {
            co_return;
        }
        const bool confirmed = co_await _showSwitchSentenceConfirmDialog(QStringLiteral("下一句"));
        // self is tested first, so that a destroyed page's members are not read. The daily rule is
        // checked after the dialog, against the state at that moment.
        if (!self || !confirmed || (isDaily() && !_canGoToNext())) {
            co_return;
        }
    } else if (isDaily() && !_canGoToNext()) {
        co_return;
    }
    // Free practice gets here without asking _canGoToNext, so the bound is tested again: with
    // three sentences, index 2 stays and nothing is refreshed.
    if (_currentIndex < static_cast<int>(round_.sentences.size()) - 1) {
        ++_currentIndex;
        _refresh();
    }
}

QCoro::Task<> SentenceLearningPage::_goToPrevious() {
    const QPointer<SentenceLearningPage> self(this);
    // Going back has no completion rule, even in a daily round; only a running recording or the
    // first sentence holds the learner.
    if (_isRecording) {
        co_await _recordingGuard();
        if (!self) {
            co_return;
        }
        const bool confirmed = co_await _showSwitchSentenceConfirmDialog(QStringLiteral("上一句"));
        if (!self || !confirmed) {
            co_return;
        }
    }
    if (_currentIndex > 0) {
        --_currentIndex;
        _refresh();
    }
}
