#include "entity/video_course/video_course_chapter_list_entity.h"

#include "generated/json/base/record_io.h"

template <>
struct records::RecordFields<CourseContentsEntity> {
    static constexpr auto fields = std::tuple{
        field("courseId", &CourseContentsEntity::courseId),
        field("contentId", &CourseContentsEntity::contentId),
        field("chapterId", &CourseContentsEntity::chapterId),
        field("progressRate", &CourseContentsEntity::progressRate),
        field("contentName", &CourseContentsEntity::contentName),
        field("mp4Url", &CourseContentsEntity::mp4Url),
        field("mp4FileSize", &CourseContentsEntity::mp4FileSize),
        field("mp4Duration", &CourseContentsEntity::mp4Duration),
        field("pptFileUrl", &CourseContentsEntity::pptFileUrl),
        field("defaultContent", &CourseContentsEntity::defaultContent),
    };
};

template <>
struct records::RecordFields<VideoCourseChapterEntity> {
    static constexpr auto fields = std::tuple{
        field("courseId", &VideoCourseChapterEntity::courseId),
        field("chapterId", &VideoCourseChapterEntity::chapterId),
        field("chapterName", &VideoCourseChapterEntity::chapterName),
        field("courseContents", &VideoCourseChapterEntity::courseContents),
    };
};

RECORD_JSON_IO(CourseContentsEntity)
RECORD_JSON_IO(VideoCourseChapterEntity)
