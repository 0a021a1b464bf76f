#include "entity/normal_exam/normal_exam_base_course_entity.h"

#include "generated/json/base/record_io.h"

template <>
struct records::RecordFields<NormalExamBaseCourseEntity> {
    static constexpr auto fields = std::tuple{
        field("title", &NormalExamBaseCourseEntity::title),
        field("subTitle", &NormalExamBaseCourseEntity::subTitle),
        field("courseId", &NormalExamBaseCourseEntity::courseId),
        field("description", &NormalExamBaseCourseEntity::description),
        field("testType", &NormalExamBaseCourseEntity::testType),
        field("txtType", &NormalExamBaseCourseEntity::txtType),
        field("txtType2", &NormalExamBaseCourseEntity::txtType2),
        field("contentNum", &NormalExamBaseCourseEntity::contentNum),
    };
};

NormalExamBaseCourseEntity NormalExamBaseCourseEntity::fromJson(
    const nlohmann::ordered_json& json) {
    return records::read<NormalExamBaseCourseEntity>(json);
}

nlohmann::ordered_json NormalExamBaseCourseEntity::toJson() const {
    return records::write(*this);
}

QString NormalExamBaseCourseEntity::toString() const {
    return QString::fromStdString(toJson().dump());
}
