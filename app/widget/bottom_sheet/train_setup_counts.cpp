/*
 * Counts how many words a chosen range offers and writes the number into the panel's state. Each
 * of the three coroutines that write state first takes a new number from the shared
 * `countGeneration`, then waits for the exclusions and the counts, and writes only if the state
 * still exists and no later query has taken a number. The counting itself goes through the state's
 * TrainSetupWordCounts, so a set of counts placed there beforehand replaces the word store. A
 * selected count of -1 means that no count applies, while 0 is a real count of an empty range.
 */
#include "widget/bottom_sheet/train_setup_counts.h"

#include <algorithm>
#include <memory>

#include <QPointer>

#include <nlohmann/json.hpp>

#include "utils/clog.h"
#include "utils/test/train_utils.h"
#include "widget/bottom_sheet/train_setup_state.h"

namespace {

// A syllable combination is filled up to 12 characters and 8 words, 20 in all, unless it has at
// least that many of both.
constexpr int64_t kSetupCombineSingles = 12;
constexpr int64_t kSetupCombineWords = 8;
// Tested strictly below: 99 is fixed and rounded up to 100, while a total of 100 leaves the word
// count and intensity as they were.
constexpr int kSetupSingleFixedBelow = 100;

// Whether a count query started as `generation` may still set what it counted.
bool setupCountStillWanted(const QPointer<TrainSetupState>& state, int64_t generation) {
    // The pointer is tested first because a destroyed state leaves it null. If queries 4 and 5 are
    // both running, 5 alone may write, in whichever order they finish.
    return state && state->countGeneration == generation;
}

// The word count a single training of `total` available words trains, when it is fixed.
int setupSingleFixedCount(int64_t total) {
    // Up to 20 the total stands; above that, integer division takes it up to the next multiple of
    // 20. 21 gives 40 / 20 * 20 = 40, and 60 gives 79 / 20 * 20 = 60, so the fixed count can
    // exceed the words available.
    if (total <= 20) {
        return static_cast<int>(total);
    }
    return static_cast<int>((total + 19) / 20 * 20);
}

// The state's counts, the word store's unless a test set its own.
std::shared_ptr<TrainSetupWordCounts> setupCountsOf(TrainSetupState& state, AppDatabase& database) {
    // Created on first use and kept in the state for later queries. The store's counts hold
    // `database` by reference, so it must outlive them.
    if (!state.wordCounts) {
        state.wordCounts = std::make_shared<StoreTrainSetupWordCounts>(database);
    }
    return state.wordCounts;
}

}  // namespace

QCoro::Task<TestWordDao::Exclusions> StoreTrainSetupWordCounts::exclusions() {
    TestWordDao::Exclusions excluded;
    // The words are read at once and only the keys are waited for. A query fetches this set once
    // and hands it to each of its counts, so that they all leave out the same words.
    excluded.words = TrainUtils::getTrainWordsExclude();
    excluded.keys = co_await TrainUtils::getTrainMultiPinyinExclude();
    co_return excluded;
}

QCoro::Task<int64_t> StoreTrainSetupWordCounts::countBySubTypeAndSy(
    QString trainType, QString subType, const TestWordDao::Exclusions& excluded) {
    // `excluded` is a reference, so the caller must keep it alive until the task ends; the queries
    // below hold it in their own coroutine frame.
    co_return TestWordDao(database_).getAvailableCountBySubTypeAndSy(trainType, subType, excluded);
}

QCoro::Task<int64_t> StoreTrainSetupWordCounts::countBySmOrYm(
    QString phoneme, const TestWordDao::Exclusions& excluded) {
    co_return TestWordDao(database_).getAvailableCountBySmOrYm(phoneme, excluded);
}

QCoro::Task<int64_t> StoreTrainSetupWordCounts::countByCombinePy(
    QString combinePy, std::vector<int> lengths, const TestWordDao::Exclusions& excluded) {
    // The result is not cut to the group of 12 and 8; singleTrainCount applies those limits
    // itself.
    co_return TestWordDao(database_).getActualAvailableCountByCombinePyAndLength(combinePy, lengths,
                                                                                 excluded);
}

QCoro::Task<int64_t> singleTrainCount(TrainSetupWordCounts& counts, QString combinePy,
                                      std::vector<SelectSingleContent> items, bool logFromSheet) {
    // `counts` is used again after each wait, so the caller must hold it until the end; the text
    // and the items are taken by value for the same reason.
    const TestWordDao::Exclusions excluded = co_await counts.exclusions();
    // With one item, or three and more, the combination is ignored and the items are summed
    // instead.
    if (!combinePy.isEmpty() && items.size() == 2) {
        // Single characters and words of two to four are counted apart because each kind has its
        // own limit.
        std::vector<int> characters{1};
        const int64_t wordCount =
            co_await counts.countByCombinePy(combinePy, std::move(characters), excluded);
        std::vector<int> terms{2, 3, 4};
        const int64_t termCount =
            co_await counts.countByCombinePy(combinePy, std::move(terms), excluded);
        if (logFromSheet) {
            clog(QStringLiteral("_getSelectedSubTypeCount 声韵母组合 combinePy=") + combinePy +
                 QStringLiteral(" wordCount=") + QString::number(wordCount) +
                 QStringLiteral(" termCount=") + QString::number(termCount));
        }
        // One kind falling short caps both: 30 characters and 5 words give 12 + 5 = 17. With both
        // limits reached the whole sum counts, so 30 and 9 give 39.
        if (wordCount < kSetupCombineSingles || termCount < kSetupCombineWords) {
            co_return std::min(wordCount, kSetupCombineSingles) +
                std::min(termCount, kSetupCombineWords);
        }
        co_return wordCount + termCount;
    }
    // The counts are simply added, so a word found under two items is in the total twice.
    int64_t total = 0;
    for (const SelectSingleContent& item : items) {
        const QString phoneme = TestWordDao::formatSubType(item.content);
        const int64_t count = co_await counts.countBySmOrYm(phoneme, excluded);
        if (logFromSheet) {
            clog(QStringLiteral("_getSelectedSubTypeCount 单项多选 smYm=") + phoneme +
                 QStringLiteral(" count=") + QString::number(count));
        }
        total += count;
    }
    co_return total;
}

QCoro::Task<void> getSelectedSubTypeCountDialog(AppDatabase& database,
                                                TrainSettingDialogState& state,
                                                BasicTrainType basicTrainType, QStringList labels) {
    // Taken before any wait, so an older query is outdated even when this call has nothing to
    // count.
    const int64_t generation = ++state.countGeneration;
    const QPointer<TrainSetupState> alive(&state);
    const int index = state.selectedSubType.value();
    int64_t result = -1;
    // Index 0, an index outside the labels and the tone type skip the query and publish -1
    // straight away.
    if (index > 0 && index < labels.size() && basicTrainType != BasicTrainType::tone) {
        // This shared pointer keeps the counts alive through the waits, even if the state that
        // owns them is destroyed meanwhile.
        const std::shared_ptr<TrainSetupWordCounts> counts = setupCountsOf(state, database);
        const TestWordDao::Exclusions excluded = co_await counts->exclusions();
        // Nothing of `state` may be touched after a wait until this has passed; it also saves a
        // count nobody wants any more.
        if (!setupCountStillWanted(alive, generation)) {
            co_return;
        }
        const QString subType = TestWordDao::formatSubType(labels.at(index));
        result = co_await counts->countBySubTypeAndSy(
            QString::number(static_cast<int>(basicTrainType)), subType, excluded);
        clog(QStringLiteral("_getSelectedSubTypeCount: sy=") + subType + QStringLiteral(" count=") +
             QString::number(result));
    }
    // Checked again, since the count was a second wait.
    if (setupCountStillWanted(alive, generation)) {
        state.selectedSubTypeCount.set(result);
    }
}

QCoro::Task<void> getSelectedSubTypeCountSheet(AppDatabase& database,
                                               TrainBottomSheetState& state) {
    const int64_t generation = ++state.countGeneration;
    const QPointer<TrainSetupState> alive(&state);
    const int index = state.selectedSubType.value();
    // A copy, so that a card selected during the waits cannot mix its labels or items into this
    // query.
    const std::optional<TrainTypeModelEntity> card = state.selectedTrainTypeEntity;
    clog(QStringLiteral("_getSelectedSubTypeCount start ,selectedSubType ") +
         QString::number(index) + QStringLiteral(" , ") +
         (card ? QString::fromStdString(card->toJson().dump()) : QStringLiteral("null")));
    int64_t result = -1;
    const std::optional<int64_t> wordType = card ? card->wordType : std::nullopt;
    // A single training counts at index 0 too, because its range comes from the item list and not
    // from a chip. The other types need a chip other than 0, and tone is never counted.
    const bool applies =
        state.isBasicMode() && wordType &&
        (*wordType == static_cast<int64_t>(BasicTrainType::single) || index != 0) &&
        *wordType != static_cast<int64_t>(BasicTrainType::tone);
    if (applies && *wordType == static_cast<int64_t>(BasicTrainType::single)) {
        std::vector<SelectSingleContent> items =
            card->selectSingleContentList.value_or(std::vector<SelectSingleContent>());
        // An empty item list keeps -1; singleTrainCount would return 0, which would read as a
        // range without words.
        if (!items.empty()) {
            const std::shared_ptr<TrainSetupWordCounts> counts = setupCountsOf(state, database);
            result = co_await singleTrainCount(*counts, card->combinePy.value_or(QString()),
                                               std::move(items), true);
        }
    } else if (applies) {
        const std::vector<QString> labels = card->subTypeList.value_or(std::vector<QString>());
        // An index outside the card's labels also leaves the result at -1.
        if (index >= 0 && static_cast<std::size_t>(index) < labels.size()) {
            const std::shared_ptr<TrainSetupWordCounts> counts = setupCountsOf(state, database);
            const TestWordDao::Exclusions excluded = co_await counts->exclusions();
            if (!setupCountStillWanted(alive, generation)) {
                co_return;
            }
            const QString subType =
                TestWordDao::formatSubType(labels[static_cast<std::size_t>(index)]);
            result =
                co_await counts->countBySubTypeAndSy(QString::number(*wordType), subType, excluded);
            clog(QStringLiteral("_getSelectedSubTypeCount 非单项训练 sy ") + subType +
                 QStringLiteral(" , ") + QString::number(result));
        }
    }
    if (setupCountStillWanted(alive, generation)) {
        state.selectedSubTypeCount.set(result);
    }
}

QCoro::Task<void> querySingleTrainCount(AppDatabase& database, TrainSettingDialogState& state,
                                        QString combinePy, std::vector<SelectSingleContent> items) {
    // The dialog's chip query draws on the same number, so starting either one outdates the other.
    const int64_t generation = ++state.countGeneration;
    const QPointer<TrainSetupState> alive(&state);
    const std::shared_ptr<TrainSetupWordCounts> counts = setupCountsOf(state, database);
    const int64_t total = co_await singleTrainCount(*counts, combinePy, std::move(items), false);
    if (!setupCountStillWanted(alive, generation)) {
        co_return;
    }
    clog(QStringLiteral("_querySingleTrainCount: totalCount=") + QString::number(total));
    state.singleTrainAvailableCount.set(total);
    // 0 is included and fixes the count at 0, while 45 fixes it at 60. The intensity becomes `all`
    // along with it.
    if (total >= 0 && total < kSetupSingleFixedBelow) {
        state.currentTrainWordCount.set(setupSingleFixedCount(total));
        state.currentTrainIntensity.set(TrainIntensity::all);
    }
    // Comes last so that the new word count is already in the state, and runs for totals of 100
    // and more as well.
    calTestTime(state);
}
