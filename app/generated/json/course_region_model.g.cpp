/*
 * Converts CourseRegionModel to and from JSON with one key table for both directions; toString is
 * the compact text of what toJson returns.
 */
#include "entity/course_region_model.h"

#include "generated/json/base/record_io.h"

template <>
struct records::RecordFields<CourseRegionModel> {
    // The table of GetCourseWithRegionDataCourseRegion has these ten keys plus problem and tips1,
    // so a key renamed in the JSON may concern both tables.
    static constexpr auto fields = std::tuple{
        field("id", &CourseRegionModel::id),
        field("region", &CourseRegionModel::region),
        field("province", &CourseRegionModel::province),
        field("subTitle", &CourseRegionModel::subTitle),
        field("courseNum", &CourseRegionModel::courseNum),
        field("title", &CourseRegionModel::title),
        field("coverList", &CourseRegionModel::coverList),
        field("coverMain", &CourseRegionModel::coverMain),
        field("coverMy", &CourseRegionModel::coverMy),
        field("detailImg", &CourseRegionModel::detailImg),
    };
};

CourseRegionModel CourseRegionModel::fromJson(const nlohmann::ordered_json& json) {
    return records::read<CourseRegionModel>(json);
}

nlohmann::ordered_json CourseRegionModel::toJson() const {
    return records::write(*this);
}

QString CourseRegionModel::toString() const {
    // An exception from toJson or dump passes straight through to the caller.
    return QString::fromStdString(toJson().dump());
}
