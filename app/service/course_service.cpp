/*
 * Builds the JSON query of each course request and hands it to the shared API object. The methods
 * are no coroutines: they read the user id, region and class id while being called, then return
 * the API's task unchanged. All but getRklCourse and getAllNormalExamBaseCourse put the user id
 * into the query. Queries are ordered_json, so their keys keep the order in which they are written
 * here.
 */
#include "service/course_service.h"

#include "http/api.h"
#include "http/network_session.h"
#include "service/service_request.h"

using CourseJson = nlohmann::ordered_json;

namespace {

// The double braces matter: a list of key-value pairs becomes an object, while a single pair of
// braces would give an array of two strings.
CourseJson courseUserQuery() {
    return CourseJson{{"userId", serviceUserId().toStdString()}};
}

// Shared by the school course, school training and normal exam requests, so a key added here
// reaches all three.
CourseJson courseUserAndCourseQuery(const QString& courseId) {
    return CourseJson{{"userId", serviceUserId().toStdString()},
                      {"courseId", courseId.toStdString()}};
}

// Read from the session's preferences at each call, so a changed region shows in the next request.
std::string courseRegionPreference() {
    return networkSession().preference(QStringLiteral("regionPy")).toStdString();
}

}  // namespace

QCoro::Task<std::optional<JsonValue>> CourseService::getSchoolCourseDetail(QString courseId) {
    return api().get<JsonValue>(QStringLiteral("zelTestDuxue/course/client/detail"),
                                {.data = JsonValue(courseUserAndCourseQuery(courseId))});
}

QCoro::Task<std::optional<JsonValue>> CourseService::getVideoCourseList() {
    // `version` goes in as a number, the other four values as text.
    const CourseJson query{{"userId", serviceUserId().toStdString()},
                           {"version", 5},
                           {"channel", "pc"},
                           {"region", courseRegionPreference()},
                           {"classId", networkSession().classId().toStdString()}};
    return api().get<JsonValue>(QStringLiteral("nuvoPay/zelTestCourseV2/listCourseJoinNew.do"),
                                {.data = JsonValue(query)});
}

QCoro::Task<std::optional<JsonValue>> CourseService::getNormalExamCourseChapter(QString courseId) {
    // Starts from the shared pair and appends, which gives the order userId, courseId, appType,
    // courseType.
    CourseJson query = courseUserAndCourseQuery(courseId);
    query["appType"] = "zelTest-android";
    query["courseType"] = 1;
    return api().get<JsonValue>(
        QStringLiteral("nuvoPay/zelTestBaseCourse/v3/getBaseCourseDetail.do"),
        {.data = JsonValue(query)});
}

QCoro::Task<std::optional<JsonValue>> CourseService::getSchoolTrainingDetail(QString courseId) {
    // Sends the same query as getSchoolCourseDetail; only the path differs.
    return api().get<JsonValue>(QStringLiteral("zelTestDuxue/audioCourse/client/detail"),
                                {.data = JsonValue(courseUserAndCourseQuery(courseId))});
}

QCoro::Task<std::optional<JsonValue>> CourseService::getSchoolCourseList() {
    return api().get<JsonValue>(QStringLiteral("zelTestDuxue/course/client/list"),
                                {.data = JsonValue(courseUserQuery())});
}

QCoro::Task<std::optional<QString>> CourseService::getRklCourse(QString courseId) {
    // getText hands back the reply's text, where get<JsonValue> would give the decoded data.
    // Designated initializers have to follow the order of the request's members, so `.data` stays
    // before `.headers`.
    return api().getText(QStringLiteral("nuvoPay/zelTestBaseCourse/getBaseCourseDetailWithRkl.do"),
                         {.data = JsonValue(CourseJson{{"courseId", courseId.toStdString()}}),
                          .headers = ServiceHeaders::refererToken()});
}

QCoro::Task<std::optional<JsonValue>> CourseService::getVideoCourseChapter(QString courseId) {
    // The course id comes first here, so switching to courseUserAndCourseQuery would change the
    // key order.
    const CourseJson query{{"courseId", courseId.toStdString()},
                           {"userId", serviceUserId().toStdString()}};
    return api().get<JsonValue>(QStringLiteral("nuvoPay/zelTestCourseV2/getCourseWithTeachers.do"),
                                {.data = JsonValue(query)});
}

QCoro::Task<std::optional<JsonValue>> CourseService::getVideoCourseDetail(QString courseId) {
    // Like the chapter query, with the region added at the end.
    const CourseJson query{{"courseId", courseId.toStdString()},
                           {"userId", serviceUserId().toStdString()},
                           {"region", courseRegionPreference()}};
    return api().get<JsonValue>(QStringLiteral("nuvoPay/zelTestCourseV2/getCourseJoin.do"),
                                {.data = JsonValue(query)});
}

QCoro::Task<std::optional<JsonValue>> CourseService::getBackgroundMusicList() {
    return api().get<JsonValue>(QStringLiteral("zelTestDuxue/backgroundMusic/client/list"),
                                {.data = JsonValue(courseUserQuery())});
}

QCoro::Task<std::optional<JsonValue>> CourseService::getAllNormalExamBaseCourse() {
    // The query is constant: it names no user and carries only the numeric version.
    return api().get<JsonValue>(QStringLiteral("nuvoPay/zelTestBaseCourse/v3/listAllBaseCourse.do"),
                                {.data = JsonValue(CourseJson{{"version", 10}})});
}

QCoro::Task<std::optional<JsonValue>> CourseService::getSchoolTrainingList() {
    return api().get<JsonValue>(QStringLiteral("zelTestDuxue/audioCourse/client/list"),
                                {.data = JsonValue(courseUserQuery())});
}
