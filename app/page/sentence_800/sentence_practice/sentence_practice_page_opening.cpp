/*
 * Leads from the home to the learning page, the practice records or the level test. The start
 * button and a card's tap both come down to a list and a start index, which _openSentenceLearning
 * hands to a pushed page. It waits until that page closes and then reloads silently, provided the
 * home still exists. The level test is a switch of the main tab, so no wait or reload follows it.
 */
#include "page/sentence_800/sentence_practice/sentence_practice_page.h"

#include <algorithm>

#include <QCoroFuture>

#include "framework/global_providers.h"
#include "framework/task_set.h"
#include "lib_base/route/get_route.h"
#include "lib_base/route/navigator.h"
#include "page/sentence_800/practice_record/practice_record_page.h"
#include "page/sentence_800/sentence_800_services.h"
#include "page/sentence_800/sentence_learning/sentence_learning_page.h"
#include "utils/console_print.h"

using sentence800::SentenceItem;

// Opening the learning page, the records or the level test from the home page.

namespace {

constexpr int kHomeLevelTestTab = 1;

}  // namespace

QCoro::Task<void> SentencePracticePage::_handleStartPractice() {
    // An empty daily tab starts no practice: without a level it goes to the test, with one it does
    // nothing.
    if (_selectedTabIndex == kDailyTab && !_hasDailySentences()) {
        if (_shouldShowGoToTestButton()) {
            _goToLevelTest();
        }
        co_return;
    }
    const std::vector<SentenceItem> current = _currentSentences();
    if (current.empty()) {
        co_return;
    }
    const bool daily = _selectedTabIndex == kDailyTab;
    // The daily list is its own source and starts at 0. Elsewhere the first shown sentence is
    // looked up in the source: if a category begins with the 21st sentence of the all list, the
    // start is 20.
    const int start = daily ? 0 : _indexInPracticeSource(current.front());
    if (start >= 0) {
        // The arguments are made before the wait, outside the awaited expression.
        auto opening = _openSentenceLearning(start, daily ? current : _practiceSourceSentences(),
                                             tabTitle(_selectedTabIndex));
        co_await std::move(opening);
    }
}

QCoro::Task<void> SentencePracticePage::_openFromCurrentList(std::vector<SentenceItem> sentences,
                                                             SentenceItem sentence) {
    std::vector<SentenceItem> source = sentences;
    int position = -1;
    // On these tabs the learning page gets the whole source list, so the position must be found
    // there and not in the passed sentences.
    if (_selectedTabIndex == kAllTab || _selectedTabIndex == kFavoriteTab) {
        source = _practiceSourceSentences();
        position = _indexInPracticeSource(sentence);
    } else {
        const auto found = std::find_if(sentences.begin(), sentences.end(), [&](const auto& s) {
            return s.sentenceNumber == sentence.sentenceNumber;
        });
        position = found == sentences.end() ? -1 : int(found - sentences.begin());
    }
    // A sentence that is no longer in the list opens nothing.
    if (position >= 0) {
        auto opening = _openSentenceLearning(position, std::move(source), tabTitle(kAllTab));
        co_await std::move(opening);
    }
}

QCoro::Task<void> SentencePracticePage::_openSentenceLearning(int startIndex,
                                                              std::vector<SentenceItem> sentences,
                                                              QString title) {
    if (sentences.empty()) {
        co_return;
    }
    Route* route = Route::of(this);
    Navigator* navigator = route ? route->navigator() : nullptr;
    if (!navigator) {
        printToConsole(QStringLiteral("[sentence800-home] no navigator to open the learning page"));
        co_return;
    }
    SentenceLearningArgs args;
    args.sentences = std::move(sentences);
    args.title = std::move(title);
    args.initialIndex = startIndex;
    // Type and round id come from the tab selected now, before the push, not from the passed list.
    args.practiceType = practiceTypeOfTab();
    if (_selectedTabIndex == kDailyTab && !_dailyData.roundId.isEmpty()) {
        args.roundId = _dailyData.roundId;
    }
    // Taken before the wait, during which the home may be deleted.
    QPointer<SentencePracticePage> self(this);
    QFuture<QVariant> closed =
        navigator->push(getRoute({}, new SentenceLearningPage(services_, std::move(args))));
    co_await closed;
    if (self) {
        // Forces the all list too, which a plain silent reload would leave as it is.
        co_await self->_loadData(true, true);
    }
}

QCoro::Task<void> SentencePracticePage::_openPracticeRecord() {
    Route* route = Route::of(this);
    Navigator* navigator = route ? route->navigator() : nullptr;
    if (!navigator) {
        printToConsole(QStringLiteral("[sentence800-home] no navigator to open the records"));
        co_return;
    }
    QPointer<SentencePracticePage> self(this);
    QFuture<QVariant> closed = navigator->push(getRoute({}, new PracticeRecordPage(services_)));
    co_await closed;
    if (self) {
        // Not forced: a filled all list is kept and just gets its marks laid on again.
        co_await self->_loadData(true);
    }
}

void SentencePracticePage::_goToLevelTest() {
    services_.showMainTab(kHomeLevelTestTab);
}
