// The entry's operations: the paper version, the sources and their counts, the choice and
// the lock, and the learner's scores.
#include "page/exam/machine_exam/machine_exam_provider.h"

#include <algorithm>
#include <chrono>
#include <exception>
#include <functional>
#include <stdexcept>
#include <utility>

#include <QCoroFuture>
#include <QDateTime>

#include <nlohmann/json.hpp>

#include "framework/app_context.h"
#include "framework/delay_scheduler.h"
#include "generated/json/base/bounded_json.h"
#include "lib_base/utils/preference_keys.h"
#include "lib_base/utils/sp_util.h"
#include "new/utils/session_services.h"
#include "new/utils/user_util.h"
#include "page/exam/machine_exam/area_paper/area_paper_provider.h"
#include "page/exam/machine_exam/machine_exam_paper_choice.h"
#include "page/exam/machine_exam/machine_exam_paper_key.h"
#include "page/exam/machine_exam/machine_exam_paper_urls.h"
#include "page/exam/machine_exam/machine_exam_result_record/machine_exam_result_record_provider.h"
#include "service/exam_service.h"
#include "service/user_service.h"
#include "utils/clog.h"
#include "utils/common_utils.h"
#include "utils/network_utils.h"
#include "utils/random_source.h"
#include "utils/step_timeout.h"
#include "utils/toast_utils.h"
#include "utils/xml_utils.h"

// Named rather than anonymous: coroutine frames of external functions hold these types.
namespace machine_exam_entry_detail {

using Json = nlohmann::ordered_json;

// Stands in when the user's testMachineMaxCount is missing or is not a number.
constexpr int kMachineExamDefaultMaxCount = 200;
constexpr auto kMachineExamRetryDelay = std::chrono::milliseconds(200);
constexpr int kMachineExamVersionLimitSeconds = 12;
const QString kWordsArray = QStringLiteral("test_machine_words");

// Suspends the calling coroutine without blocking the thread: a scheduled callback finishes a
// promise whose future is awaited here.
QCoro::Task<void> machineExamWait(std::chrono::milliseconds delay) {
    auto promise = std::make_shared<QPromise<void>>();
    QFuture<void> done = promise->future();
    promise->start();
    DelayScheduler::system().schedule(delay, QCoreApplication::instance(),
                                      [promise] { promise->finish(); });
    // Leaves the callback as the holder of the promise. If the callback is destroyed without
    // running, the promise goes with it, and QPromise then cancels and finishes its future; a
    // reference kept in this frame would make the wait endless.
    promise.reset();
    co_await done;
}

QCoro::Task<QStringList> machineExamArray(QString name, std::optional<QString> url) {
    std::optional<QString> noAsset;
    co_return co_await XmlUtils::getXmlStringArray(std::move(name), std::move(noAsset),
                                                   std::move(url));
}

// A version reply is a number or its text; anything else counts as 0.
int machineExamVersionOf(const Json& reply) {
    // Only whole numbers pass here; a reply of 3.0 is a floating-point value in JSON and falls
    // through to 0.
    if (reply.is_number_integer()) {
        return reply.get<int>();
    }
    if (reply.is_string()) {
        // The text " 12 " gives 12, while "v12" gives 0 because toInt returns 0 for text that is
        // not a number.
        return QString::fromStdString(reply.get<std::string>()).trimmed().toInt();
    }
    return 0;
}

// Used for the log, where "null" keeps an absent value distinct from an empty one.
QString machineExamText(const std::optional<QString>& text) {
    return text.value_or(QStringLiteral("null"));
}

QString machineExamNumber(const std::optional<int>& value) {
    return value ? QString::number(*value) : QStringLiteral("null");
}

}  // namespace machine_exam_entry_detail
using namespace machine_exam_entry_detail;

LockService MachineExamProvider::lockService() {
    return LockService(sessionStore());
}

// The setting is trimmed and parsed: "50" gives 50, while an empty text or "abc" gives 200. A
// number is taken as it stands, with no range applied here.
int MachineExamProvider::maxDefaultCount() {
    const QString configured =
        UserUtil::user().duxueParam.value_or(GetInfoDataDuxueParam{}).testMachineMaxCount.trimmed();
    bool numeric = false;
    const int count = configured.toInt(&numeric);
    return numeric ? count : kMachineExamDefaultMaxCount;
}

// ---- paper version ----

QCoro::Task<void> MachineExamProvider::initTestMachineVersion() {
    // Only one version request runs at a time. Callers that arrive during it wait on the same
    // future and share its outcome.
    if (!versionLoad_) {
        auto promise = std::make_shared<QPromise<void>>();
        // The failure travels beside the promise in shared storage, so every waiter can rethrow it
        // after the future has ended.
        auto error = std::make_shared<std::exception_ptr>();
        promise->start();
        versionLoad_ = VersionLoad{promise->future(), error};
        appContext().tasks().start(runVersionLoad(promise, error));
    }
    const VersionLoad load = *versionLoad_;
    co_await load.done;
    // Read only after the wait, because runVersionLoad writes the error before it finishes the
    // promise.
    if (*load.error) {
        std::rethrow_exception(*load.error);
    }
}

// Catches everything, not just std::exception, since an exception that escaped here would leave
// the promise unfinished by this method and the waiters without the reason.
QCoro::Task<void> MachineExamProvider::runVersionLoad(std::shared_ptr<QPromise<void>> promise,
                                                      std::shared_ptr<std::exception_ptr> error) {
    try {
        co_await _loadTestMachineVersion();
    } catch (...) {
        *error = std::current_exception();
    }
    // The member is cleared before the finish, so a waiter that tries again after a failure sends
    // a new request instead of joining this one.
    versionLoad_.reset();
    promise->finish();
}

QCoro::Task<void> MachineExamProvider::_loadTestMachineVersion() {
    auto request = ExamService::getTestMachineVersion();
    auto limited =
        withStepTimeout(DelayScheduler::system(), QStringLiteral("getTestMachineVersion"),
                        kMachineExamVersionLimitSeconds, std::move(request));
    const auto reply = co_await std::move(limited);
    // An absent reply becomes an exception, which initTestMachineVersion passes on to its callers;
    // the address and version in the state stay as they were.
    if (!reply) {
        throw std::runtime_error("the paper version request failed");
    }
    const int replied = machineExamVersionOf(reply->json());
    // The reference is taken after the request has returned and used without another suspension.
    // The two fields are changed in place, not through setState.
    MachineExamModel& current = mutableState();
    // A reply below 1 counts as no version: with 7 in the state and a reply of 0, version 7 is
    // kept and the address is built from it.
    const int version = replied >= 1 ? replied : current.testMachineVersion;
    clog(QStringLiteral("initTestMachineVersion: reply=") +
         QString::fromStdString(reply->json().dump()) + QStringLiteral(" version=") +
         QString::number(version));
    // Filling this address also ends the empty check in loadEntry and the preload, so later
    // entries do not ask for the version again.
    current.defaultXmlUrl = MachineExamPaperUrls::defaultPaper(version);
    current.testMachineVersion = version;
}

// ---- entry ----

QCoro::Task<void> MachineExamProvider::initData(std::optional<QString> region,
                                                MachineExamInitOptions options) {
    // Each call takes the next token, and a call whose token is no longer the latest stops without
    // publishing. If call 5 starts while call 4 is waiting, call 4 ends quietly at its next check.
    const uint64_t token = ++initToken_;
    // The message is carried out of the handler because C++ does not allow co_await inside a catch
    // block, and the retry below has to wait.
    QString failure;
    try {
        co_await loadEntry(region, options, token);
        co_return;
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    }
    // A failure of a superseded call is dropped here, so it cannot put an error over the loading
    // state of the newer call.
    if (token != initToken_) {
        co_return;
    }
    clog(QStringLiteral("initData failed: ") + failure);
    if (options.retryEmptyData) {
        clog(QStringLiteral("initData failed, retrying once before showing error: ") + failure);
        co_await machineExamWait(kMachineExamRetryDelay);
        if (token != initToken_) {
            co_return;
        }
        MachineExamInitOptions retry = options;
        // With the flag off, the second run cannot retry again, so the recursion ends after one
        // extra attempt. That run takes a token of its own.
        retry.retryEmptyData = false;
        co_await initData(region, retry);
        co_return;
    }
    // A call with noNeedLoad never switched the loading state on, so its failure is only logged.
    if (!options.noNeedLoad) {
        publishLoadEnd(true);
    }
}

// Works in a fixed order: paper version, running preload, counts of the three sources, lock,
// choice, chapter. Problems leave as exceptions for initData to handle, while a superseded call
// simply returns. The token is checked again after waits because another entry may have begun
// meanwhile.
QCoro::Task<void> MachineExamProvider::loadEntry(std::optional<QString> region,
                                                 MachineExamInitOptions options, uint64_t token) {
    // A std::function, not a lambda's own type: the coroutine frame keeps it.
    const std::function<bool()> current = [this, token] { return token == initToken_; };
    if (!options.noNeedLoad) {
        MachineExamModel loading = state();
        loading.isLoading = true;
        loading.loadError = false;
        setState(std::move(loading));
    }
    if (state().defaultXmlUrl.isEmpty()) {
        co_await initTestMachineVersion();
        if (!current()) {
            co_return;
        }
    }
    // The counts of a preload still running are trusted only once it has ended.
    if (chapterListLoad_) {
        // Copied first, because the preload clears the member before it finishes and the wait
        // needs a future of its own.
        const QFuture<void> preload = *chapterListLoad_;
        co_await preload;
        if (!current()) {
            co_return;
        }
    }
    // Started and not awaited, so the papers do not depend on the result of the network check.
    appContext().tasks().start(checkWifiConnection());
    LockConfig lock = lockService().load();
    clog(QStringLiteral("initData: region=") + machineExamText(region) +
         QStringLiteral(" chapterIndex=") + machineExamNumber(options.chapterIndex) +
         QStringLiteral(" version=") + machineExamNumber(options.version) +
         QStringLiteral(" praPaperType=") + machineExamNumber(options.praPaperType) +
         QStringLiteral(" onlyLoadRegionList=") + QString::number(options.onlyLoadRegionList) +
         QStringLiteral(" directExamination=") + QString::number(options.directExamination) +
         QStringLiteral(" fromTaskPage=") + QString::number(options.fromTaskPage) +
         QStringLiteral(" isLocked=") + QString::number(lock.isLocked));

    // Default papers.
    const std::optional<QString> defaultUrl = state().defaultXmlUrl;
    // A count from the preload or an earlier entry is reused and the word list is not read again;
    // only 0 leads to a read.
    int defaultCount = state().defaultChapterCount;
    if (defaultCount >= 1) {
        clog(QStringLiteral("initData: cached default count=") + QString::number(defaultCount));
    } else {
        QStringList words = co_await machineExamArray(kWordsArray, defaultUrl);
        if (!current()) {
            co_return;
        }
        // An empty list may come from a kept copy, so that copy is cleared and the list is read
        // once more. If it is still empty, the exception below makes initData run again after 200
        // ms with the flag off: two reads, then one, three at most.
        if (words.isEmpty() && options.retryEmptyData) {
            clog(
                QStringLiteral("initData: default XML is empty, clearing cache and retrying once"));
            XmlUtils::clearCache(*defaultUrl);
            words = co_await machineExamArray(kWordsArray, defaultUrl);
            if (!current()) {
                co_return;
            }
        }
        defaultCount = std::min(static_cast<int>(words.size()), maxDefaultCount());
        // Default papers are required for an entry, even when another kind of paper is wanted, so
        // a count of 0 ends it with an exception.
        if (defaultCount <= 0) {
            throw std::runtime_error("test_machine_words loaded no chapters");
        }
    }

    // Organisation papers.
    const int64_t organisation = UserUtil::user().duxueUserOrg;
    std::optional<QString> organisationUrl;
    // Two counts are kept. The stored one goes back into the state, and this one goes to the paper
    // choice and stays 0 without an organisation: with 8 stored and no organisation, the state
    // keeps 8 while the choice sees 0.
    int duXueCount = 0;
    int storedDuXueCount = state().duXueChapterCount;
    QStringList titles = state().titleRegion;
    if (organisation >= 1) {
        organisationUrl = MachineExamPaperUrls::organisationPaper(organisation, nowMs_());
        if (storedDuXueCount >= 1) {
            clog(QStringLiteral("initData: cached organisation count=") +
                 QString::number(storedDuXueCount));
        } else {
            const QStringList words = co_await machineExamArray(kWordsArray, organisationUrl);
            const QString titlesArray = QStringLiteral("test_machine_titles");
            titles = co_await machineExamArray(titlesArray, organisationUrl);
            if (!current()) {
                co_return;
            }
            storedDuXueCount = static_cast<int>(words.size());
        }
        duXueCount = storedDuXueCount;
    }

    // The caller's type wins, then the one saved in the session store. With neither, organisation
    // papers (2) are the default if there are any, otherwise the default papers (0).
    const int paperType = options.praPaperType.value_or(static_cast<int>(
        sessionStore().getInt(QStringLiteral("paperType"), duXueCount > 0 ? 2 : 0)));

    // Regional papers of the region the caller named.
    const bool hasRegion = region && !region->isEmpty();
    const QString regionPinyin = hasRegion ? common_utils::getProvincePinyin(*region) : QString();
    std::optional<QString> regionalUrl;
    // Split like the organisation counts: this one stays 0 unless the caller named a region, while
    // the stored count is written back either way.
    int regionCount = 0;
    int storedRegionCount = state().regionChapterCount;
    if (hasRegion) {
        AreaPaperProvider& areas = globalProvider().readNotifier(areaPaperProvider);
        // A stored count is valid only for the region it was read for, so both the name and a
        // count of at least 1 are needed.
        const bool cached = state().cachedRegion == *region && storedRegionCount >= 1;
        if (!cached) {
            const QString province = *region;
            co_await areas.initData(province);
            if (!current()) {
                co_return;
            }
        }
        regionalUrl = MachineExamPaperUrls::regionalPaper(
            regionPinyin, areas.state().currentRegionData.version2.value_or(1));
        if (cached) {
            clog(QStringLiteral("initData: cached region count=") +
                 QString::number(storedRegionCount));
        } else {
            const QStringList words = co_await machineExamArray(kWordsArray, regionalUrl);
            if (!current()) {
                co_return;
            }
            storedRegionCount = static_cast<int>(words.size());
        }
        regionCount = storedRegionCount;
    }

    // A chapter named by the caller overrides a lock. The lock is removed from the store and the
    // local copy is reset as well, because the choice below is made from that copy.
    if (lock.isLocked && options.chapterIndex) {
        lockService().unlock();
        lock = LockConfig{};
    }
    // Copied after the waits above, so the counts land on the current state and not on one read
    // before them.
    MachineExamModel counted = state();
    counted.defaultChapterCount = defaultCount;
    counted.regionChapterCount = storedRegionCount;
    counted.duXueChapterCount = storedDuXueCount;
    counted.titleRegion = titles;
    if (hasRegion) {
        counted.cachedRegion = *region;
    }
    counted.isRandomExam = options.chapterIndex ? true : !lock.isLocked;
    setState(std::move(counted));

    // The counts are already published at this point, so a call that wants only the lists ends
    // before a paper is chosen or loaded.
    if (options.onlyLoadRegionList) {
        if (!options.noNeedLoad) {
            publishLoadEnd(false);
        }
        co_return;
    }

    const MachineExamChoice choice =
        chooseMachineExamPaper({paperType, options.chapterIndex, options.fromTaskPage, lock,
                                defaultCount, regionCount, duXueCount, regionPinyin},
                               *random_);
    // The default address holds unless the choice says otherwise: type 2 takes the organisation's
    // papers, type 1 the regional ones, the latter only when a region was given.
    std::optional<QString> url = defaultUrl;
    if (choice.paperType == 2) {
        url = organisationUrl;
    } else if (choice.paperType == 1 && region) {
        url = regionalUrl;
    }
    const bool loaded =
        co_await _loadChapter(choice.index, url, choice.regionLabel, choice.paperType == 2);
    if (!current()) {
        co_return;
    }
    // The paper type is written only when the chapter was loaded; otherwise the state keeps the
    // type it had.
    publishLoadEnd(false, loaded ? std::optional<int>(choice.paperType) : std::nullopt);
}

void MachineExamProvider::publishLoadEnd(bool failed, std::optional<int> paperType) {
    MachineExamModel done = state();
    done.isLoading = false;
    done.loadError = failed;
    if (paperType) {
        done.paperType = *paperType;
    }
    setState(std::move(done));
}

QCoro::Task<void> MachineExamProvider::changeChapter(int index) {
    releaseChapterLockInPlace();
    const std::optional<QString> url = state().defaultXmlUrl;
    co_await _loadChapter(index, url);
}

// The label is the region's pinyin and a number counted from 1: "beijing-3" loads index 2. A
// second part that is not a number counts as 1, and a label without exactly two parts is ignored
// before the lock is touched.
QCoro::Task<void> MachineExamProvider::changeRegionChapter(QString label) {
    const QStringList parts = label.split(u'-');
    if (parts.size() != 2) {
        co_return;
    }
    bool numeric = false;
    int number = parts[1].toInt(&numeric);
    if (!numeric) {
        number = 1;
    }
    releaseChapterLockInPlace();
    AreaPaperProvider& areas = globalProvider().readNotifier(areaPaperProvider);
    const QString province = common_utils::getProvince(false, parts[0]);
    // Must finish before currentRegionData is read, since that data follows the region last set.
    // The pinyin serves the address, while this provider takes the province's name.
    co_await areas.initData(province);
    const RegionData& selected = areas.state().currentRegionData;
    clog(QStringLiteral("changeRegionChapter: selected=") +
         QString::fromStdString(selected.toJson().dump()));
    const std::optional<QString> url =
        MachineExamPaperUrls::regionalPaper(parts[0], selected.version2.value_or(1));
    const int index = number - 1;
    const bool loaded = co_await _loadChapter(index, url, label);
    if (!loaded) {
        co_return;
    }
    // The label is stored only after a successful load, on a copy taken after it.
    // switchRandomChapterMode later uses this label to decide which kind of lock to set.
    MachineExamModel next = state();
    next.regionTestIndex = label;
    setState(std::move(next));
    sessionStore().putBool(QStringLiteral("regionPaperTip"), true);
}

// Does nothing when no lock is on. The flag is changed through mutableState, without a setState of
// its own, before the calling method loads its paper.
void MachineExamProvider::releaseChapterLockInPlace() {
    if (!state().isRandomExam) {
        mutableState().isRandomExam = true;
        sessionStore().putBool(QStringLiteral("lockMachineExamChapter"), true);
    }
}

void MachineExamProvider::switchRandomChapterMode() {
    MachineExamModel next = state();
    next.isRandomExam = !next.isRandomExam;
    setState(next);
    LockService locks = lockService();
    if (next.isRandomExam) {
        locks.unlock();
        return;
    }
    // A regional label comes first, then a nonzero saved paper type means an organisation paper,
    // and the rest are default papers. Regional locks keep the label; the other two keep the
    // chapter index.
    if (!next.regionTestIndex.isEmpty()) {
        locks.lockRegionChapter(next.regionTestIndex);
    } else if (sessionStore().getInt(QStringLiteral("paperType"), 0) != 0) {
        locks.lockDuXueChapter(next.currentChapterIndex);
    } else {
        locks.lockDefaultChapter(next.currentChapterIndex);
    }
    // Reached only when locking, as unlocking returned above. The text tells the learner that the
    // paper will stay the same on the next entry.
    toastUtils().show(QStringLiteral("锁定试题，下次进入不换题"));
}

QCoro::Task<void> MachineExamProvider::checkWifiConnection() {
    bool connected = false;
    try {
        connected = NetworkUtils::isWifiConnected();
        clog(QStringLiteral("checkWifiConnection: ") + QString::number(connected));
    } catch (const std::exception& error) {
        clog(QStringLiteral("check wifi error ") + QString::fromUtf8(error.what()));
    }
    // Published after a failed check too, in which case connected is still false.
    MachineExamModel next = state();
    next.isWifiConnected = connected;
    setState(std::move(next));
    // Nothing is awaited in this method, so this statement is what makes it a coroutine that can
    // return a Task.
    co_return;
}

// ---- scores ----

void MachineExamProvider::getPaperScoreAndCount(std::optional<int> index, bool isDuXue,
                                                QString region) {
    clog(QStringLiteral("getPaperScoreAndCount: index=") + machineExamNumber(index) +
         QStringLiteral(" isDuXue=") + QString::number(isDuXue) + QStringLiteral(" region=") +
         region);
    // An absent index means the first paper. With a region the key counts from 1, so index 2 in
    // "beijing" becomes "beijing-3", the same form changeRegionChapter accepts; a region also
    // outweighs isDuXue.
    const int paper = index.value_or(0);
    const MachineExamPaperKey key =
        !region.isEmpty()
            ? MachineExamPaperKey::regionalPaper(region + u'-' + QString::number(paper + 1))
        : isDuXue ? MachineExamPaperKey::organisationPaper(paper)
                  : MachineExamPaperKey::defaultPaper(paper);
    const std::vector<AiPaper>& records =
        *globalProvider().read(machineExamResultRecordProvider).machineResultList;
    const MachineExamPaperScore score = key.scoreIn(records);
    MachineExamModel next = state();
    next.avgScore = score.avgScore;
    next.testCount = score.testCount;
    next.currentWrongTabIndex = score.currentWrongTabIndex;
    setState(std::move(next));
}

void MachineExamProvider::changeTabIndex(WrongTabIndex index) {
    MachineExamModel next = state();
    next.currentWrongTabIndex = index;
    setState(std::move(next));
}

// The state is written last, so a missing reply or one with unusable values throws and leaves the
// earlier totals in place.
QCoro::Task<void> MachineExamProvider::getMachineExamScoreTotal() {
    const QString userId = UserUtil::user().userId;
    const auto reply = co_await UserService::getUserScoreTotal(userId);
    if (!reply) {
        throw std::runtime_error("the exam totals request failed");
    }
    const Json body = BoundedJson::parse<Json>(reply->toStdString());
    // Missing parts count as zero: a reply of {"data":{}} gives 0 exams and an average of 0.0. The
    // defaults apply only to absent keys, so a key holding null or text is passed on to the type
    // check.
    const Json data = body.is_object() ? body.value("data", Json::object()) : Json::object();
    const Json count = data.is_object() ? data.value("totalExamCount", Json(0)) : Json(0);
    const Json average = data.is_object() ? data.value("avgScore", Json(0.0)) : Json(0.0);
    // The count must be a whole number, while the average may be either kind: 80 is accepted and
    // stored as 80.0, but the text "80" throws.
    if (!count.is_number_integer() || !average.is_number()) {
        throw std::runtime_error("the exam totals reply has no numbers");
    }
    MachineExamModel next = state();
    next.machineExamCount = count.get<int>();
    next.machineExamScore = average.get<double>();
    setState(std::move(next));
}
