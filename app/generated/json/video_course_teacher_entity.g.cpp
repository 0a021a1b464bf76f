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

#define VIDEO_COURSE_TEACHER_ENTITY_RECORD_IO(R)        \
    R R::fromJson(const nlohmann::ordered_json& json) { \
        return records::read<R>(json);                  \
    }                                                   \
    nlohmann::ordered_json R::toJson() const {          \
        return records::write(*this);                   \
    }                                                   \
    QString R::toString() const {                       \
        return QString::fromStdString(toJson().dump()); \
    }

VIDEO_COURSE_TEACHER_ENTITY_RECORD_IO(VideoCourseTeacherEntity)

#undef VIDEO_COURSE_TEACHER_ENTITY_RECORD_IO
