/*
 * Loads the personal centre's data from the server into one model. A public load passes its card,
 * a status field and a request to guardedLoad. The request parses the reply and returns an Update,
 * a function that changes the model, and guardedLoad applies it when no newer load of the same
 * card has begun. Basic-course records are also written to the local database, with their marks
 * fetched by separate tasks. Ranking and points history share one card, and so one ticket and one
 * status.
 */
#include "page/windows/mine/mine_desktop_provider.h"

#include <algorithm>
#include <cstddef>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "database/db_helper.h"
#include "entity/exam_result_file_marks.h"
#include "framework/app_context.h"
#include "framework/service_locator.h"
#include "framework/task_set.h"
#include "generated/json/base/bounded_json.h"
#include "http/api.h"
#include "new/model/get_info_model.h"
#include "new/utils/user_util.h"
#include "page/windows/shell_services.h"
#include "service/exam_service.h"
#include "service/user_service.h"
#include "utils/ai_paper_utils.h"
#include "utils/clog.h"

const Provider<MineDesktopProvider> mineDesktopProvider{[](ProviderContainer&) {
    ServiceLocator& locator = getIt();
    // The model has to be registered before the next statement asks the locator for it.
    locator.registerLazySingleton<MineDesktopModel>();
    return std::make_unique<MineDesktopProvider>(locator.get<MineDesktopModel>(),
                                                 appContext().shell());
}};

namespace {

using MineJson = nlohmann::ordered_json;

// Written to the model as the page size. The requests below pass a page number but not this size.
constexpr int64_t kMinePageSize = 10;

// The signed-in learner's id; without one no load can be asked for.
QString mineUserId() {
    // The callers are coroutines, so the exception is kept in their task and comes out where that
    // task is awaited.
    const QString userId = UserUtil::user().userId;
    if (userId.isEmpty()) {
        throw std::runtime_error("no signed-in user");
    }
    return userId;
}

// An absent reply reads as JSON null, which the callers handle like any other reply without the
// expected shape. The result is a reference, so callers keep the reply in a variable of their own
// while they read it.
const MineJson& mineReplyJson(const std::optional<JsonValue>& reply) {
    static const MineJson kNull;
    return reply ? reply->json() : kNull;
}

// A key whose value is null counts as present. {"list": null, "total": 3} therefore passes here
// and fails later in mineRecords, while {"total": 3} is turned down here.
bool mineHasKeys(const MineJson& reply, std::initializer_list<const char*> keys) {
    if (!reply.is_object()) {
        return false;
    }
    for (const char* key : keys) {
        if (!reply.contains(key)) {
            return false;
        }
    }
    return true;
}

// A list of the reply read as records; anything but a list is a reply of the wrong shape.
template <class Record>
std::vector<Record> mineRecords(const MineJson& list, const char* what) {
    // An exception from here or from one element gives up the whole list, so a load does not
    // publish part of it.
    if (!list.is_array()) {
        throw std::runtime_error(std::string(what) + " is no list");
    }
    std::vector<Record> records;
    records.reserve(list.size());
    for (const MineJson& element : list) {
        records.push_back(Record::fromJson(element));
    }
    return records;
}

// A number of the reply, or nothing for null or an absent key (the current value stays).
std::optional<int64_t> mineCount(const MineJson& reply, const char* key) {
    const auto found = reply.find(key);
    if (found == reply.end() || found->is_null()) {
        return std::nullopt;
    }
    if (!found->is_number()) {
        throw std::runtime_error(std::string(key) + " is no number");
    }
    // A fraction passes the check above and is cut towards zero: 12.7 becomes 12.
    return found->get<int64_t>();
}

// The paper is taken by value because the coroutine goes on after the caller's list is gone. The
// database is held by reference and has to outlive the task.
QCoro::Task<void> storeBasicRecordMarks(AppDatabase& database, AiPaper paper) {
    QString failure;
    try {
        // An empty file ends the task quietly, without a log line and without touching the table.
        const QString text = co_await AiPaperUtils::getRawStringByUrl(paper.wordResult);
        if (text.isEmpty()) {
            co_return;
        }
        DBHelper::insertAll(
            database,
            examResultFileMarks(BoundedJson::parse<MineJson>(text.toStdString()), paper.id));
        co_return;
    } catch (const std::exception& error) {
        failure = QString::fromUtf8(error.what());
    }
    // Reached after an exception alone, as the other ways through have returned. A failure here
    // concerns one paper and does not change the status of the load that started the task.
    clog(QStringLiteral("getBasicTestRecord marks of ") + paper.id + QStringLiteral(": ") +
         failure);
}

}  // namespace

// Changes a copy and sets it as a whole, so listeners see all of an update at once. The copy is
// taken now, not before a wait, so it includes what other loads have published meanwhile.
void MineDesktopProvider::publish(const Update& update) {
    MineDesktopModel next = state();
    update(next);
    setState(std::move(next));
}

// QCoro tasks start when they are called, so `request` has already run up to its first wait when
// this begins. Its checks and its first reads of the state come before the loading status.
QCoro::Task<void> MineDesktopProvider::guardedLoad(MineDesktopCard card, Status status,
                                                   QString label, QCoro::Task<Update> request) {
    // Taking a ticket outdates the earlier load of the same card. If the ranking is still on its
    // way when the points history is asked for, the ranking's reply is dropped on arrival. Loads
    // of other cards are not affected.
    const auto ticket = loads_.begin(card);
    publish([status](MineDesktopModel& model) { model.*status = DesktopLoadStatus::loading; });
    // Empty when the request brought no update. The card then keeps its old data and gets the
    // error status.
    const std::optional<Update> update =
        co_await desktopLoadWithinLimit(std::move(label), std::move(request));
    if (!loads_.isCurrent(ticket)) {
        co_return;  // a newer load of the card decides it
    }
    // Data and final status go out in one change, so no listener sees new data that is still
    // marked as loading.
    publish([&update, status](MineDesktopModel& model) {
        if (update) {
            (*update)(model);
        }
        model.*status = update ? DesktopLoadStatus::success : DesktopLoadStatus::error;
    });
}

QCoro::Task<void> MineDesktopProvider::loadDesktopData() {
    publish([](MineDesktopModel& model) { model.overviewLoadStatus = DesktopLoadStatus::loading; });
    // All six loads are under way after these calls, because each task runs from its call on. The
    // waits below take about as long as the slowest load, not the sum of them, and their order
    // does not matter.
    auto points = getDuxuePoints(0);
    auto comments = getDuxueComment(0, 1);
    auto tasks = getCountTaskStatus();
    auto weekScores = getWeekDailyMaxScores();
    auto tones = getToneAvgScores();
    auto records = getBasicTestRecord();
    co_await std::move(points);
    co_await std::move(comments);
    co_await std::move(tasks);
    co_await std::move(weekScores);
    co_await std::move(tones);
    co_await std::move(records);
    // The awaited tasks carry no result, so the outcome is read from the statuses in the model.
    // One card that is not at success, for example five successes and one error, makes the whole
    // overview an error.
    publish([](MineDesktopModel& model) {
        const bool all = model.pointLoadStatus == DesktopLoadStatus::success &&
                         model.commentLoadStatus == DesktopLoadStatus::success &&
                         model.taskLoadStatus == DesktopLoadStatus::success &&
                         model.weekScoreLoadStatus == DesktopLoadStatus::success &&
                         model.toneLoadStatus == DesktopLoadStatus::success &&
                         model.basicRecordLoadStatus == DesktopLoadStatus::success;
        model.overviewLoadStatus = all ? DesktopLoadStatus::success : DesktopLoadStatus::error;
    });
}

// ---- points ----

QCoro::Task<void> MineDesktopProvider::getDuxuePoints(int64_t tabIndex) {
    return guardedLoad(MineDesktopCard::points, &MineDesktopModel::pointLoadStatus,
                       QStringLiteral("getDuxuePoints"), _getDuxuePoints(tabIndex));
}

QCoro::Task<MineDesktopProvider::Update> MineDesktopProvider::_getDuxuePoints(int64_t tabIndex) {
    const std::optional<JsonValue> reply = co_await UserService::getDuxuePoints(mineUserId());
    const MineJson& data = mineReplyJson(reply);
    // A reply without these keys counts as a learner without points: the update clears the figures
    // and the load still ends as a success.
    if (!mineHasKeys(data, {"rankStudentList", "rank", "point"})) {
        co_return [tabIndex](MineDesktopModel& model) {
            model.rank = 0;
            model.point = 0;
            model.rankStudentList.clear();
            model.pointTabIndex = tabIndex;
        };
    }
    const std::optional<int64_t> rank = mineCount(data, "rank");
    const std::optional<int64_t> point = mineCount(data, "point");
    std::vector<RankStudentEntity> rows =
        mineRecords<RankStudentEntity>(data.at("rankStudentList"), "rankStudentList");
    co_return [tabIndex, rank, point, rows = std::move(rows)](MineDesktopModel& model) {
        // A null rank or point keeps the value shown so far, while the list is replaced in any
        // case.
        model.rank = rank.value_or(model.rank);
        model.point = point.value_or(model.point);
        model.rankStudentList = rows;
        model.pointTabIndex = tabIndex;
    };
}

// Runs under the same card and status as getDuxuePoints, so the later call of the two decides what
// is shown.
QCoro::Task<void> MineDesktopProvider::getPointDetail(int64_t tabIndex, int64_t pageNum) {
    return guardedLoad(MineDesktopCard::points, &MineDesktopModel::pointLoadStatus,
                       QStringLiteral("getPointDetail"), _getPointDetail(tabIndex, pageNum));
}

QCoro::Task<MineDesktopProvider::Update> MineDesktopProvider::_getPointDetail(int64_t tabIndex,
                                                                              int64_t pageNum) {
    const std::optional<JsonValue> reply =
        co_await UserService::getPointDetail(static_cast<int>(pageNum), mineUserId());
    const MineJson& data = mineReplyJson(reply);
    if (!mineHasKeys(data, {"list", "total"})) {
        // Without the expected keys the history is emptied whatever page was asked for.
        co_return [tabIndex, pageNum](MineDesktopModel& model) {
            model.pointDetailList.clear();
            model.pointDetailTotal = 0;
            model.pointDetailPageNum = pageNum;
            model.pointDetailPageSize = kMinePageSize;
            model.pointTabIndex = tabIndex;
        };
    }
    const std::optional<int64_t> total = mineCount(data, "total");
    std::vector<PointDetailsEntity> rows =
        mineRecords<PointDetailsEntity>(data.at("list"), "the points history");
    co_return [tabIndex, pageNum, total, rows = std::move(rows)](MineDesktopModel& model) {
        // Page 1 starts the history afresh and later pages are added at the end: 10 rows from page
        // 1 and 4 from page 2 make 14.
        if (pageNum == 1) {
            model.pointDetailList = rows;
        } else {
            model.pointDetailList.insert(model.pointDetailList.end(), rows.begin(), rows.end());
        }
        model.pointDetailTotal = total.value_or(model.pointDetailTotal);
        model.pointDetailPageNum = pageNum;
        model.pointDetailPageSize = kMinePageSize;
        model.pointTabIndex = tabIndex;
    };
}

QCoro::Task<void> MineDesktopProvider::refreshPoint() {
    // Read before the first wait, so both loads below are made for the same tab.
    const int64_t tab = state().pointTabIndex;
    clog(QStringLiteral("refreshPoint pointTabIndex ") + QString::number(tab));
    // One after the other on purpose: both loads take the ticket of the points card. Started
    // together, the second would outdate the first and the ranking would be lost.
    co_await getDuxuePoints(tab);
    co_await getPointDetail(tab, 1);
}

// Merges awards that come in quick succession. If two more arrive while the first refresh runs,
// they set the flag and return at once, and the loop makes one further round: two refreshes for
// three awards. A merged call therefore ends before the points are up to date.
QCoro::Task<void> MineDesktopProvider::refreshPointAfterAward() {
    if (awardRefreshRunning_) {
        awardRefreshAgain_ = true;
        co_return;
    }
    awardRefreshRunning_ = true;
    do {
        // Reset before the refresh, not after it, so that an award arriving during the wait is
        // still noticed by the loop's condition.
        awardRefreshAgain_ = false;
        co_await refreshPoint();
    } while (awardRefreshAgain_);
    awardRefreshRunning_ = false;
}

// The tab in the model changes when the reply is applied, not here, so a failed load leaves the
// old tab in place. An index other than 0 or 1 is ignored.
void MineDesktopProvider::changePointTabIndex(int64_t index) {
    if (index == 0) {
        services_.tasks.start(getDuxuePoints(0));
    } else if (index == 1) {
        services_.tasks.start(getPointDetail(1, 1));
    }
}

// ---- comments ----

QCoro::Task<void> MineDesktopProvider::getDuxueComment(int64_t tabIndex, int64_t page) {
    return guardedLoad(MineDesktopCard::comments, &MineDesktopModel::commentLoadStatus,
                       QStringLiteral("getDuxueComment"), _getDuxueComment(tabIndex, page));
}

QCoro::Task<MineDesktopProvider::Update> MineDesktopProvider::_getDuxueComment(int64_t tabIndex,
                                                                               int64_t page) {
    // Settled before the wait and carried into the update, because the model's tab may differ by
    // the time the reply comes. With tab 0 shown, page 2 of tab 0 is appended, but page 2 of tab 1
    // replaces the list.
    const bool replaces = tabIndex != state().messageTabIndex || page == 1;
    const std::optional<JsonValue> reply = co_await UserService::getDuxueComment(
        static_cast<int>(page), static_cast<int>(tabIndex), mineUserId());
    const MineJson& data = mineReplyJson(reply);
    if (!mineHasKeys(data, {"list", "total"})) {
        co_return [tabIndex, page, replaces](MineDesktopModel& model) {
            // A further page without a list leaves the comments already loaded and their total
            // alone. A first page or a new tab empties them.
            if (replaces) {
                model.duxueComments.clear();
                model.commentsNum = 0;
            }
            model.messageTabIndex = tabIndex;
            model.pageNum = page;
            model.pageSize = kMinePageSize;
            model.unread = 0;
        };
    }
    const std::optional<int64_t> total = mineCount(data, "total");
    // Not among the required keys: a reply without it is still accepted and keeps the current
    // unread count.
    const std::optional<int64_t> unread = mineCount(data, "unread");
    std::vector<DuxueCommentsEntity> comments =
        mineRecords<DuxueCommentsEntity>(data.at("list"), "the comments");
    co_return [tabIndex, page, replaces, total, unread,
               comments = std::move(comments)](MineDesktopModel& model) {
        if (replaces) {
            model.duxueComments = comments;
        } else {
            model.duxueComments.insert(model.duxueComments.end(), comments.begin(), comments.end());
        }
        model.commentsNum = total.value_or(model.commentsNum);
        model.messageTabIndex = tabIndex;
        model.pageNum = page;
        model.pageSize = kMinePageSize;
        model.unread = unread.value_or(model.unread);
    };
}

// Asking for page 1 makes the reply replace the list, even when the same tab is chosen again.
void MineDesktopProvider::changeMessageTabIndex(int64_t tabIndex) {
    services_.tasks.start(getDuxueComment(tabIndex, 1));
}

// Asks for a further page of the current tab, and ignores the call while a load runs, for a page
// already reached or when everything is loaded. With page 1 shown and 10 of 14 comments, page 2 is
// allowed. Once 14 of 14 are there, page 3 is refused.
void MineDesktopProvider::changeMessagePageNum(int64_t page) {
    const MineDesktopModel& model = state();
    const bool allowed = model.commentLoadStatus != DesktopLoadStatus::loading &&
                         page > model.pageNum &&
                         static_cast<int64_t>(model.duxueComments.size()) < model.commentsNum;
    if (allowed) {
        services_.tasks.start(getDuxueComment(model.messageTabIndex, page));
    }
}

// ---- task counts, week scores, tones ----

QCoro::Task<void> MineDesktopProvider::getCountTaskStatus() {
    return guardedLoad(MineDesktopCard::tasks, &MineDesktopModel::taskLoadStatus,
                       QStringLiteral("getCountTaskStatus"), _getCountTaskStatus());
}

QCoro::Task<MineDesktopProvider::Update> MineDesktopProvider::_getCountTaskStatus() {
    const std::optional<JsonValue> reply = co_await UserService::getCountTaskStatus(mineUserId());
    CountTaskStatusEntity counts = CountTaskStatusEntity::fromJson(mineReplyJson(reply));
    // The page adds the counts up: one the server left out counts as none.
    for (std::optional<int64_t>* count : {&counts.startingCount, &counts.incompleteCount,
                                          &counts.completeCount, &counts.taskPoints}) {
        *count = count->value_or(0);
    }
    co_return [counts](MineDesktopModel& model) { model.countTaskStatusEntity = counts; };
}

QCoro::Task<void> MineDesktopProvider::getWeekDailyMaxScores() {
    return guardedLoad(MineDesktopCard::weekScores, &MineDesktopModel::weekScoreLoadStatus,
                       QStringLiteral("getWeekDailyMaxScores"), _getWeekDailyMaxScores());
}

QCoro::Task<MineDesktopProvider::Update> MineDesktopProvider::_getWeekDailyMaxScores() {
    const std::optional<JsonValue> reply =
        co_await UserService::getWeekDailyMaxScores(mineUserId());
    // There is no fallback to an empty week here: a missing reply reads as null, which is no list,
    // and the load ends as an error.
    std::vector<DailyMaxScoresEntity> days =
        mineRecords<DailyMaxScoresEntity>(mineReplyJson(reply), "the week's scores");
    co_return
        [days = std::move(days)](MineDesktopModel& model) { model.weekDailyMaxScores = days; };
}

QCoro::Task<void> MineDesktopProvider::getToneAvgScores() {
    return guardedLoad(MineDesktopCard::tones, &MineDesktopModel::toneLoadStatus,
                       QStringLiteral("getToneAvgScores"), _getToneAvgScores());
}

QCoro::Task<MineDesktopProvider::Update> MineDesktopProvider::_getToneAvgScores() {
    const std::optional<JsonValue> reply = co_await UserService::getToneAvgScores(mineUserId());
    const ToneAvgScoresEntity tones = ToneAvgScoresEntity::fromJson(mineReplyJson(reply));
    co_return [tones](MineDesktopModel& model) { model.toneAvgScoresEntity = tones; };
}

// ---- base-course records ----

QCoro::Task<void> MineDesktopProvider::getBasicTestRecord(std::optional<QString> courseIdPrefix) {
    return guardedLoad(MineDesktopCard::basicRecords, &MineDesktopModel::basicRecordLoadStatus,
                       QStringLiteral("getBasicTestRecord"),
                       _getBasicTestRecord(std::move(courseIdPrefix)));
}

QCoro::Task<MineDesktopProvider::Update> MineDesktopProvider::_getBasicTestRecord(
    std::optional<QString> courseIdPrefix) {
    // Called for its exception alone: the request below takes no user id, but without a signed-in
    // learner it must not be sent.
    mineUserId();
    const std::optional<JsonValue> reply =
        co_await ExamService::getBasicRecords(std::move(courseIdPrefix));
    const MineJson& data = mineReplyJson(reply);
    std::vector<AiPaper> papers;
    // Anything but a list gives no records, and the load still succeeds with empty lists.
    if (data.is_array()) {
        // Read from the back, so the last record of the reply comes first. A reply of a, b, c, d,
        // e becomes e, d, c, b, a.
        for (auto element = data.rbegin(); element != data.rend(); ++element) {
            AiPaper paper = AiPaper::fromJson(*element);
            const auto courseId = element->find("courseId");
            // The id may come as text or as a number. "12" is taken as it is, 12 is written out as
            // "12", and null or an absent key gives an empty string.
            paper.courseId = courseId == element->end() || courseId->is_null() ? QString()
                             : courseId->is_string()
                                 ? QString::fromStdString(courseId->get<std::string>())
                                 : QString::fromStdString(courseId->dump());
            paper.setParamFromEp();
            paper.type = 1;
            papers.push_back(std::move(paper));
        }
    }
    co_return [papers = std::move(papers), &services = services_](MineDesktopModel& model) {
        model.basicResultAllList = papers;
        // The short list takes the first three of the reversed records, e, d, c in a reply of a to
        // e, or fewer when there are not that many. The limit keeps the end iterator inside the
        // list.
        const std::size_t shown = std::min<std::size_t>(3, papers.size());
        model.basicResultList.assign(papers.begin(),
                                     papers.begin() + static_cast<std::ptrdiff_t>(shown));
        // Only an applied load fills the local tables.
        try {
            // The model already has the records at this point, so a database failure is logged and
            // the load still counts as a success.
            DBHelper::insertAll(services.database, papers);
        } catch (const std::exception& error) {
            clog(QStringLiteral("getBasicTestRecord insertAll error: ") +
                 QString::fromUtf8(error.what()));
        }
        for (const AiPaper& paper : papers) {
            if (paper.wordResult) {
                // Each record with a marks file gets a task of its own. The load does not wait for
                // them, so the card can show its records before the marks are stored.
                services.tasks.start(storeBasicRecordMarks(services.database, paper));
            }
        }
    };
}

// Reports whether the server accepted the deletion and leaves the model alone: the record stays in
// both lists until the records are loaded again.
QCoro::Task<bool> MineDesktopProvider::deleteBasicTestRecord(QString id) {
    const QString path = QStringLiteral("nuvoPay/scores/baseCourse/delete.do");
    const std::optional<QString> text = co_await ExamService::deleteBasicRecords(id);
    // A missing answer becomes JSON null and takes the same way as one without a code.
    const MineJson answer =
        text ? BoundedJson::tryParse<MineJson>(text->toStdString()) : MineJson();
    // For an answer that is no object, end() merely fills the variable. The check below tests for
    // an object first and does not look at the iterator then.
    const auto code = answer.is_object() ? answer.find("code") : answer.end();
    const bool hasCode = answer.is_object() && code != answer.end() && code->is_number();
    // {"code": 200} is judged by its number, whereas {"code": "200"} is handed on as no code at
    // all, since text is not a number.
    co_return API::isResponseCodeValid(
        hasCode ? std::optional<int64_t>(code->get<int64_t>()) : std::nullopt, 200, path);
}

void MineDesktopProvider::clear() {
    // Running loads lose their tickets before the model is reset, so a late reply cannot fill the
    // emptied model again. In this order, a load that a listener starts in answer to the reset
    // keeps its ticket.
    loads_.dropAll();
    setState(MineDesktopModel{});
}
