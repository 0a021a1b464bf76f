#pragma once

#include <optional>

#include <QCoroTask>
#include <QString>

#include "generated/json/base/json_value.h"

// The maker's calls for courses. A JsonValue result is the envelope's data as decoded; no value
// when the request fails.
class CourseService {
public:
    static QCoro::Task<std::optional<JsonValue>> getSchoolCourseDetail(QString courseId);
    static QCoro::Task<std::optional<JsonValue>> getVideoCourseList();
    static QCoro::Task<std::optional<JsonValue>> getNormalExamCourseChapter(QString courseId);
    static QCoro::Task<std::optional<JsonValue>> getSchoolTrainingDetail(QString courseId);
    static QCoro::Task<std::optional<JsonValue>> getSchoolCourseList();
    // The whole tongue-twister course reply as JSON text.
    static QCoro::Task<std::optional<QString>> getRklCourse(QString courseId);
    static QCoro::Task<std::optional<JsonValue>> getVideoCourseChapter(QString courseId);
    static QCoro::Task<std::optional<JsonValue>> getVideoCourseDetail(QString courseId);
    static QCoro::Task<std::optional<JsonValue>> getBackgroundMusicList();
    static QCoro::Task<std::optional<JsonValue>> getAllNormalExamBaseCourse();
    static QCoro::Task<std::optional<JsonValue>> getSchoolTrainingList();
};
