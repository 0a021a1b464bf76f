#include "entity/normal_exam/normal_exam_course_chapter_entity.h"

#include "generated/json/base/record_io.h"

template <>
struct records::RecordFields<NormalExamCourseTeacherEntity> {
    static constexpr auto fields = std::tuple{
        field("sort", &NormalExamCourseTeacherEntity::sort),
        field("id", &NormalExamCourseTeacherEntity::id),
        field("courseId", &NormalExamCourseTeacherEntity::courseId),
        field("videoUrl", &NormalExamCourseTeacherEntity::videoUrl),
        field("audioUrl", &NormalExamCourseTeacherEntity::audioUrl),
        field("teacherId", &NormalExamCourseTeacherEntity::teacherId),
        field("teacherName", &NormalExamCourseTeacherEntity::teacherName),
        field("teacherTag", &NormalExamCourseTeacherEntity::teacherTag),
        field("teacherIcon", &NormalExamCourseTeacherEntity::teacherIcon),
        field("txtUrl", &NormalExamCourseTeacherEntity::txtUrl),
        field("word400Timestamp", &NormalExamCourseTeacherEntity::word400Timestamp),
        field("word400Timestamp2", &NormalExamCourseTeacherEntity::word400Timestamp2),
        field("word400Timestamp3", &NormalExamCourseTeacherEntity::word400Timestamp3),
        field("showState", &NormalExamCourseTeacherEntity::showState),
    };
};

template <>
struct records::RecordFields<NormalExamCourseTopicEssayEntity> {
    static constexpr auto fields = std::tuple{
        field("type", &NormalExamCourseTopicEssayEntity::type),
        field("textUrl", &NormalExamCourseTopicEssayEntity::textUrl),
        field("audioUrl", &NormalExamCourseTopicEssayEntity::audioUrl),
        field("title", &NormalExamCourseTopicEssayEntity::title),
        field("tag", &NormalExamCourseTopicEssayEntity::tag),
    };
};

template <>
struct records::RecordFields<NormalExamCourseContentEntity> {
    static constexpr auto fields = std::tuple{
        field("contentName", &NormalExamCourseContentEntity::contentName),
        field("dailyContentName", &NormalExamCourseContentEntity::dailyContentName),
        field("courseId", &NormalExamCourseContentEntity::courseId),
        field("contentId", &NormalExamCourseContentEntity::contentId),
        field("chapterId", &NormalExamCourseContentEntity::chapterId),
        field("practiceUrl", &NormalExamCourseContentEntity::practiceUrl),
        field("word400Timestamp", &NormalExamCourseContentEntity::word400Timestamp),
        field("contentVersion", &NormalExamCourseContentEntity::contentVersion),
        field("contentVersion2", &NormalExamCourseContentEntity::contentVersion2),
        field("contentIndex", &NormalExamCourseContentEntity::contentIndex),
        field("duration", &NormalExamCourseContentEntity::duration),
        field("id", &NormalExamCourseContentEntity::id),
        field("averageScore", &NormalExamCourseContentEntity::averageScore),
        field("lastTimeWeLearnedTheTopicSpeech",
              &NormalExamCourseContentEntity::lastTimeWeLearnedTheTopicSpeech),
        field("secretBookUrl", &NormalExamCourseContentEntity::secretBookUrl),
        field("essays", &NormalExamCourseContentEntity::essays),
        field("teachers", &NormalExamCourseContentEntity::teachers),
        field("audioTeachers", &NormalExamCourseContentEntity::audioTeachers),
    };
};

template <>
struct records::RecordFields<NormalExamCourseChapterEntity> {
    static constexpr auto fields = std::tuple{
        field("courseId", &NormalExamCourseChapterEntity::courseId),
        field("chapterId", &NormalExamCourseChapterEntity::chapterId),
        field("chapterName", &NormalExamCourseChapterEntity::chapterName),
        field("dailyChapterName", &NormalExamCourseChapterEntity::dailyChapterName),
        field("contents", &NormalExamCourseChapterEntity::contents),
    };
};

template <>
struct records::RecordFields<NormalExamCourseDetailEntity> {
    static constexpr auto fields = std::tuple{
        field("title", &NormalExamCourseDetailEntity::title),
        field("subTitle", &NormalExamCourseDetailEntity::subTitle),
        field("tabTitle", &NormalExamCourseDetailEntity::tabTitle),
        field("tabSubTitle", &NormalExamCourseDetailEntity::tabSubTitle),
        field("courseIcon", &NormalExamCourseDetailEntity::courseIcon),
        field("description", &NormalExamCourseDetailEntity::description),
        field("testType", &NormalExamCourseDetailEntity::testType),
        field("txtType", &NormalExamCourseDetailEntity::txtType),
        field("contentNum", &NormalExamCourseDetailEntity::contentNum),
        field("fileUrlPath2", &NormalExamCourseDetailEntity::fileUrlPath2),
        field("chapters", &NormalExamCourseDetailEntity::chapters),
        field("showYCCourse", &NormalExamCourseDetailEntity::showYCCourse),
        field("ycCourseBg", &NormalExamCourseDetailEntity::ycCourseBg),
    };
};

RECORD_JSON_IO(NormalExamCourseTeacherEntity)
RECORD_JSON_IO(NormalExamCourseTopicEssayEntity)
RECORD_JSON_IO(NormalExamCourseContentEntity)
RECORD_JSON_IO(NormalExamCourseChapterEntity)
RECORD_JSON_IO(NormalExamCourseDetailEntity)
