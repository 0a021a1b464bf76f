#include "entity/video_course/video_course_teacher_entity.h"

#include "generated/json/base/record_io.h"

template <>
struct records::RecordFields<VideoCourseTeacherEntity> {
    static constexpr auto fields = std::tuple{
        field("teacherTag", &VideoCourseTeacherEntity::teacherTag),
        field("courseId", &VideoCourseTeacherEntity::courseId),
        field("teacherId", &VideoCourseTeacherEntity::teacherId),
        field("teacherName", &VideoCourseTeacherEntity::teacherName),
        field("teacherIcon", &VideoCourseTeacherEntity::teacherIcon),
        field("teacherDescription", &VideoCourseTeacherEntity::teacherDescription),
        field("showState", &VideoCourseTeacherEntity::showState),
        field("sort", &VideoCourseTeacherEntity::sort),
        field("id", &VideoCourseTeacherEntity::id),
    };
};

RECORD_JSON_IO(VideoCourseTeacherEntity)
