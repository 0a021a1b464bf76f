/*
 * Converts the GetCourseWithTeachersModel envelope to and from JSON through a single key table;
 * the contents of data depend on the type of that member.
 */
#include "new/model/get_course_with_teachers_model.h"

#include "generated/json/base/record_io.h"

template <>
struct records::RecordFields<GetCourseWithTeachersModel> {
    static constexpr auto fields = std::tuple{
        field("code", &GetCourseWithTeachersModel::code),
        field("msg", &GetCourseWithTeachersModel::msg),
        field("success", &GetCourseWithTeachersModel::success),
        field("data", &GetCourseWithTeachersModel::data),
    };
};

GetCourseWithTeachersModel GetCourseWithTeachersModel::fromJson(
    const nlohmann::ordered_json& json) {
    // The type is named explicitly because the JSON argument alone cannot tell read which record
    // to build.
    return records::read<GetCourseWithTeachersModel>(json);
}

nlohmann::ordered_json GetCourseWithTeachersModel::toJson() const {
    return records::write(*this);
}

QString GetCourseWithTeachersModel::toString() const {
    return QString::fromStdString(toJson().dump());
}
