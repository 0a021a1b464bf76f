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

#define VIDEO_COURSE_CHAPTER_LIST_ENTITY_RECORD_IO(R)   \
    R R::fromJson(const nlohmann::ordered_json& json) { \
        return records::read<R>(json);                  \
    }                                                   \
    nlohmann::ordered_json R::toJson() const {          \
        return records::write(*this);                   \
    }                                                   \
    QString R::toString() const {                       \
        return QString::fromStdString(toJson().dump()); \
    }

VIDEO_COURSE_CHAPTER_LIST_ENTITY_RECORD_IO(CourseContentsEntity)
VIDEO_COURSE_CHAPTER_LIST_ENTITY_RECORD_IO(VideoCourseChapterEntity)

#undef VIDEO_COURSE_CHAPTER_LIST_ENTITY_RECORD_IO
