/*
 * Supplies the request of the video list and flattens its reply into rows. The base class asks for
 * the path and the parameters, and onResult adds the contents of all chapters as one list.
 * openVideo passes that list on with the chosen row.
 */
#include "new/pages/exam/course/courses_prone/courses_prone_logic.h"

#include "framework/get_extension.h"
#include "http/http_manager.h"
#include "new/base/page_builders/courses_prone_routes.h"
#include "new/pages/exam/course/courses_prone_video/courses_prone_video_arguments.h"
#include "new/utils/user_util.h"

CoursesProneLogic::CoursesProneLogic(std::shared_ptr<CoursesProneState> state,
                                     const CoursesServices& services)
    : BaseRefreshLoadController(services.tasks, services.http), state_(std::move(state)) {}

void CoursesProneLogic::onArguments(const QVariant& arguments) {
    state_->courseId = arguments.toString();
}

QString CoursesProneLogic::onApi() const {
    return QStringLiteral("nuvoPay/zelTestCourseV2/getCourse.do");
}

void CoursesProneLogic::onData(DataBuild& data) {
    // Sends the fixed id, not the one that onArguments stored in the state.
    data.put(QStringLiteral("courseId"), kCoursesProneCourseId);
    data.put(QStringLiteral("userId"), UserUtil::user().userId.toStdString());
    data.put(QStringLiteral("needProcess"), false);
}

void CoursesProneLogic::onResult(const GetCourseModel& result) {
    addData(coursesProneContents(result));
}

void CoursesProneLogic::openVideo(int index) {
    // The index counts through the flattened list, not within a chapter, so it has to travel with
    // that same list.
    CoursesProneVideoArguments arguments{index, dataList()};
    GetExtension::toNamedAuto(CoursesProneRoutes::kVideo, QVariant::fromValue(arguments));
}

// With chapters of 3 and 2 contents the result has 5 entries, and index 3 is the first of the
// second chapter. A reply without data gives an empty list.
std::vector<GetCourseDataCourseChapterListCourseContents> coursesProneContents(
    const GetCourseModel& model) {
    std::vector<GetCourseDataCourseChapterListCourseContents> contents;
    if (!model.data) {
        return contents;
    }
    for (const GetCourseDataCourseChapterList& chapter : model.data->courseChapterList) {
        contents.insert(contents.end(), chapter.courseContents.begin(),
                        chapter.courseContents.end());
    }
    return contents;
}
