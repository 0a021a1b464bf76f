/*
 * Fetches the statistics and the sentence lists, then lays the favourite and mastered marks over
 * them before the screen is rebuilt. _loadData is the full pass, while _reloadAllSentences
 * replaces just the all list. Both can outlast the page while they wait, so they hold a QPointer
 * to it and check that before touching a member again. Marks go on after the new lists are stored,
 * and the rebuild comes after the indices are settled.
 */
#include "page/sentence_800/sentence_practice/sentence_practice_page.h"

#include <algorithm>
#include <exception>

#include <QSet>

#include "network/sentence_800/http_client.h"
#include "network/sentence_800/sentence_api.h"
#include "utils/console_print.h"
#include "utils/toast_utils.h"

using sentence800::DailyListData;
using sentence800::PagedSentenceData;
using sentence800::SentenceApi;
using sentence800::SentenceItem;
using sentence800::UserStat;

// Loading the statistics and the three lists, with the favourite and mastered marks laid over
// them.

namespace {

constexpr int kHomeToastSeconds = 2;

const QString kHomeAllFailed = QStringLiteral("加载全部句子失败");

QString homeErrorText(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const sentence800::ApiException& api) {
        // This type is tried before std::exception so that its own text is used even if it is also
        // a standard exception.
        return api.toString();
    } catch (const std::exception& other) {
        return QString::fromUtf8(other.what());
    } catch (...) {
        return QStringLiteral("unknown error");
    }
}

// A request whose failure is only written to the debug console and yields no value.
template <class T>
QCoro::Task<std::optional<T>> homeReply(QCoro::Task<T> request, QString failurePrefix) {
    std::exception_ptr failure;
    try {
        // The request is a by-value parameter, so the coroutine frame owns it for the whole wait.
        co_return co_await std::move(request);
    } catch (...) {
        failure = std::current_exception();
    }
    // Reached after a failure alone, since a successful reply has already returned from the try
    // block.
    printToConsole(failurePrefix + homeErrorText(failure));
    co_return std::nullopt;
}

QSet<QString> homeFavouriteSet(const PagedSentenceData& favourites) {
    // A copy of the set, so the numbers inserted below do not change the one it came from.
    QSet<QString> numbers = SentenceApi::favoritedSentenceNumbers();
    for (const SentenceItem& sentence : favourites.list) {
        numbers.insert(sentence.sentenceNumber);
    }
    return numbers;
}

void homeMarkFavourites(std::vector<SentenceItem>& sentences, const QSet<QString>& favourites) {
    for (SentenceItem& sentence : sentences) {
        // Writes the flag in both directions: a sentence missing from the set loses its mark.
        sentence.favorited = favourites.contains(sentence.sentenceNumber);
    }
}

// The marks the learner set by hand in this run or an earlier one win over the server's.
void homeApplyMasteredStates(std::vector<SentenceItem>& sentences) {
    const QMap<QString, bool>& states = SentenceApi::masteredSentenceStates();
    for (SentenceItem& sentence : sentences) {
        // A sentence without an entry keeps the server's flag, while an entry of false clears a
        // flag the server had set.
        if (const auto state = states.constFind(sentence.sentenceNumber); state != states.cend()) {
            sentence.mastered = state.value();
        }
    }
}

}  // namespace

QCoro::Task<void> SentencePracticePage::_loadData(bool silent, bool forceRefreshAllList) {
    QPointer<SentencePracticePage> self(this);
    if (!silent) {
        _isLoading = true;
        rebuild();
    }
    // Awaited before any merging, because homeApplyMasteredStates reads the states held by
    // SentenceApi.
    co_await SentenceApi::loadMasteredFromDisk();
    if (!self) {
        co_return;
    }
    // With a filled all list, _loadData(true) skips the fetch, while _loadData() and
    // _loadData(true, true) make it. An empty list is fetched in any case.
    const bool fetchAll = forceRefreshAllList || !silent || _allData.list.empty();
    // QCoro tasks start when they are called, so creating all requests before the first wait lets
    // them run side by side; the waits below collect the replies.
    auto statRequest = homeReply(SentenceApi::getUserStat(), QStringLiteral("加载练习统计失败: "));
    auto dailyRequest =
        homeReply(SentenceApi::getDailyList(), QStringLiteral("加载每日20句失败: "));
    std::optional<QCoro::Task<std::optional<PagedSentenceData>>> allRequest;
    // Starts as the current list, so a skipped fetch writes back the same data. A failed fetch
    // leaves it empty, and the old list is kept below.
    std::optional<PagedSentenceData> all = _allData;
    if (fetchAll) {
        allRequest.emplace(
            homeReply(SentenceApi::getAllList(), QStringLiteral("加载全部句子失败: ")));
    }
    auto favouriteRequest =
        homeReply(SentenceApi::getFavoriteList(), QStringLiteral("加载收藏句子失败: "));
    const std::optional<UserStat> stat = co_await std::move(statRequest);
    const std::optional<DailyListData> daily = co_await std::move(dailyRequest);
    if (allRequest) {
        all = co_await std::move(*allRequest);
    }
    const std::optional<PagedSentenceData> favourites = co_await std::move(favouriteRequest);
    if (!self) {
        co_return;
    }

    // Statistics, daily list and favourites fall back to empty values when their request fails,
    // unlike the all list, which keeps its old content.
    _userStat = stat.value_or(UserStat{});
    _dailyData = daily.value_or(DailyListData{});
    if (all) {
        _allData = *all;
    }
    _favoriteData = favourites.value_or(PagedSentenceData{});
    // Built after _favoriteData is stored, because the set includes that list's numbers.
    const QSet<QString> favouriteSet = homeFavouriteSet(_favoriteData);
    homeMarkFavourites(_allData.list, favouriteSet);
    homeMarkFavourites(_dailyData.sentences, favouriteSet);
    // Reads the daily flags as the server sent them, before the states set by hand overwrite them
    // below.
    for (const SentenceItem& sentence : _dailyData.sentences) {
        if (sentence.mastered) {
            SentenceApi::masteredSentenceNumbers().insert(sentence.sentenceNumber);
        }
    }
    homeApplyMasteredStates(_allData.list);
    homeApplyMasteredStates(_dailyData.sentences);
    // Counted after the states set by hand are applied, so they take part in the number.
    const auto localMastered = std::count_if(_allData.list.begin(), _allData.list.end(),
                                             [](const SentenceItem& s) { return s.mastered; });
    const int64_t remoteMastered = _userStat.masteredCount;
    // The larger count is shown: remote 12 and local 15 give 15, remote 40 and local 15 give 40.
    _userStat.masteredCount = std::max<int64_t>(remoteMastered, localMastered);
    _isLoading = false;
    printToConsole(QStringLiteral("[sentence800-home] loaded daily=%1 all=%2 favorite=%3")
                       .arg(_dailyData.sentences.size())
                       .arg(_allData.list.size())
                       .arg(_favoriteData.list.size()));
    printToConsole(QStringLiteral("[Home] mastered remote=%1 local=%2 displayed=%3")
                       .arg(remoteMastered)
                       .arg(localMastered)
                       .arg(_userStat.masteredCount));
    // Tab and category are restored before the rebuild, which reads both indices.
    _restoreSelectedTab();
    _restoreSelectedCategory();
    rebuild();
    printToConsole(QStringLiteral("[Home] restored tab=%1 category=%2")
                       .arg(_selectedTabIndex)
                       .arg(_selectedCategoryIndex));
}

QCoro::Task<void> SentencePracticePage::_reloadAllSentences() {
    QPointer<SentencePracticePage> self(this);
    std::exception_ptr failure;
    try {
        PagedSentenceData all = co_await SentenceApi::getAllList();
        if (!self) {
            co_return;
        }
        _allData = std::move(all);
    } catch (...) {
        // The failure is just recorded here, and _allData still holds the old list because it is
        // assigned after the wait has succeeded.
        failure = std::current_exception();
    }
    // The failure path arrives here without having checked that the page still exists.
    if (!self) {
        co_return;
    }
    if (failure) {
        printToConsole(QStringLiteral("[sentence800-home] reloadAll failed: ") +
                       homeErrorText(failure));
        toastUtils().show(kHomeAllFailed, kHomeToastSeconds);
        co_return;
    }
    _syncSentenceFlags();
    // The new list may form fewer groups than the old one, so the index is dealt with before the
    // rebuild uses it.
    _ensureCategoryIndexInRange();
    rebuild();
    printToConsole(QStringLiteral("[sentence800-home] reloadAll all=%1 groups=%2 current=%3 "
                                  "categoryIndex=%4 sampleAll=%5")
                       .arg(_allData.list.size())
                       .arg(_categoryGroups().size())
                       .arg(_currentSentences().size())
                       .arg(_selectedCategoryIndex)
                       .arg(_allData.list.empty() ? QStringLiteral("empty")
                                                  : _allData.list.front().sentenceNumber));
}

// Updates the marks in the stored lists without a request. The favourites list takes just the
// mastered states, since its own numbers are part of the favourite set anyway.
void SentencePracticePage::_syncSentenceFlags() {
    const QSet<QString> favourites = homeFavouriteSet(_favoriteData);
    homeMarkFavourites(_allData.list, favourites);
    homeMarkFavourites(_dailyData.sentences, favourites);
    homeApplyMasteredStates(_allData.list);
    homeApplyMasteredStates(_dailyData.sentences);
    homeApplyMasteredStates(_favoriteData.list);
}
