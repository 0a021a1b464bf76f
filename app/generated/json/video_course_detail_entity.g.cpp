#include "entity/video_course/video_course_detail_entity.h"

#include "generated/json/base/record_io.h"

template <>
struct records::RecordFields<VideoCourseDetailEntity> {
    static constexpr auto fields = std::tuple{
        field("dayCount", &VideoCourseDetailEntity::dayCount),
        field("courseId", &VideoCourseDetailEntity::courseId),
        field("courseType", &VideoCourseDetailEntity::courseType),
        field("teacherDescription", &VideoCourseDetailEntity::teacherDescription),
        field("teacherName", &VideoCourseDetailEntity::teacherName),
        field("title", &VideoCourseDetailEntity::title),
        field("courseIcon", &VideoCourseDetailEntity::courseIcon),
        field("localCourseIcon", &VideoCourseDetailEntity::localCourseIcon),
        field("subTitle", &VideoCourseDetailEntity::subTitle),
        field("teacherIcon", &VideoCourseDetailEntity::teacherIcon),
        field("detailUrl", &VideoCourseDetailEntity::detailUrl),
        field("detailUrl2", &VideoCourseDetailEntity::detailUrl2),
        field("pptType", &VideoCourseDetailEntity::pptType),
        field("courseChapterList", &VideoCourseDetailEntity::courseChapterList),
        field("totalProcess", &VideoCourseDetailEntity::totalProcess),
        field("helpUrl", &VideoCourseDetailEntity::helpUrl),
        field("courseNum", &VideoCourseDetailEntity::courseNum),
        field("tips1", &VideoCourseDetailEntity::tips1),
        field("tips2", &VideoCourseDetailEntity::tips2),
    };
};

RECORD_JSON_IO(VideoCourseDetailEntity)
