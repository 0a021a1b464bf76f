/*
 * Loads the study courses, school courses and school trainings, and publishes them as new versions
 * of one StudyModel. Each load takes a ticket before its request and drops its result if the
 * ticket is no longer current when the answer arrives. The fetch functions check and parse the
 * answers, and the load methods take an empty result as a failure. The study course load has one
 * more layer: its callers share a single run through courseLoad_, and that run repeats if the
 * region changes meanwhile.
 */
#include "new/pages/study/study_provider.h"

#include <algorithm>
#include <array>
#include <optional>
#include <stdexcept>
#include <utility>

#include <QCoroFuture>

#include <nlohmann/json.hpp>

#include "entity/json_text_form.h"
#include "entity/online_parameters_model.h"
#include "framework/service_locator.h"
#include "framework/task_set.h"
#include "http/network_session.h"
#include "lib_base/utils/preference_keys.h"
#include "new/pages/exam/course/courses_provider_services.h"
#include "service/course_service.h"
#include "utils/clog.h"

namespace {

using StudyJson = nlohmann::ordered_json;

// Courses that never show among the expert videos.
const std::array<QString, 3> kHiddenExpertCourses = {
    QStringLiteral("JPK0730"), QStringLiteral("DWYC0604"), QStringLiteral("MTZR0908")};

// Both providers below use this factory, so each has a StudyProvider with its own state, while the
// task set is shared.
std::unique_ptr<StudyProvider> newStudyProvider(ProviderContainer&) {
    return std::make_unique<StudyProvider>(providedCoursesServices().tasks);
}

// The region the course list is asked for.
QString studyRegion() {
    return networkSession().preference(QString(PreferenceKeys::regionPy));
}

// Off unless the remote parameters turn it on.
bool studyRegionalCoursesOpen() {
    ServiceLocator& locator = getIt();
    // A missing service or an unset parameter both count as off.
    if (!locator.isRegistered<OnlineParams>()) {
        return false;
    }
    const OnlineParams& params = locator.get<OnlineParams>();
    return params.regionalCoursesAndVolume.isSet() &&
           params.regionalCoursesAndVolume->openRegionalCourses;
}

// The result refers either into the given answer, which must outlive it, or to a static null
// value, which is why that one is not a local.
const StudyJson& studyAnswerJson(const std::optional<JsonValue>& answer) {
    static const StudyJson kNoAnswer;
    return answer ? answer->json() : kNoAnswer;
}

QCoro::Task<StudyCourseSections> fetchStudyCourseSections() {
    const std::optional<JsonValue> answer = co_await CourseService::getVideoCourseList();
    // The regional switch is read after the answer has come, so its value at that moment decides.
    co_return studyCourseSections(studyAnswerJson(answer), studyRegionalCoursesOpen());
}

// No answer is a failed request, never an empty list.
QCoro::Task<std::vector<VideoCourseEntity>> fetchSchoolCourses() {
    const std::optional<JsonValue> answer = co_await CourseService::getSchoolCourseList();
    if (!answer) {
        throw std::runtime_error("school course request failed");
    }
    const StudyJson& list = answer->json();
    std::vector<VideoCourseEntity> courses;
    if (!list.is_array()) {
        throw std::runtime_error("school course list is no list");
    }
    for (const StudyJson& element : list) {
        // One wrong element fails the whole load, whereas the training list below skips such
        // elements.
        if (!element.is_object()) {
            throw std::runtime_error("school course is no object");
        }
        VideoCourseEntity course = VideoCourseEntity::fromJson(element);
        // Courses without a V3 icon take the older one, so users of the list can read a single
        // field.
        if (!course.courseIconV3) {
            course.courseIconV3 = course.courseIcon;
        }
        courses.push_back(std::move(course));
    }
    co_return courses;
}

QCoro::Task<std::vector<SchoolTrainingItem>> fetchSchoolTrainings() {
    const std::optional<JsonValue> answer = co_await CourseService::getSchoolTrainingList();
    const StudyJson& list = studyAnswerJson(answer);
    std::vector<SchoolTrainingItem> trainings;
    // A missing answer arrives here as null and gives an empty list, unlike the school courses,
    // where it is an error.
    if (list.is_null()) {
        co_return trainings;
    }
    if (!list.is_array()) {
        throw std::runtime_error("school training list is no list");
    }
    for (const StudyJson& element : list) {
        if (element.is_object()) {
            trainings.push_back(SchoolTrainingItem::fromJson(element));
        }
    }
    co_return trainings;
}

}  // namespace

const Provider<StudyProvider> studyProvider{&newStudyProvider};

namespace course_detail_provider {
const Provider<StudyProvider> studyProvider{&newStudyProvider};
}

// Sorts by vipPresentType and courseType. Type 3 goes into videoList only; type 2 goes to the
// basic section, unless courseType is 3, which sends it to the expert section; other types go to
// the expert section. A null answer is no array either and throws.
StudyCourseSections studyCourseSections(const nlohmann::ordered_json& answer,
                                        bool openRegionalCourses) {
    if (!answer.is_array()) {
        throw std::runtime_error("course list request failed");
    }
    StudyCourseSections sections;
    for (const StudyJson& element : answer) {
        if (!element.is_object()) {
            throw std::runtime_error("course is no object");
        }
        const VideoCourseEntity course = VideoCourseEntity::fromJson(element);
        sections.videoList.push_back(course);
        // Read from the raw element, not from the parsed course.
        const int64_t vipPresentType = wholeNumberOf(textFormOf(element, "vipPresentType"));
        if (vipPresentType == 3) {
            continue;
        }
        if (vipPresentType != 2 || course.courseType == 3) {
            const QString id = course.courseId.value_or(QString());
            if (std::find(kHiddenExpertCourses.begin(), kHiddenExpertCourses.end(), id) ==
                kHiddenExpertCourses.end()) {
                sections.paidVideoList.push_back(course);
            }
            continue;
        }
        // Only courses that carry a region depend on the switch; the rest are listed in any case.
        if (course.courseRegion && !openRegionalCourses) {
            continue;
        }
        sections.vipVideoList.push_back(course);
    }
    return sections;
}

StudyProvider::StudyProvider(TaskSet& tasks) : StateNotifier(StudyModel{}), tasks_(tasks) {}

// Changes a copy and sets it once, so a status and its lists change together for listeners. The
// update runs before this returns, so it may capture locals by reference.
void StudyProvider::publish(const std::function<void(StudyModel&)>& update) {
    StudyModel next = state();
    update(next);
    setState(std::move(next));
}

QCoro::Task<void> StudyProvider::getCourseList() {
    if (!courseLoad_) {
        auto done = std::make_shared<QPromise<void>>();
        done->start();
        // Stored before the run starts, because runCourseLoads compares courseLoad_ with its own
        // promise to see whether it still counts. The run belongs to tasks_, not to the caller who
        // began it.
        courseLoad_ = done;
        tasks_.start(runCourseLoads(std::move(done)));
    }
    // Checked again because a run that ends at once has already reset the pointer. The future is
    // held in a local, so clear() may drop the promise pointer during the wait.
    if (courseLoad_) {
        QFuture<void> finished = courseLoad_->future();
        co_await finished;
    }
}

void StudyProvider::loadIfNeed() {
    clog(QStringLiteral("loadIfNeed ") + QString::number(state().vipVideoList.size()) +
         QStringLiteral(" ,") + QString::number(state().paidVideoList.size()));
    // The first state is loading, so the first call starts a load; a call during a run joins it,
    // and one after an error tries again.
    if (state().courseLoadStatus != DesktopLoadStatus::success) {
        tasks_.start(getCourseList());
    }
}

QCoro::Task<void> StudyProvider::runCourseLoads(std::shared_ptr<QPromise<void>> done) {
    QString region;
    do {
        region = studyRegion();
        co_await _loadCourseList();
    } while (courseLoad_ == done && region != studyRegion());
    // After clear() a newer run may have stored its own promise here, which this one must not
    // remove.
    if (courseLoad_ == done) {
        courseLoad_.reset();
    }
    // Finished even for a dropped run, or those waiting on it would never resume.
    done->finish();
}

QCoro::Task<void> StudyProvider::_loadCourseList() {
    // Taken before the request, so a later load or clear() can make this one stale.
    const auto ticket = loads_.begin(StudyLoad::courses);
    publish([](StudyModel& model) { model.courseLoadStatus = DesktopLoadStatus::loading; });
    auto pending =
        desktopLoadWithinLimit(QStringLiteral("getCourseList"), fetchStudyCourseSections());
    std::optional<StudyCourseSections> sections = co_await std::move(pending);
    // A stale load leaves the status alone too, since whatever replaced it has set its own.
    if (!loads_.isCurrent(ticket)) {
        co_return;
    }
    publish([&sections](StudyModel& model) {
        if (!sections) {
            // Only the status changes, so the lists of the last success stay in the model.
            model.courseLoadStatus = DesktopLoadStatus::error;
            return;
        }
        clog(QStringLiteral("vip course length: ") +
             QString::number(sections->vipVideoList.size()));
        model.videoList = std::move(sections->videoList);
        model.vipVideoList = std::move(sections->vipVideoList);
        model.paidVideoList = std::move(sections->paidVideoList);
        model.courseLoadStatus = DesktopLoadStatus::success;
    });
}

// Calls are not joined as in getCourseList: each sends its own request, and only the latest ticket
// may publish. After a failure the earlier list stays.
QCoro::Task<void> StudyProvider::getSchoolCourseList() {
    const auto ticket = loads_.begin(StudyLoad::schoolCourses);
    publish([](StudyModel& model) { model.schoolCourseLoadStatus = DesktopLoadStatus::loading; });
    auto pending =
        desktopLoadWithinLimit(QStringLiteral("getSchoolCourseList"), fetchSchoolCourses());
    std::optional<std::vector<VideoCourseEntity>> courses = co_await std::move(pending);
    if (!loads_.isCurrent(ticket)) {
        co_return;  // a newer load decides the list
    }
    publish([&courses](StudyModel& model) {
        if (!courses) {
            model.schoolCourseLoadStatus = DesktopLoadStatus::error;
            return;
        }
        model.schoolVideoList = std::move(*courses);
        model.schoolCourseLoadStatus = DesktopLoadStatus::success;
    });
}

QCoro::Task<void> StudyProvider::getSchoolTrainingList() {
    const auto ticket = loads_.begin(StudyLoad::schoolTrainings);
    auto pending =
        desktopLoadWithinLimit(QStringLiteral("getSchoolTrainingList"), fetchSchoolTrainings());
    std::optional<std::vector<SchoolTrainingItem>> trainings = co_await std::move(pending);
    if (!loads_.isCurrent(ticket)) {
        co_return;
    }
    publish([&trainings](StudyModel& model) {
        model.schoolTrainingList =
            trainings ? std::move(*trainings) : std::vector<SchoolTrainingItem>();
    });
}

void StudyProvider::clear() {
    // Without this, an answer still on its way would fill the model emptied below.
    loads_.dropAll();
    // A joined load still ends for its waiters, but no longer counts as running.
    courseLoad_.reset();
    setState(StudyModel{});
}
