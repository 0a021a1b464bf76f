// The exam home's paper counts, the organisation paper switch and the built-in paper's test
// data.
#include <algorithm>
#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

#include <QCoroFuture>

#include "framework/app_context.h"
#include "lib_base/utils/preference_keys.h"
#include "lib_base/utils/sp_util.h"
#include "new/utils/session_services.h"
#include "new/utils/user_util.h"
#include "page/exam/machine_exam/area_paper/area_paper_provider.h"
#include "page/exam/machine_exam/machine_exam_paper_urls.h"
#include "page/exam/machine_exam/machine_exam_provider.h"
#include "utils/ai_paper_utils.h"
#include "utils/clog.h"
#include "utils/common_utils.h"
#include "utils/compute_manager.h"
#include "utils/essay_utils.h"
#include "utils/string_utils.h"
#include "utils/xml_utils.h"

namespace {

constexpr int64_t kTestDataWordCount = 100;
constexpr int64_t kTestDataTermCount = 50;
constexpr int64_t kTestDataWholeArticle = -1;

// The parameters are taken by value because a coroutine frame keeps its own copies, so a caller's
// temporary may end while the read is suspended. The second argument goes out empty, which leaves
// the array name and the address to decide what is read.
QCoro::Task<QStringList> chapterListArray(QString name, std::optional<QString> url) {
    std::optional<QString> noAsset;
    co_return co_await XmlUtils::getXmlStringArray(std::move(name), std::move(noAsset),
                                                   std::move(url));
}

// The callers below use only the size of this list as the number of papers at that address; the
// words themselves are dropped.
QCoro::Task<QStringList> chapterListWords(std::optional<QString> url) {
    co_return co_await chapterListArray(QStringLiteral("test_machine_words"), std::move(url));
}

QString chapterListError(const std::exception& error) {
    return QString::fromUtf8(error.what());
}

// Turns a bad index into an exception that names the array: index 3 in a list of three throws
// "test_machine_words has no paper 3". The result refers into the list passed in, so that list
// must outlive its use.
const QString& testDataItem(const QStringList& items, int index, const char* array) {
    if (index < 0 || index >= items.size()) {
        throw std::out_of_range(std::string(array) + " has no paper " + std::to_string(index));
    }
    return items[index];
}

QCoro::Task<DyeWordPinList> testDataPins(DyeWordPinList (*parse)(const PaperItemArgs&),
                                         PaperItemArgs args) {
    co_return co_await ComputeManager::instance().compute(parse, std::move(args));
}

// The regional papers' address of the region, its regional set chosen first.
QCoro::Task<QString> chapterListRegionalUrl(QString region) {
    // The region has to be set before the state is read, because currentRegionData belongs to
    // whichever region was initialised last. A region without a version2 is addressed as version
    // 1.
    AreaPaperProvider& areas = globalProvider().readNotifier(areaPaperProvider);
    co_await areas.initData(region);
    co_return MachineExamPaperUrls::regionalPaper(
        common_utils::getProvincePinyin(region),
        areas.state().currentRegionData.version2.value_or(1));
}

}  // namespace

// ---- built-in paper ----

QString MachineExamProvider::testDataPassage(const QString& item) {
    QString passage = essay_utils::removeFirstBookTitle(cleanText(item))
                          .replace(QStringLiteral("#*"), QStringLiteral("\n"));
    // Everything from the first source note onward is cut, so the note and any text after it stay
    // out of the passage. An item without the note is returned whole.
    const qsizetype source = passage.indexOf(QStringLiteral("节选自"));
    return source < 0 ? passage : passage.left(source);
}

// The separator is two characters, a backslash followed by the letter n, and not a line break.
// Text without it comes back as a list of one topic.
QStringList MachineExamProvider::testDataTopics(const QString& item) {
    return cleanText(item).split(QStringLiteral("\\n"));
}

// One zero-based index picks the paper from all four arrays. If any of them is too short for it,
// the out_of_range exception from testDataItem reaches the caller and no lists are returned.
QCoro::Task<MachineExamTestLists> MachineExamProvider::getTestData(int index) {
    // An empty address is what sets these reads apart from the chapter lists further down, which
    // pass the address of a paper.
    const std::optional<QString> builtIn;
    const QStringList words =
        co_await chapterListArray(QStringLiteral("test_machine_words"), builtIn);
    const QStringList terms =
        co_await chapterListArray(QStringLiteral("test_machine_terms"), builtIn);
    const QStringList articles =
        co_await chapterListArray(QStringLiteral("test_machine_articles"), builtIn);
    const QStringList topics =
        co_await chapterListArray(QStringLiteral("test_machine_topic"), builtIn);
    // Every lookup is checked before the marks are computed, so no computation outlives a
    // failure.
    MachineExamTestParts parts;
    parts.testWordString =
        StringUtils::getKTWordTestString(testDataItem(words, index, "test_machine_words"));
    parts.testTermString =
        StringUtils::getKTSingleTermTestString(testDataItem(terms, index, "test_machine_terms"));
    parts.article = testDataPassage(testDataItem(articles, index, "test_machine_articles"));
    parts.testingArticle = parts.article;
    parts.topic = testDataTopics(testDataItem(topics, index, "test_machine_topic"));

    // Each argument set carries its whole list with the index. QStringList shares its data
    // implicitly, so these copies do not duplicate the text.
    const PaperItemArgs wordArgs{index, kTestDataWordCount, words};
    const PaperItemArgs termArgs{index, kTestDataTermCount, terms};
    const PaperItemArgs articleArgs{index, kTestDataWholeArticle, articles};
    // In turn, as the exam home reads a paper: started together, the three computations did
    // not all come back.
    auto wordPins = testDataPins(&AiPaperUtils::get24DyeWordPins, wordArgs);
    parts.wordPins = co_await std::move(wordPins);
    auto termPins = testDataPins(&AiPaperUtils::get24DyeTermPins, termArgs);
    parts.termPins = co_await std::move(termPins);
    auto articlePins = testDataPins(&AiPaperUtils::get24DyeArticlePins, articleArgs);
    parts.articlePins = co_await std::move(articlePins);
    co_return machineExamTestLists(parts, false);
}

// ---- chapter lists ----

QCoro::Task<void> MachineExamProvider::preloadChapterList() {
    // Callers that arrive while a preload is running join its future instead of starting a second
    // one. The future is copied into a local because runChapterListPreload clears the member
    // before it finishes the promise.
    QFuture<void> load;
    if (chapterListLoad_) {
        load = *chapterListLoad_;
    } else {
        auto promise = std::make_shared<QPromise<void>>();
        promise->start();
        load = promise->future();
        chapterListLoad_ = load;
        // The future is taken first: a count read wholly from kept copies ends inside start().
        appContext().tasks().start(runChapterListPreload(promise));
    }
    // A failed preload also ends this wait normally, since runChapterListPreload logs the
    // exception and still finishes the promise. Callers have to look at the counts in the state to
    // learn whether anything was loaded.
    co_await load;
}

// Hands the preload to the task runner without waiting for it. An entry opened meanwhile finds
// chapterListLoad_ set and waits there in loadEntry.
void startMachineExamChapterPreload() {
    appContext().tasks().start(
        globalProvider().readNotifier(machineExamProvider).preloadChapterList());
}

QCoro::Task<void> MachineExamProvider::runChapterListPreload(
    std::shared_ptr<QPromise<void>> promise) {
    try {
        co_await _preloadChapterList();
    } catch (const std::exception& error) {
        clog(QStringLiteral("preloadChapterList: failed: ") + chapterListError(error));
    }
    // Cleared before the promise is finished, so a waiter that resumes and asks again starts a new
    // preload rather than joining the ended one.
    chapterListLoad_.reset();
    promise->finish();
}

// A failure of the version or of the default papers leaves this method and nothing is stored.
// Organisation and region failures are caught separately and give a count of 0, so one unreachable
// source does not cost the others their counts.
QCoro::Task<void> MachineExamProvider::_preloadChapterList() {
    clog(QStringLiteral("preloadChapterList: start"));
    if (state().defaultXmlUrl.isEmpty()) {
        co_await initTestMachineVersion();
    }
    const std::optional<QString> defaultUrl = state().defaultXmlUrl;
    const QStringList defaultWords = co_await chapterListWords(defaultUrl);
    // The configured maximum caps the default papers only: with a maximum of 200, a list of 250
    // words counts as 200, and one of 80 stays 80.
    const int defaultCount = std::min(static_cast<int>(defaultWords.size()), maxDefaultCount());

    int duXueCount = 0;
    QStringList titles;
    const int64_t organisation = UserUtil::user().duxueUserOrg;
    if (organisation >= 1) {
        try {
            const std::optional<QString> url =
                MachineExamPaperUrls::organisationPaper(organisation, nowMs_());
            const QStringList words = co_await chapterListWords(url);
            titles = co_await chapterListArray(QStringLiteral("test_machine_titles"), url);
            // Counted only after the titles have arrived too. If either read throws, the count is
            // 0 and the title list stays empty, so the two are stored as a pair.
            duXueCount = static_cast<int>(words.size());
        } catch (const std::exception& error) {
            clog(QStringLiteral("preloadChapterList: duXue failed: ") + chapterListError(error));
            duXueCount = 0;
        }
    }

    int regionCount = 0;
    QString cachedRegion;
    const QString region = sessionStore().getString(PreferenceKeys::region);
    if (!region.isEmpty()) {
        try {
            const std::optional<QString> url = co_await chapterListRegionalUrl(region);
            const QStringList words = co_await chapterListWords(url);
            regionCount = static_cast<int>(words.size());
            // Noted only once the count is known. loadEntry reuses a regional count when this name
            // equals its own region, so a failed read must leave it empty.
            cachedRegion = region;
        } catch (const std::exception& error) {
            clog(QStringLiteral("preloadChapterList: region failed: ") + chapterListError(error));
            regionCount = 0;
            cachedRegion.clear();
        }
    }

    // The state is copied after the last co_await, so changes made by others during the reads are
    // kept. The counts, region and titles then go out in a single setState.
    MachineExamModel counted = state();
    counted.defaultChapterCount = defaultCount;
    counted.duXueChapterCount = duXueCount;
    counted.regionChapterCount = regionCount;
    counted.cachedRegion = cachedRegion;
    counted.titleRegion = titles;
    setState(std::move(counted));
    clog(QStringLiteral("preloadChapterList: done, default=") + QString::number(defaultCount) +
         QStringLiteral(", region=") + QString::number(regionCount) + u'(' + cachedRegion +
         QStringLiteral("), duXue=") + QString::number(duXueCount));
}

// True means that this call reloaded the lists and default papers now exist. False covers both a
// count that was already there and a reload that failed or found nothing.
QCoro::Task<bool> MachineExamProvider::reloadChapterListIfEmpty() {
    if (state().defaultChapterCount > 0) {
        co_return false;
    }
    try {
        co_return co_await _reloadChapterList();
    } catch (const std::exception& error) {
        clog(QStringLiteral("reloadChapterListIfEmpty: failed: ") + chapterListError(error));
    }
    co_return false;
}

// Unlike the preload, this starts from the counts in the state, so a region or organisation that
// fails again keeps its earlier count instead of dropping to 0.
QCoro::Task<bool> MachineExamProvider::_reloadChapterList() {
    clog(QStringLiteral("reloadChapterListIfEmpty: defaultChapterCount==0, retrying..."));
    if (state().defaultXmlUrl.isEmpty()) {
        co_await initTestMachineVersion();
    }
    const QString defaultUrl = state().defaultXmlUrl;
    // The cache entry for this address goes first; otherwise the retry could be answered with the
    // same empty list that made it necessary.
    XmlUtils::clearCache(defaultUrl);
    const QStringList defaultWords = co_await chapterListWords(defaultUrl);
    const int defaultCount = std::min(static_cast<int>(defaultWords.size()), maxDefaultCount());

    int regionCount = state().regionChapterCount;
    const QString region = sessionStore().getString(PreferenceKeys::region);
    if (!region.isEmpty()) {
        try {
            const QString url = co_await chapterListRegionalUrl(region);
            XmlUtils::clearCache(url);
            const QStringList words = co_await chapterListWords(url);
            regionCount = static_cast<int>(words.size());
        } catch (const std::exception& error) {
            clog(QStringLiteral("reloadChapterListIfEmpty: region reload failed: ") +
                 chapterListError(error));
        }
    }

    int duXueCount = state().duXueChapterCount;
    const int64_t organisation = UserUtil::user().duxueUserOrg;
    if (organisation > 0) {
        try {
            const std::optional<QString> url =
                MachineExamPaperUrls::organisationPaper(organisation, nowMs_());
            const QStringList words = co_await chapterListWords(url);
            const QStringList titles =
                co_await chapterListArray(QStringLiteral("test_machine_titles"), url);
            // The titles are stored at once, on a fresh copy of the state. The copy taken for the
            // counts below comes later and therefore carries them along.
            MachineExamModel titled = state();
            titled.titleRegion = titles;
            setState(std::move(titled));
            duXueCount = static_cast<int>(words.size());
        } catch (const std::exception& error) {
            clog(QStringLiteral("reloadChapterListIfEmpty: duXue reload failed: ") +
                 chapterListError(error));
        }
    }

    MachineExamModel counted = state();
    counted.defaultChapterCount = defaultCount;
    counted.regionChapterCount = regionCount;
    counted.duXueChapterCount = duXueCount;
    if (!region.isEmpty()) {
        counted.cachedRegion = region;
    }
    setState(std::move(counted));
    clog(QStringLiteral("reloadChapterListIfEmpty: done, default=") +
         QString::number(defaultCount) + QStringLiteral(", region=") +
         QString::number(regionCount) + QStringLiteral(", duXue=") + QString::number(duXueCount));
    co_return defaultCount > 0;
}

QCoro::Task<void> MachineExamProvider::changeDuXUeChapter(int index) {
    clog(QStringLiteral("changeDuXUeChapter ") + QString::number(index));
    // The lock is released before the load, as in the other two methods that change the paper: a
    // paper picked by hand replaces the locked one.
    releaseChapterLockInPlace();
    const std::optional<QString> url =
        MachineExamPaperUrls::organisationPaper(UserUtil::user().duxueUserOrg, nowMs_());
    // The empty label says that this is no regional paper, and the final true marks an
    // organisation paper, matching the flag loadEntry derives from paper type 2.
    co_await _loadChapter(index, url, QString(), true);
}
