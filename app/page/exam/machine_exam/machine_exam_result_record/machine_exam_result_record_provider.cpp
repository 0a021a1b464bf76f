/*
 * Holds the state behind the record lists and keeps it in step with the service and the local
 * database. A load copies the current state, changes some fields and publishes the copy with
 * setState; after an await it reads the state afresh, because another load may have published
 * meanwhile. The online loads publish their lists first, then write them to the database and start
 * background tasks that download word marks. Papers and runs still waiting for upload are merged
 * into those lists. getRecordList is the local path: it shows the stored trainings at once and
 * requests the totals in the background.
 */
#include "page/exam/machine_exam/machine_exam_result_record/machine_exam_result_record_provider.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

#include <QDateTime>
#include <QDebug>

#include "database/db_helper.h"
#include "database/dye_word_pin_dao.h"
#include "database/test_word_dao.h"
#include "database/train_ai_paper_dao.h"
#include "database/train_data_dao.h"
#include "entity/dye_word_pin.h"
#include "entity/exam_result_file_marks.h"
#include "entity/test_word.h"
#include "framework/app_context.h"
#include "framework/delay_scheduler.h"
#include "generated/json/base/bounded_json.h"
#include "generated/json/base/dart_number.h"
#include "new/model/home_store.h"
#include "new/utils/user_util.h"
#include "page/exam/machine_exam/mock_exam_services.h"
#include "service/exam_service.h"
#include "service/machine_exam_pending_uploads.h"
#include "service/train_serivce.h"
#include "service/user_service.h"
#include "utils/ai_paper_utils.h"
#include "utils/clog.h"
#include "utils/step_timeout.h"

const Provider<MachineExamResultRecordProvider> machineExamResultRecordProvider{
    [](ProviderContainer&) {
        return std::make_unique<MachineExamResultRecordProvider>(installedMockExamServices());
    }};

namespace {

using Json = nlohmann::ordered_json;

// Marks are fetched for the exams of the last 61 days.
constexpr int64_t kRecordMarksWindowMs = int64_t{61} * 24 * 60 * 60 * 1000;
// The limit applies to each request on its own, not to the three together, and getTrainData asks
// for none.
constexpr int kRecordTrainLimitSeconds = 12;

// A paper without a time stamp counts as 0 and so goes behind the dated ones: stamps 300, none,
// 500 become 500, 300, none. The sort is stable, so papers with equal stamps keep the order they
// had.
void sortNewestFirst(std::vector<AiPaper>& papers) {
    std::stable_sort(papers.begin(), papers.end(), [](const AiPaper& a, const AiPaper& b) {
        return a.timeStamp.value_or(0) > b.timeStamp.value_or(0);
    });
}

// The received exams merged into the current list by id (a received exam takes the place of
// the listed one), newest first; into an empty list, the received ones in reverse order.
std::vector<AiPaper> recordMerge(const std::vector<AiPaper>& current,
                                 std::vector<AiPaper> received) {
    // This branch relies on the service's order and does not look at the time stamps: received a,
    // b, c gives c, b, a.
    if (current.empty()) {
        std::reverse(received.begin(), received.end());
        return received;
    }
    // Works on a copy, since `current` is the vector that the published state still points to.
    // With ids 1 and 2 listed and 2 and 3 received, the new 2 takes the old one's place, 3 is
    // appended, and the sort then settles the order.
    std::vector<AiPaper> merged = current;
    for (AiPaper& paper : received) {
        const auto listed =
            std::find_if(merged.begin(), merged.end(),
                         [&paper](const AiPaper& kept) { return kept.id == paper.id; });
        if (listed != merged.end()) {
            *listed = std::move(paper);
        } else {
            merged.push_back(std::move(paper));
        }
    }
    sortNewestFirst(merged);
    return merged;
}

// The list with the papers still waiting in the upload queue added, newest first: they are not
// on the service yet, but the learner sat them.
std::vector<AiPaper> withWaitingPapers(std::vector<AiPaper> list) {
    bool added = false;
    for (AiPaper& waiting : MachineExamPendingUploads().papers()) {
        // An exam already on the service but still in the queue appears once, and the listed copy
        // is the one kept.
        if (std::none_of(list.begin(), list.end(),
                         [&waiting](const AiPaper& listed) { return listed.id == waiting.id; })) {
            list.push_back(std::move(waiting));
            added = true;
        }
    }
    // Without an added paper the order made by recordMerge stays as it is, including the plain
    // reversal of a first load.
    if (added) {
        sortNewestFirst(list);
    }
    return list;
}

// The marks of a training's word file: basic trainings by group, intensive ones in one list.
std::vector<DyeWordPin> recordTrainMarks(TrainType type, const Json& file, const QString& paperId) {
    std::vector<DyeWordPin> pins;
    const auto add = [&pins, &paperId](const Json& element, int64_t sub) {
        // `sub` and `paperId` are set after parsing, so they come from the caller and not from the
        // file's entry.
        DyeWordPin pin = DyeWordPin::fromJsonOss(element);
        pin.sub = sub;
        pin.paperId = paperId;
        pins.push_back(std::move(pin));
    };
    if (type == TrainType::basic) {
        // The group's index becomes `sub`: [[a, b], [c]] gives a and b the value 0 and c the value
        // 1. A missing key makes at() throw, which recordStoreTrainMarks turns into a log line.
        const Json& groups = file.at("wordsList");
        for (std::size_t group = 0; group < groups.size(); ++group) {
            for (const Json& element : groups.at(group)) {
                add(element, static_cast<int64_t>(group));
            }
        }
        return pins;
    }
    for (const Json& element : file.at("words")) {
        // Entries that are no objects are passed over, and the rest of the list still gives its
        // marks.
        if (element.is_object()) {
            add(element, 0);
        }
    }
    return pins;
}

// The paper is taken by value because the coroutine can outlive the loop that starts it; the
// database is a reference and has to outlive the task. `wordsUrl` must be set, as the log line
// dereferences it. Errors are logged and end here, so one unreadable file does not stop the marks
// of other trainings.
QCoro::Task<void> recordStoreTrainMarks(AppDatabase& database, TrainType type, TrainAiPaper paper) {
    QString failure;
    try {
        const std::optional<QString> address = paper.wordsUrl;
        const QString text = co_await AiPaperUtils::getRawStringByUrl(address);
        const Json file = BoundedJson::parse<Json>(text.toStdString());
        clog(QStringLiteral("updateDyeWordPinTableWithTrainPapers url ") + *paper.wordsUrl);
        // The marks are built completely before insertAll is entered, so a malformed file writes
        // nothing.
        DBHelper::insertAll(database, recordTrainMarks(type, file, paper.id));
        co_return;
    } catch (const std::exception& error) {
        // The text is copied out because the exception object ends with this handler, while the
        // log line follows after it.
        failure = QString::fromUtf8(error.what());
    }
    clog(QStringLiteral("updateDyeWordPinTableWithTrainPapers error for ") + paper.id +
         QStringLiteral(": ") + failure);
}

// A training value of the page: an integer count or a real average (a whole number counting too).
template <class T>
T recordValue(const Json& page, const char* key) {
    const auto found = page.is_object() ? page.find(key) : page.end();
    // For a count 12 passes, but 12.0 and "12" throw; for an average both 85 and 85.5 pass. A page
    // that is no object is treated like a missing value. Throwing, instead of falling back to 0,
    // keeps an unexpected reply from overwriting the stored totals with zeros.
    const bool typed = page.is_object() && found != page.end() &&
                       (std::is_integral_v<T> ? found->is_number_integer() : found->is_number());
    if (!typed) {
        throw std::runtime_error(std::string("the training value \"") + key +
                                 "\" is missing or mistyped");
    }
    return found->get<T>();
}

// The page's "list" read as training papers, in reverse order.
std::shared_ptr<std::vector<TrainAiPaper>> recordTrainList(const Json& page) {
    auto papers = std::make_shared<std::vector<TrainAiPaper>>();
    // A page without "list" gives an empty result, while a "list" of another type, null included,
    // throws.
    const Json list = page.is_object() ? page.value("list", Json::array()) : Json::array();
    if (!list.is_array()) {
        throw std::runtime_error("the training page's \"list\" is no list");
    }
    for (auto element = list.rbegin(); element != list.rend(); ++element) {
        papers->push_back(TrainAiPaper::fromJsonOss(*element));
    }
    return papers;
}

// The list with the runs of `trainType` (1 basic, 2 intensive) that still wait in the upload queue
// added where the grid shows them first, the newest first: they are not on the service yet, but the
// learner trained them.
std::shared_ptr<std::vector<TrainAiPaper>> recordWithWaitingRuns(
    std::shared_ptr<std::vector<TrainAiPaper>> listed, int64_t trainType,
    const std::vector<TrainAiPaper>& waiting) {
    std::vector<TrainAiPaper> added;
    for (const TrainAiPaper& run : waiting) {
        // Runs of the other training type are left to the second call, and a run that is already
        // listed is not shown twice.
        if (run.trainType == trainType &&
            std::none_of(listed->begin(), listed->end(),
                         [&run](const TrainAiPaper& shown) { return shown.id == run.id; })) {
            added.push_back(run);
        }
    }
    // The same pointer goes back when nothing was added, so the caller and the state then share
    // one vector.
    if (added.empty()) {
        return listed;
    }
    // The grid shows the list from its end.
    std::stable_sort(added.begin(), added.end(), [](const TrainAiPaper& a, const TrainAiPaper& b) {
        // Oldest first, the opposite of the mock exams: waiting stamps 500 and 400 are appended as
        // 400, 500, so the grid, reading from the end, starts with 500.
        return a.timeStamp.value_or(0) < b.timeStamp.value_or(0);
    });
    // The additions go into a new vector. getTrainListOnline still writes `listed` to the database
    // afterwards, and the waiting runs are not to be part of that write.
    auto list = std::make_shared<std::vector<TrainAiPaper>>(*listed);
    list->insert(list->end(), added.begin(), added.end());
    return list;
}

// Lets a request through as it is or puts the step limit on it. Label and request are taken by
// value, so they live in the coroutine's frame until the wait is over.
template <class T>
QCoro::Task<T> recordLimited(bool limited, QString label, QCoro::Task<T> request) {
    if (!limited) {
        co_return co_await std::move(request);
    }
    auto pending = withStepTimeout(DelayScheduler::system(), std::move(label),
                                   kRecordTrainLimitSeconds, std::move(request));
    co_return co_await std::move(pending);
}

QString recordNumber(double value) {
    return dart::doubleToString(value);
}

}  // namespace

MachineExamResultRecordProvider::MachineExamResultRecordProvider(const MockExamServices& services)
    : StateNotifier(MachineExamResultRecordModel{}),
      services_(services),
      nowMs_([] { return QDateTime::currentMSecsSinceEpoch(); }) {}

// The cut-off for fetching exam marks is counted back from this clock, so a fixed clock gives a
// fixed cut-off.
void MachineExamResultRecordProvider::setClock(std::function<int64_t()> nowMs) {
    nowMs_ = std::move(nowMs);
}

// ---- mock exams ----

QCoro::Task<void> MachineExamResultRecordProvider::getMachineListOnline(int days) {
    // Without a user id nothing is published: the status and the sync flag keep their values, and
    // no follow-up work starts.
    if (UserUtil::user().userId.isEmpty()) {
        co_return;
    }
    clog(QStringLiteral("getMachineListOnline days ") + QString::number(days));
    MachineExamResultRecordModel syncing = state();
    // Lowered here and raised again at the end, after success and failure alike, so whoever waits
    // for the flag also gets an answer when the request fails.
    syncing.dbSyncCompleted = false;
    syncing.machineRecordLoadStatus = DesktopLoadStatus::loading;
    setState(std::move(syncing));
    QString failure;
    bool failed = false;
    try {
        std::optional<std::vector<AiPaper>> received =
            co_await ExamService::getMachineRecords(days);
        // No list at all is a failure; an empty list is a valid answer that adds nothing.
        if (!received) {
            throw std::runtime_error("the mock exam records request gave no list");
        }
        // Done before the merge moves the papers on, so the published list and the database rows
        // both carry the result.
        for (AiPaper& paper : *received) {
            paper.setParamFromEp();
        }
        // The state is read after the await, so a list published during the request is merged and
        // not lost. The result is a new vector, and holders of the former pointer keep the list
        // they had.
        auto list = std::make_shared<std::vector<AiPaper>>(
            withWaitingPapers(recordMerge(*state().machineResultList, std::move(*received))));
        MachineExamResultRecordModel loaded = state();
        loaded.machineResultList = list;
        loaded.dataLoaded = true;
        loaded.machineRecordLoadStatus = DesktopLoadStatus::success;
        setState(std::move(loaded));
        // Comes after publishing, so the learner does not wait for the write. If it throws, the
        // new list stays on show but the status ends as error. Waiting papers are written along
        // with the received ones.
        DBHelper::insertAll(services_.database, *list);
    } catch (const std::exception& error) {
        failed = true;
        failure = QString::fromUtf8(error.what());
    }
    if (failed) {
        qDebug().noquote() << QStringLiteral("❌ getMachineListOnline error: ") + failure;
    }
    MachineExamResultRecordModel synced = state();
    synced.dbSyncCompleted = true;
    if (failed) {
        synced.machineRecordLoadStatus = DesktopLoadStatus::error;
    }
    setState(std::move(synced));
    // This and the marks task also run after a failure; the task then works on the list the state
    // already held.
    homeStore().getCurrentWeekMachineRecords();
    services_.tasks.start(updateDyeWordPinTableWithMachinePapers());
}

QCoro::Task<void> MachineExamResultRecordProvider::updateDyeWordPinTableWithMachinePapers() {
    // The list is handed over as a copy, because storeMachinePaperMarks suspends between papers
    // and the state's vector may change meanwhile. The window is 61 * 86,400,000 = 5,270,400,000
    // ms, more than 32 bits can hold, hence the 64-bit arithmetic.
    return storeMachinePaperMarks(*state().machineResultList, nowMs_() - kRecordMarksWindowMs);
}

// Handles one paper at a time and awaits each download before starting the next. A failed database
// lookup ends the whole pass, since the later papers need the same database; a failed download or
// parse is logged, and the next paper follows.
QCoro::Task<void> MachineExamResultRecordProvider::storeMachinePaperMarks(
    std::vector<AiPaper> papers, int64_t cutOffMs) {
    for (const AiPaper& paper : papers) {
        // A missing time stamp counts as 0 and so drops out as too old, while a paper exactly at
        // the cut-off is still handled.
        if (!paper.wordResult || paper.timeStamp.value_or(0) < cutOffMs) {
            continue;
        }
        try {
            // Papers with stored marks are not downloaded again, which keeps repeated passes
            // cheap.
            if (DyeWordPinDao(services_.database).isExist(paper.id)) {
                continue;
            }
        } catch (const std::exception& error) {
            clog(QStringLiteral("updateDyeWordPinTableWithMachinePapers error for ") + paper.id +
                 QStringLiteral(": ") + QString::fromUtf8(error.what()));
            co_return;
        }
        QString failure;
        try {
            const std::optional<QString> address = paper.wordResult;
            const QString text = co_await AiPaperUtils::getRawStringByUrl(address);
            // Skipped before parsing. Nothing is stored for the paper, so a later pass can try it
            // again.
            if (text.isEmpty()) {
                clog(QStringLiteral("updateDyeWordPinTableWithMachinePapers: empty response for ") +
                     paper.id + QStringLiteral(", skip"));
                continue;
            }
            DBHelper::insertAll(
                services_.database,
                examResultFileMarks(BoundedJson::parse<Json>(text.toStdString()), paper.id));
            continue;
        } catch (const std::exception& error) {
            failure = QString::fromUtf8(error.what());
        }
        clog(QStringLiteral("updateDyeWordPinTableWithMachinePapers error for ") + paper.id +
             QStringLiteral(": ") + failure);
    }
}

// ---- trainings ----

QCoro::Task<MachineExamResultRecordProvider::TrainPages>
MachineExamResultRecordProvider::fetchTrainPages(bool limited) {
    const QString userId = UserUtil::user().userId;
    // QCoro tasks begin to run when they are created, so all three requests are under way before
    // the first await. Replies after 2, 3 and 1 seconds therefore take about 3 seconds together,
    // not 6. Awaiting each call where it is made would run them one after another.
    auto basic = recordLimited(limited, QStringLiteral("getTrainAiPaper basic"),
                               TrainService::getTrainAiPaper(1));
    auto intensive = recordLimited(limited, QStringLiteral("getTrainAiPaper intensity"),
                                   TrainService::getTrainAiPaper(2));
    auto total = recordLimited(limited, QStringLiteral("getUserScoreTotal"),
                               UserService::getUserScoreTotal(userId));
    const std::optional<JsonValue> basicPage = co_await std::move(basic);
    const std::optional<JsonValue> intensivePage = co_await std::move(intensive);
    const std::optional<QString> scoreTotal = co_await std::move(total);
    // All three replies or none: one missing reply throws, so the callers never combine fresh
    // figures with absent ones.
    if (!basicPage || !intensivePage || !scoreTotal) {
        throw std::runtime_error("a training request failed");
    }
    TrainPages pages;
    pages.basic = basicPage->json();
    pages.intensive = intensivePage->json();
    pages.scoreTotal = BoundedJson::parse<Json>(scoreTotal->toStdString());
    co_return pages;
}

QCoro::Task<void> MachineExamResultRecordProvider::getTrainListOnline() {
    clog(QStringLiteral("getTrainListOnline start"));
    if (UserUtil::user().userId.isEmpty()) {
        co_return;
    }
    MachineExamResultRecordModel loading = state();
    loading.trainRecordLoadStatus = DesktopLoadStatus::loading;
    setState(std::move(loading));
    QString failure;
    try {
        const TrainPages pages = co_await fetchTrainPages(true);
        // Both pages are parsed before the state is touched, so an unreadable list throws with the
        // earlier lists still in place.
        auto basic = recordTrainList(pages.basic);
        auto intensive = recordTrainList(pages.intensive);
        const std::vector<TrainAiPaper> waiting = services_.waitingTrainRuns();
        MachineExamResultRecordModel loaded = state();
        loaded.basicTrainResultList = recordWithWaitingRuns(basic, 1, waiting);
        loaded.intensityResultList = recordWithWaitingRuns(intensive, 2, waiting);
        loaded.dataLoaded = true;
        loaded.trainRecordLoadStatus = DesktopLoadStatus::success;
        setState(std::move(loaded));
        // The received lists go to the database without the waiting runs. They are already
        // published at this point, so an exception from here on, such as one for a mistyped total,
        // leaves them on show while the status changes to error.
        DBHelper::insertAll(services_.database, *basic);
        DBHelper::insertAll(services_.database, *intensive);
        updateDyeWordPinTableWithTrainPapers(TrainType::basic, *basic);
        updateDyeWordPinTableWithTrainPapers(TrainType::intensity, *intensive);
        updataTrainData(pages.basic, pages.intensive, pages.scoreTotal);
        co_return;
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    }
    clog(QStringLiteral("getTrainListOnline failed: ") + failure);
    MachineExamResultRecordModel failed = state();
    failed.trainRecordLoadStatus = DesktopLoadStatus::error;
    setState(std::move(failed));
}

// Starts one task for each training that has a word file; the check on `wordsUrl` is what makes
// the dereference in recordStoreTrainMarks valid. `papers` is this method's own copy, so moving
// elements out of it leaves the published list whole.
void MachineExamResultRecordProvider::updateDyeWordPinTableWithTrainPapers(
    TrainType type, std::vector<TrainAiPaper> papers) {
    clog(QStringLiteral("123"));
    for (TrainAiPaper& paper : papers) {
        if (paper.wordsUrl) {
            services_.tasks.start(
                recordStoreTrainMarks(services_.database, type, std::move(paper)));
        }
    }
}

void MachineExamResultRecordProvider::updataTrainData(const Json& basicPage,
                                                      const Json& intensivePage,
                                                      const Json& scoreTotal) {
    // The figures are read before the record is loaded or changed, so a missing or mistyped one
    // throws with the state and the database as they were.
    const int64_t trainCount1 = recordValue<int64_t>(basicPage, "total");
    const double avgScore1 = recordValue<double>(basicPage, "avgScore");
    const int64_t wordCount1 = recordValue<int64_t>(basicPage, "totalWordCount");
    const int64_t trainCount2 = recordValue<int64_t>(intensivePage, "total");
    const double avgScore2 = recordValue<double>(intensivePage, "avgScore");
    const int64_t wordCount2 = recordValue<int64_t>(intensivePage, "totalWordCount");
    // The exam totals are optional, unlike the training figures above: without "data" or without
    // the key they are 0. A key that is present with the wrong type still throws. With
    // {"avgScore": 85} as data the result is 0 exams and an average of 85.0.
    const Json data = scoreTotal.is_object() ? scoreTotal.value("data", Json()) : Json();
    const bool hasData = data.is_object();
    const int64_t aiPaperCount = hasData && data.contains("totalExamCount")
                                     ? recordValue<int64_t>(data, "totalExamCount")
                                     : 0;
    const double avgScore =
        hasData && data.contains("avgScore") ? recordValue<double>(data, "avgScore") : 0.0;
    clog(QStringLiteral("updataTrainData trainCount1 ") + QString::number(trainCount1) +
         QStringLiteral(" ,avgScore1 ") + recordNumber(avgScore1) +
         QStringLiteral(" ,wordCount1 ") + QString::number(wordCount1) +
         QStringLiteral(",trainCount2 ") + QString::number(trainCount2) +
         QStringLiteral(" ,avgScore2 ") + recordNumber(avgScore2) +
         QStringLiteral(" ,wordCount2 ") + QString::number(wordCount2) +
         QStringLiteral(" ,aiPaperCount ") + QString::number(aiPaperCount) +
         QStringLiteral(" ,avgScore ") + recordNumber(avgScore));
    // The stored row is loaded and changed, not built anew, so fields that are not assigned below
    // keep their values.
    TrainDataDao totals(services_.database);
    std::optional<TrainData> stored = totals.query();
    if (!stored) {
        // A user's first totals start from zeros.
        stored.emplace();
        stored->userId = UserUtil::user().userId;
    }
    TrainData& record = *stored;
    record.trainCount1 = trainCount1;
    record.avgScore1 = avgScore1;
    record.wordCount1 = wordCount1;
    record.trainCount2 = trainCount2;
    record.avgScore2 = avgScore2;
    record.wordCount2 = wordCount2;
    record.aiPaperCount = aiPaperCount;
    record.avgScore = avgScore;
    MachineExamResultRecordModel next = state();
    next.trainData = record;
    setState(std::move(next));
    clog(QStringLiteral("updataTrainData userId ") + record.userId.value_or(QString()));
    // Has to stay last: `record` is moved away here, and both the published copy and the log line
    // need it intact.
    totals.update(std::move(record));
}

// Refreshes the totals alone, leaving lists and load status as they are. Nothing is caught here,
// so a failed request or a bad figure stays in the returned task as its exception.
QCoro::Task<void> MachineExamResultRecordProvider::getTrainData() {
    clog(QStringLiteral("getSimpleTrainListOnline start"));
    if (UserUtil::user().userId.isEmpty()) {
        co_return;
    }
    const TrainPages pages = co_await fetchTrainPages(false);
    updataTrainData(pages.basic, pages.intensive, pages.scoreTotal);
}

// ---- local lists and counts ----

void MachineExamResultRecordProvider::getRecordList() {
    // Called from pages' first frames: a failed database read is published, never thrown.
    try {
        // Both calls read the database directly, so their errors land in the catch below. If the
        // first one throws, the totals are not requested. An error of the totals request itself is
        // held by its task and does not arrive here.
        getBasicTrainRecordList();
        getCountData();
    } catch (const std::exception& error) {
        clog(QStringLiteral("getRecordList error: ") + QString::fromUtf8(error.what()));
        MachineExamResultRecordModel failed = state();
        failed.machineRecordLoadStatus = DesktopLoadStatus::error;
        setState(std::move(failed));
    }
}

// Fills both training lists, not just the basic one. A single sort before the split keeps each
// list newest first: stamps 300 of type 2, 200 of type 1 and 100 of type 2 give 200 for basic and
// 300, 100 for intensive. Papers of other types are logged but go into neither list.
void MachineExamResultRecordProvider::getBasicTrainRecordList() {
    std::vector<TrainAiPaper> papers = TrainAiPaperDao(services_.database).getAllTrainAiPaper();
    std::stable_sort(papers.begin(), papers.end(),
                     [](const TrainAiPaper& a, const TrainAiPaper& b) {
                         return a.timeStamp.value_or(0) > b.timeStamp.value_or(0);
                     });
    clog(QStringLiteral("123"));
    auto basic = std::make_shared<std::vector<TrainAiPaper>>();
    auto intensive = std::make_shared<std::vector<TrainAiPaper>>();
    Json logged = Json::array();
    for (const TrainAiPaper& paper : papers) {
        logged.push_back(paper.toJson());
        if (paper.trainType == 1) {
            basic->push_back(paper);
        } else if (paper.trainType == 2) {
            intensive->push_back(paper);
        }
    }
    MachineExamResultRecordModel next = state();
    next.basicTrainResultList = basic;
    next.intensityResultList = intensive;
    // Set for an empty database too, so having no trainings counts as loaded and not as still
    // pending.
    next.dataLoaded = true;
    setState(std::move(next));
    clog(QStringLiteral("getRecordListLocal res: ") + QString::fromStdString(logged.dump()));
}

// The totals come later through a task, while the word count is read and published before this
// returns, so the two reach the statistics bar in separate updates.
void MachineExamResultRecordProvider::getCountData() {
    services_.tasks.start(getTrainData());
    getWrongWordCount();
}

void MachineExamResultRecordProvider::getWrongWordCount() {
    const int count = static_cast<int>(TestWordDao(services_.database).getAllTrainWords().size());
    clog(QStringLiteral("getWrongWordCount ") + QString::number(count));
    MachineExamResultRecordModel next = state();
    next.wrongWordCount = count;
    setState(std::move(next));
}

void MachineExamResultRecordProvider::clear() {
    MachineExamResultRecordModel& current = mutableState();
    // Empties the vector in place, for each holder of this pointer, and leaves the pointer itself
    // set; getMachineListOnline dereferences it without a check.
    current.machineResultList->clear();
    current.dataLoaded = false;
    current.trainData.reset();
}
