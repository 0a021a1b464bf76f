/*
 * Loads the chapters of one regional course into shared state and tells the view through
 * updated(). Becoming ready and each EventSetRegion lead to getData, which clears the old chapters
 * and starts load; load awaits fetchCourseWithRegion and stores the answer. A rising generation
 * number lets only the newest request write.
 */
#include "new/pages/study/course/course_detail/course_catalogue_region/course_catalogue_region_logic.h"

#include <optional>

#include <QPointer>

#include "framework/task_set.h"
#include "http/http_manager.h"
#include "http/network_session.h"
#include "lib_base/utils/preference_keys.h"

CourseCatalogueRegionLogic::CourseCatalogueRegionLogic(
    std::shared_ptr<CourseCatalogueRegionState> state, const CoursesServices& services)
    : state_(std::move(state)), services_(services) {}

void CourseCatalogueRegionLogic::onReady() {
    addEventBusListen<EventSetRegion>([this](const EventSetRegion&) { getData(); });
    getData();
}

void CourseCatalogueRegionLogic::getData() {
    if (state_->courseId.isEmpty()) {
        return;
    }
    // If the region changes while request 1 is still running, the new request carries 2; a late
    // answer to 1 then differs from generation_ and load drops it.
    const int generation = ++generation_;
    if (!state_->courseChapterList.empty()) {
        state_->courseChapterList.clear();
        emit updated();
    }
    services_.tasks.start(load(generation));
}

QCoro::Task<std::optional<GetCourseWithRegionModel>>
CourseCatalogueRegionLogic::fetchCourseWithRegion(QVHttpManager& http, QString courseId) {
    const QString region = networkSession().preference(PreferenceKeys::regionPy);
    QVRequestOptions options;
    options.data = [courseId, region](DataBuild& data) {
        data.put(QStringLiteral("region"), region.toStdString());
        data.put(QStringLiteral("courseId"), courseId.toStdString());
    };
    std::optional<GetCourseWithRegionModel> answer;
    QVSuccess<GetCourseWithRegionModel> success;
    // The callback writes into this coroutine's frame, so the request is awaited before the answer
    // is returned.
    success.onSuccess = [&answer](const GetCourseWithRegionModel& model) { answer = model; };
    auto pending =
        http.getRequest<GetCourseWithRegionModel>(QString::fromLatin1(kPath), options, success);
    co_await std::move(pending);
    co_return answer;
}

QCoro::Task<> CourseCatalogueRegionLogic::load(int generation) {
    QPointer<CourseCatalogueRegionLogic> self(this);
    auto pending = fetchCourseWithRegion(services_.http, state_->courseId);
    const std::optional<GetCourseWithRegionModel> answer = co_await std::move(pending);
    // self is tested first: the controller may be gone after the await, and generation_ is then
    // out of reach.
    if (!self || generation != generation_ || !answer) {
        co_return;
    }
    if (answer->data) {
        state_->courseChapterList = answer->data->courseChapterList;
    }
    emit updated();
}
