#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include "new/model/get_course_with_region_model.h"

// One entry per teacher of the course, each with that teacher's own chapter tree.
struct GetCourseWithTeachersModel {
    static constexpr std::string_view typeName = "GetCourseWithTeachersModel";

    int64_t code = 0;
    QString msg;
    bool success = true;
    std::vector<GetCourseWithRegionData> data;

    static GetCourseWithTeachersModel fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};
