/*
 * Loads and publishes the learner's training state from three sources: the local database, the
 * service and the preferences. Totals from the service are written to the database first and then
 * shown by refreshTrainData, while averages and courses go straight into the state. Each update
 * copies the current state, changes its own fields and publishes the copy; after a wait the copy
 * is taken anew, so that updates made meanwhile are kept. Failed loads are logged and leave the
 * data shown in place.
 */
#include "common/provider/practice_provider.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include <nlohmann/json.hpp>

#include "database/train_ai_paper_dao.h"
#include "database/train_data_dao.h"
#include "framework/app_context.h"
#include "framework/task_set.h"
#include "generated/json/base/json_value.h"
#include "http/http_manager.h"
#include "http/network_session.h"
#include "lib_base/utils/preference_keys.h"
#include "lib_base/utils/sp_util.h"
#include "service/course_service.h"
#include "service/exam_service.h"
#include "utils/clog.h"
#include "utils/desktop_load_guard.h"

// The trainings' calls are handed in by their composition, before the first read.
const Provider<Practice> practiceProvider{[](ProviderContainer&) {
    // Practice keeps references to the calls and the controls, so both must outlive the notifier
    // made here.
    AppContext& context = appContext();
    return std::make_unique<Practice>(context.state<PracticeTrainingCalls>(), context.controls());
}};

namespace {

using Json = nlohmann::ordered_json;

// The courses that are offered even without the 2024 flag.
bool isAlwaysOfferedCourse(const Json& course) {
    const auto id = course.find("courseId");
    if (id == course.end() || !id->is_string()) {
        return false;
    }
    // get_ref throws for a value that is not a string, which is why a missing or numeric id has
    // already returned false.
    const std::string& courseId = id->get_ref<const std::string&>();
    return courseId == "RKL240801" || courseId == "DPZ241024" || courseId == "GPZ241209";
}

bool isOfferedCourse(const Json& course) {
    const auto flag = course.find("version24");
    // The type is tested before the value: the number 1 counts, while the text "1" and the value
    // true do not.
    return (flag != course.end() && flag->is_number() && *flag == 1) ||
           isAlwaysOfferedCourse(course);
}

// The offered courses of a reply, in reply order; throws for anything but a list of objects.
std::vector<NormalExamBaseCourseEntity> offeredCourses(const std::optional<JsonValue>& reply) {
    // Throwing lets the caller tell a failed request from a reply without offered courses: an
    // empty array passes and gives an empty list.
    if (!reply || !reply->json().is_array()) {
        throw std::runtime_error("normal course request failed");
    }
    std::vector<NormalExamBaseCourseEntity> courses;
    for (const Json& course : reply->json()) {
        if (!course.is_object()) {
            // One bad item rejects the whole reply, so a partly read list is never returned.
            throw std::runtime_error("normal course item is not an object");
        }
        if (isOfferedCourse(course)) {
            courses.push_back(NormalExamBaseCourseEntity::fromJson(course));
        }
    }
    return courses;
}

// A missing key or a value of another type gives a null QString instead of an exception, so
// damaged preferences can still be read.
QString storedText(const Json& item, const char* key) {
    const auto found = item.find(key);
    return found != item.end() && found->is_string()
               ? QString::fromStdString(found->get<std::string>())
               : QString();
}

// One item per stored element; a missing content or title reads as empty, a missing index as -1.
std::vector<SelectSingleContent> storedSingleItems(const Json& list) {
    std::vector<SelectSingleContent> items;
    for (const Json& element : list) {
        // An element that is not an object is replaced by an empty one and becomes an item with
        // empty texts and index -1, which _normalizeSingleContentList then drops.
        const Json item = element.is_object() ? element : Json::object();
        const auto index = item.find("index");
        items.push_back(
            {storedText(item, "content"),
             index != item.end() && index->is_number_integer() ? index->get<int64_t>() : -1,
             storedText(item, "title")});
    }
    return items;
}

// Both conditions count: a paper with an empty id is not taken for an unfinished run, whatever its
// localState.
bool isUnfinishedRun(const TrainAiPaper& paper) {
    return !paper.id.isEmpty() && paper.localState == 1;
}

QString practiceErrorText(const std::exception& error) {
    return QString::fromUtf8(error.what());
}

// The learner's totals from the service, stored for the logged-in user and then shown.
QCoro::Task<void> practiceLoadTotals(Practice& practice) {
    const std::optional<JsonValue> data = co_await ExamService::getMachineExamScoreTotalInfo();
    if (!data || data->isNull() || data->json().is_null()) {
        co_return;
    }
    try {
        // Stored before it is shown, because refreshTrainData reads the totals back from the
        // database. If parsing or storing throws, the refresh is skipped and the totals on display
        // stay.
        TrainDataDao(appContext().database()).update(TrainData::fromJson(data->json()));
    } catch (const std::exception& error) {
        clog(QStringLiteral("getOnlineTrainData error: ") + practiceErrorText(error));
        co_return;
    }
    practice.refreshTrainData();
}

}  // namespace

void Practice::clear() {
    PracticeModel next = state();
    next.trainData = TrainData();
    next.latestTrainAiPaper.reset();
    next.isNeedContinueLastTrain = false;
    setState(std::move(next));
}

void Practice::showLatest(const TrainAiPaper& paper) {
    // Paper and flag go out in one setState, so listeners never see the new paper with the flag of
    // the old one.
    PracticeModel next = state();
    next.latestTrainAiPaper = paper;
    next.isNeedContinueLastTrain = isUnfinishedRun(paper);
    setState(std::move(next));
}

void Practice::getLatestTrainAiPaper() {
    std::optional<TrainAiPaper> latest;
    try {
        latest = TrainAiPaperDao(appContext().database()).getLastTrainAiPaper1();
    } catch (const std::exception&) {
        return;  // logged by the store
    }
    PracticeModel next = state();
    // Without any stored paper the flag becomes false, while the paper already in the state stays.
    next.isNeedContinueLastTrain = latest && isUnfinishedRun(*latest);
    if (latest) {
        next.latestTrainAiPaper = latest;
    }
    setState(std::move(next));
    const bool unfinished = state().isNeedContinueLastTrain;
    clog(QStringLiteral("getLatestTrainAiPaper isNeedContinueLastTrain ") +
         (unfinished ? QStringLiteral("true") : QStringLiteral("false")) + QStringLiteral(" ,") +
         (latest ? QString::number(latest->overCount) : QStringLiteral("null")) + u'/' +
         (latest ? QString::number(latest->subCount) : QStringLiteral("null")));
}

// Items are filtered before saving, so incomplete ones do not reach the preferences. An unset
// combination is saved as an empty text.
void Practice::saveLastSingleTrainRecord(SpUtil& preferences, const TrainTypeModelEntity& entity) {
    Json items = Json::array();
    for (const SelectSingleContent& item :
         _normalizeSingleContentList(entity.selectSingleContentList)) {
        items.push_back(item.toJson());
    }
    Json record;
    record["selectSingleContentList"] = std::move(items);
    record["combinePy"] = entity.combinePy.value_or(QString()).toStdString();
    preferences.putObject(PreferenceKeys::singleTrainRecord, record);
}

std::vector<SelectSingleContent> Practice::_normalizeSingleContentList(
    const std::optional<std::vector<SelectSingleContent>>& list) {
    std::vector<SelectSingleContent> kept;
    for (const SelectSingleContent& item : list.value_or(std::vector<SelectSingleContent>())) {
        // An item such as content "b" with index 0 and a title is kept, since 0 is a valid index;
        // the -1 given for a missing index is not.
        if (!item.content.isEmpty() && item.index >= 0 && !item.title.isEmpty()) {
            kept.push_back(item);
        }
    }
    return kept;
}

void Practice::getLastSingleTrainRecord(const SpUtil& preferences, TrainTypeModelEntity& entity,
                                        bool defaultValue) {
    const std::optional<Json> record = preferences.getObject(PreferenceKeys::singleTrainRecord);
    // A record that is absent or not an object counts as no remembered choice.
    if (!record || !record->is_object()) {
        if (defaultValue) {
            entity.selectSingleContentList =
                std::vector<SelectSingleContent>{{QStringLiteral("b"), 0, QStringLiteral("声母")}};
            entity.combinePy = QString();
        }
        return;
    }
    const auto list = record->find("selectSingleContentList");
    // With a missing or empty stored list the entity keeps the list it came with, and that one is
    // filtered below.
    if (list != record->end() && list->is_array() && !list->empty()) {
        entity.selectSingleContentList = storedSingleItems(*list);
    }
    // From here the entity's list is set, though possibly empty when no item passed the filter.
    entity.selectSingleContentList = _normalizeSingleContentList(entity.selectSingleContentList);
    const auto combination = record->find("combinePy");
    // Replaces the entity's combination in either case; an unreadable one becomes empty and does
    // not leave the old value.
    entity.combinePy = combination != record->end() && combination->is_string()
                           ? QString::fromStdString(combination->get<std::string>())
                           : QString();
}

void Practice::refreshTrainData() {
    std::optional<TrainData> stored;
    try {
        stored = TrainDataDao(appContext().database()).query();
    } catch (const std::exception& error) {
        clog(QStringLiteral("refreshTrainData error: ") + practiceErrorText(error));
        return;
    }
    // An empty store is no error: the totals already in the state stay, and nothing is published.
    if (!stored) {
        return;
    }
    PracticeModel next = state();
    next.trainData = std::move(*stored);
    setState(std::move(next));
    clog(QStringLiteral("refreshTrainData"));
}

void Practice::getOnlineTrainData() {
    // Both tasks work on this object after the call returns, so the notifier has to live until
    // they end.
    appContext().tasks().start(practiceLoadTotals(*this));
    appContext().tasks().start(getSubAvgScore());
    getLatestTrainAiPaper();
}

QCoro::Task<void> Practice::getSubAvgScore() {
    const QString userId = networkSession().userId();
    // The request is made for one user, so without a login it is not sent and the averages stay as
    // they are.
    if (userId.isEmpty()) {
        co_return;
    }
    clog(QStringLiteral("getSubAvgScore start---"));
    QVRequestOptions options;
    options.data = [userId](DataBuild& data) {
        data.put(QStringLiteral("userId"), userId.toStdString());
    };
    options.onFail = [](int code, const QString& message) {
        clog(QStringLiteral("getSubAvgScore fail ") + QString::number(code) + QStringLiteral(" ,") +
             message);
    };
    QVSuccess<JsonValue> success;
    // Runs when the reply arrives and uses this object, which must still exist then. The state is
    // copied here and not before the request, so changes published during the wait are not undone.
    success.onSuccess = [this](const JsonValue& answer) {
        const Json& body = answer.json();
        const auto data = body.find("data");
        // For a body that is not an object, find also gives end(), so this one test covers that
        // case too.
        if (data == body.end() || !data->is_object()) {
            return;
        }
        try {
            PracticeModel next = state();
            // Parsing comes before publishing: if fromJson throws, only the local copy is lost and
            // the averages shown remain.
            next.trainDataWithScore = TrainDataWithScore::fromJson(*data);
            setState(std::move(next));
        } catch (const std::exception& error) {
            clog(QStringLiteral("getSubAvgScore err ") + practiceErrorText(error));
        }
    };
    auto request = appContext().httpManager().getRequest<JsonValue>(
        QStringLiteral("nuvoPay/zelTest/words/subAvgScore.do"), std::move(options),
        std::move(success));
    co_await std::move(request);
}

QCoro::Task<void> Practice::getAllNormalExamBaseCourse() {
    // A filled list means an earlier load succeeded. After an error, or a reply without offered
    // courses, the list is still empty and the next call loads again.
    if (!state().normalExamBaseCourseList.empty()) {
        co_return;
    }
    // Published before the wait, so the screens can show the loading status while the request
    // runs.
    PracticeModel loading = state();
    loading.normalCourseLoadStatus = DesktopLoadStatus::loading;
    setState(std::move(loading));
    auto request = desktopLoadWithinLimit(QStringLiteral("getAllNormalExamBaseCourse"),
                                          CourseService::getAllNormalExamBaseCourse());
    const std::optional<std::optional<JsonValue>> reply = co_await std::move(request);
    // Copied again after the wait; reusing the earlier copy would bring back, for example, totals
    // that were replaced during the load.
    PracticeModel next = state();
    try {
        // An empty outer or inner optional both arrive as nullopt and make offeredCourses throw.
        // The throw happens before the assignment, so the previous list stays and only the status
        // turns to error.
        next.normalExamBaseCourseList = offeredCourses(reply ? *reply : std::nullopt);
        next.normalCourseLoadStatus = DesktopLoadStatus::success;
    } catch (const std::exception& error) {
        clog(QStringLiteral("getAllNormalExamBaseCourse error: ") + practiceErrorText(error));
        next.normalCourseLoadStatus = DesktopLoadStatus::error;
    }
    setState(std::move(next));
}

QString Practice::getTopicCourseId() const {
    for (const NormalExamBaseCourseEntity& course : state().normalExamBaseCourseList) {
        if (course.txtType == 3) {
            // The search ends at the first match even if its id is missing: for the types 1, 3, 3
            // the second course decides, and an unset id there gives an empty text.
            return course.courseId.value_or(QString());
        }
    }
    return QString();
}

void Practice::initTabBarController(QWidget* tabBar) {
    PracticeModel next = state();
    // Only the pointer is kept in the state, so the widget's lifetime stays with its owner.
    next.tabController = tabBar;
    setState(std::move(next));
}
