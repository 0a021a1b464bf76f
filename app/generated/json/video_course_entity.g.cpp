#include "entity/video_course/video_course_entity.h"

#include "generated/json/base/record_io.h"

template <>
struct records::RecordFields<VideoCourseEntity> {
    static constexpr auto fields = std::tuple{
        field("createTime", &VideoCourseEntity::createTime),
        field("tips2", &VideoCourseEntity::tips2),
        field("courseId", &VideoCourseEntity::courseId),
        field("courseType", &VideoCourseEntity::courseType),
        field("dayCount", &VideoCourseEntity::dayCount),
        field("showType", &VideoCourseEntity::showType),
        field("title", &VideoCourseEntity::title),
        field("subTitle", &VideoCourseEntity::subTitle),
        field("localCourseIcon", &VideoCourseEntity::localCourseIcon),
        field("courseIcon", &VideoCourseEntity::courseIcon),
        field("teacherName", &VideoCourseEntity::teacherName),
        field("teacherIcon", &VideoCourseEntity::teacherIcon),
        field("teacherDescription", &VideoCourseEntity::teacherDescription),
        field("courseIconV2", &VideoCourseEntity::courseIconV2),
        field("courseIconV3", &VideoCourseEntity::courseIconV3),
        field("detailUrl", &VideoCourseEntity::detailUrl),
        field("pptType", &VideoCourseEntity::pptType),
        field("helpUrl", &VideoCourseEntity::helpUrl),
        field("shareDes", &VideoCourseEntity::shareDes),
        field("tips1", &VideoCourseEntity::tips1),
        field("totalProcess", &VideoCourseEntity::totalProcess),
        field("courseChapterList", &VideoCourseEntity::courseChapterList),
        field("tagRed", &VideoCourseEntity::tagRed),
        field("courseNum", &VideoCourseEntity::courseNum),
        field("detailUrl2", &VideoCourseEntity::detailUrl2),
        field("courseTeacher", &VideoCourseEntity::courseTeacher),
        field("sort", &VideoCourseEntity::sort),
        field("entryType", &VideoCourseEntity::entryType),
        field("courseRegion", &VideoCourseEntity::courseRegion),
    };
};

RECORD_JSON_IO(VideoCourseEntity)
