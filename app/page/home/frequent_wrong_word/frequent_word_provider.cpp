/*
 * Keeps the store of frequent and collected words in step with the local word bank and the online
 * word score file. A load asks for the totals, then either merges the file they name into the bank
 * or keeps the bank and uploads it; both ways end in refreshTrainWords, which regroups the bank
 * and publishes one new state. Each load holds a session ticket and checks it after its waits, so
 * work overtaken by initData or clear publishes nothing. The pending-sync flag decides whether
 * local changes win over the online file.
 */
#include "page/home/frequent_wrong_word/frequent_word_provider.h"

#include <algorithm>
#include <exception>
#include <iterator>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

#include "database/test_word_dao.h"
#include "entity/frequent_word_entity.h"
#include "framework/task_set.h"
#include "generated/json/base/bounded_json.h"
#include "http/network_session.h"
#include "page/home/frequent_wrong_word/frequent_word_groups.h"
#include "page/home/home_provider.h"
#include "page/home/home_services.h"
#include "service/train_serivce.h"
#include "utils/ai_paper_utils.h"
#include "utils/clog.h"
#include "utils/compute_manager.h"
#include "utils/random_source.h"
#include "utils/url_utils.h"

namespace {

// With no words at all the share is 0 and not a division by zero. The cast comes before the
// division: 3 of 12 gives 0.25, where integers would give 0.
double frequentWordShare(std::size_t size, int total) {
    return total == 0 ? 0.0 : static_cast<double>(size) / total;
}

// The file's words that name one row of the bank; a word without pinyin stands for all of its
// rows.
std::vector<TestWord> wordScoreFileRows(const std::vector<TestWord>& words) {
    std::vector<TestWord> rows;
    std::copy_if(words.begin(), words.end(), std::back_inserter(rows),
                 [](const TestWord& word) { return !word.pinyin.isEmpty(); });
    return rows;
}

}  // namespace

FrequentWordProvider::FrequentWordProvider(const HomeServices& services)
    : FrequentWordStore(FrequentWordModel{}),
      random_(&RandomSource::system()),
      lifetime_(std::make_unique<QObject>()),
      database_(services.database),
      preferences_(services.preferences),
      tasks_(services.tasks),
      exam_(services.exam) {}

FrequentWordProvider::~FrequentWordProvider() = default;

// The order matters. Superseding the session first makes older loads stale before the new one
// takes its ticket, and the pending-sync state is loaded before the online load because that load
// branches on it.
void FrequentWordProvider::initData() {
    resetData();
    session_.supersede();
    _remoteTrainWordsLoaded = false;
    _loadLocalTrainWordsPendingSync();
    tasks_.start(getAllTrainWordsFromOnline());
}

QCoro::Task<void> FrequentWordProvider::getAllTrainWordsFromOnline() {
    // Without a signed-in user there is nothing to fetch; the method ends without an error and
    // leaves the state as it is.
    if (networkSession().userId().isEmpty()) {
        co_return;
    }
    // Taken before the first wait, so that a session replaced during the request is noticed
    // afterwards.
    const LoadGeneration::Ticket session = session_.ticket();
    _remoteTrainWordsLoaded = false;
    try {
        const std::optional<JsonValue> totals = co_await TrainService::getFrequentWord();
        if (!session.current()) {
            co_return;
        }
        if (!totals || !totals->json().is_object()) {
            // Thrown only to reach the catch below, which handles a missing answer like a failed
            // request.
            throw std::runtime_error("the word totals did not arrive");
        }
        const QString address =
            FrequentWordEntity::fromJson(totals->json()).wordsScoreUrl.value_or(QString());
        // There are three outcomes: no address, unsent local changes, or a file to merge. The
        // first comes before the pending test here, so _handleEmptyRemoteTrainWords has to make
        // that test itself.
        if (address.isEmpty()) {
            co_await _handleEmptyRemoteTrainWords();
        } else if (_localTrainWordsPendingSync) {
            clog(QStringLiteral("getAllTrainWordsFromOnline: the bank holds marked changes"));
            co_await keepLocalBank();
        } else {
            co_await mergeWordScoreFile(address);
        }
    } catch (const std::exception& error) {
        clog(QStringLiteral("getAllTrainWordsFromOnline error: ") +
             QString::fromUtf8(error.what()));
        // A superseded load logs its failure but must not put an error on the state of the session
        // that replaced it.
        if (session.current()) {
            publishLoadError();
        }
    }
}

QCoro::Task<void> FrequentWordProvider::_handleEmptyRemoteTrainWords() {
    // Unsent changes exist only in the bank, so resetting it here would lose them. Without such
    // changes, a missing address is taken to mean no progress online, and the local progress is
    // cleared to match.
    if (_localTrainWordsPendingSync) {
        co_await keepLocalBank();
        co_return;
    }
    TestWordDao(database_).resetTrainWordProgress();
    _remoteTrainWordsLoaded = true;
    co_await refreshTrainWords();
}

QCoro::Task<void> FrequentWordProvider::keepLocalBank() {
    const LoadGeneration::Ticket session = session_.ticket();
    _remoteTrainWordsLoaded = true;
    co_await refreshTrainWords();
    // A session that ended during the refresh must not go on to upload the bank.
    if (!session.current()) {
        co_return;
    }
    co_await uploadLocalTrainWordsToOnline(false);
}

QCoro::Task<void> FrequentWordProvider::mergeWordScoreFile(QString address) {
    const LoadGeneration::Ticket session = session_.ticket();
    // The address comes from the service: nothing but a web address is fetched.
    if (!UrlUtils::isWebAddress(address)) {
        throw std::runtime_error("the word score file has no web address");
    }
    const QString text = co_await AiPaperUtils::getRawStringByUrl(address);
    if (!session.current()) {
        co_return;
    }
    // An empty text counts as a failed download. This and the checks around it come before the
    // reset below, so a file that cannot be fetched or decoded leaves the bank untouched.
    if (text.isEmpty()) {
        throw std::runtime_error("the word score file could not be read");
    }
    nlohmann::ordered_json decoded =
        BoundedJson::tryParse<nlohmann::ordered_json>(text.toStdString());
    // The parser reports bad input as a discarded value, which has to be tested before the value
    // is used.
    if (decoded.is_discarded()) {
        throw std::runtime_error("the word score file is not JSON");
    }
    // The decoded tree is moved to the worker, so a long file does not hold up the event loop.
    std::vector<TestWord> words =
        co_await ComputeManager::instance().compute(&getAllWrongWord, std::move(decoded));
    if (!session.current()) {
        co_return;
    }
    clog(QStringLiteral("获取到所有错字：%1").arg(words.size()));
    // Reset, insert, update is a fixed order. The reset clears progress for words the file no
    // longer names, and the insert creates rows that the update can then fill. None of these steps
    // waits in between, so other work on the event loop does not see the bank half merged.
    TestWordDao(database_).resetTrainWordProgress();
    // A score update adds a row for a reading the word list lacks (一样 read yí yàng); the bank
    // this run filled has no such row, and the file's state for it would be dropped.
    TestWordDao(database_).insertNewWordRows(wordScoreFileRows(words));
    // Passing false keeps the words from being marked as local changes and sent back to the server
    // they came from.
    co_await updateTrainWords(std::move(words), false);
    if (!session.current()) {
        co_return;
    }
    // Set only after the merge and refresh have finished for a session that is still current; any
    // earlier failure leaves it false.
    _remoteTrainWordsLoaded = true;
}

void FrequentWordProvider::publishLoadError() {
    // Changes the one flag and keeps the rest of the model, so words already shown stay visible.
    setState(state().copyWith([](FrequentWordModel& next) { next.loadError = true; }));
}

QCoro::Task<void> FrequentWordProvider::refreshTrainWords() {
    clog(QStringLiteral("refreshTrainWords start ---"));
    const LoadGeneration::Ticket session = session_.ticket();
    TestWordDao dao(database_);
    // All three lists are read before the first wait, so they describe the same moment of the
    // bank.
    std::vector<TestWord> trainWords = dao.getAllTrainWords();
    std::vector<TestWord> collectAll = dao.getAllTrainCollectWords();
    std::vector<TestWord> warned = dao.getAllWrongWarnTrainWords();
    clog(QStringLiteral("refreshTrainWords %1 ,%2").arg(trainWords.size()).arg(collectAll.size()));
    // Both go to the worker at once; it serves them one after the other.
    QCoro::Task<CollectedWords> collecting =
        ComputeManager::instance().compute(&classifyTrainCollectWords, collectAll);
    // The list is moved in without loss: it comes back as groups.testWords and is published from
    // there.
    QCoro::Task<ClassifiedWrongWords> classifying = classifyTrainWrongWords(std::move(trainWords));
    // Holds the error until the other task has been awaited, because C++ does not allow co_await
    // inside a catch block.
    std::exception_ptr failure;
    ClassifiedWrongWords groups;
    try {
        groups = co_await std::move(classifying);
    } catch (...) {
        failure = std::current_exception();
    }
    // Awaited even when the other failed, so that no step is left running unowned.
    CollectedWords collected = co_await std::move(collecting);
    if (failure) {
        std::rethrow_exception(failure);
    }
    if (!session.current()) {
        co_return;
    }
    // Counts places in groups, not distinct words: a word of type "13" counts twice. Sizes of 6,
    // 3, 2, 1 and 4 give 16, and the five shares then add up to 1. The sub-groups are left out
    // because their words are already in otherWords.
    const int total = static_cast<int>(groups.flatTongueWords.size() + groups.noseWords.size() +
                                       groups.nlhfWords.size() + groups.jqxWords.size() +
                                       groups.otherWords.size());
    std::vector<std::shared_ptr<TestWord>> wrongWarnWords;
    for (TestWord& word : warned) {
        wrongWarnWords.push_back(std::make_shared<TestWord>(std::move(word)));
    }
    // Everything goes into one state change, so no listener sees new ratios beside old lists.
    setState(state().copyWith([&](FrequentWordModel& next) {
        next.totalNumber = total;
        // The shares read the group sizes, so they must be computed before the lists are moved out
        // below.
        next.flatTongueRatio = frequentWordShare(groups.flatTongueWords.size(), total);
        next.noseWordsRatio = frequentWordShare(groups.noseWords.size(), total);
        next.nlhfWordsRatio = frequentWordShare(groups.nlhfWords.size(), total);
        next.jqxWordsRatio = frequentWordShare(groups.jqxWords.size(), total);
        next.otherWordsRatio = frequentWordShare(groups.otherWords.size(), total);
        next.testWords = std::move(groups.testWords);
        next.flatTongueWords = std::move(groups.flatTongueWords);
        next.noseWords = std::move(groups.noseWords);
        next.nlhfWords = std::move(groups.nlhfWords);
        next.jqxWords = std::move(groups.jqxWords);
        next.otherWords = std::move(groups.otherWords);
        next.velarWords = std::move(groups.velarWords);
        next.bilabialWords = std::move(groups.bilabialWords);
        next.apicalWords = std::move(groups.apicalWords);
        next.noConsonantWords = std::move(groups.noConsonantWords);
        next.singleVowelWords = std::move(groups.singleVowelWords);
        next.frontDiphthongWords = std::move(groups.frontDiphthongWords);
        next.middleDiphthongWords = std::move(groups.middleDiphthongWords);
        next.backDiphthongWords = std::move(groups.backDiphthongWords);
        next.collectAll = std::move(collectAll);
        next.collectWords = std::move(collected.collectWords);
        next.collectTerms = std::move(collected.collectTerms);
        next.wrongWarnWords = std::move(wrongWarnWords);
    }));
    // Called after the new state is set, so that anything the home store reads from this one is
    // already up to date.
    globalProvider().readNotifier(homeProvider).updateFrequentWordData();
    clog(QStringLiteral("refreshTrainWords end"));
}

QCoro::Task<void> FrequentWordProvider::updateTrainWords(std::vector<TestWord> words,
                                                         bool updateOnlineDate) {
    clog(QStringLiteral("updateTrainWords:%1 updateOnlineDate %2")
             .arg(words.size())
             .arg(updateOnlineDate ? QStringLiteral("true") : QStringLiteral("false")));
    const LoadGeneration::Ticket session = session_.ticket();
    if (updateOnlineDate) {
        // Marked before the bank is written, so there is no moment when the bank holds a change
        // that the mark does not cover.
        co_await markLocalTrainWordsChanged();
    }
    TestWordDao(database_).updateTestWords(words);
    co_await refreshTrainWords();
    // Asks only whether the store still exists, not whether the session is current: after the
    // store's destruction, tasks_ could not be touched. The upload is started and not awaited, so
    // the caller does not wait for the network.
    if (updateOnlineDate && session.ownerAlive()) {
        tasks_.start(uploadLocalTrainWordsToOnline(false));
    }
}

// Clears the published model only; the session, the sync flags and the bank stay as they are.
void FrequentWordProvider::resetData() {
    setState(FrequentWordModel{});
}

void FrequentWordProvider::clear() {
    // Comes first so that a load still running cannot publish its words over the empty state set
    // below. The bank's rows are not touched here; only the pending-sync mark is cleared, in a
    // task of its own.
    session_.supersede();
    _remoteTrainWordsLoaded = false;
    tasks_.start(_clearLocalTrainWordsPendingSync());
    setState(FrequentWordModel{});
}

// homeServices() is called when the container creates the store, not when this constant is
// initialised, so the services need to be ready only by the first read.
const Provider<FrequentWordProvider> frequentWordProvider{
    [](ProviderContainer&) { return std::make_unique<FrequentWordProvider>(homeServices()); }};
