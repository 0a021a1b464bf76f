/*
 * Holds one course as optional values, with fromJson and toJson as the way in and out and toString
 * for a text form. No value and a value of 0 or "" are different states, so code that reads a
 * field has to decide what to do in both cases.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include "entity/course_region_model.h"

// One course of the study page's course lists. Every field is absent until read.
struct VideoCourseEntity {
    static constexpr std::string_view typeName = "VideoCourseEntity";

    std::optional<int64_t> createTime;
    std::optional<QString> tips2;
    std::optional<QString> courseId;
    std::optional<int64_t> courseType;
    std::optional<int64_t> dayCount;
    std::optional<int64_t> showType;
    std::optional<QString> title;
    std::optional<QString> subTitle;
    std::optional<QString> localCourseIcon;
    std::optional<QString> courseIcon;
    std::optional<QString> teacherName;
    std::optional<QString> teacherIcon;
    std::optional<QString> teacherDescription;
    std::optional<QString> courseIconV2;
    std::optional<QString> courseIconV3;
    std::optional<QString> detailUrl;
    std::optional<int64_t> pptType;
    std::optional<QString> helpUrl;
    std::optional<QString> shareDes;
    std::optional<QString> tips1;
    std::optional<int64_t> totalProcess;
    std::optional<QString> courseChapterList;  // carried as text, whatever the answer holds
    std::optional<QString> tagRed;
    std::optional<int64_t> courseNum;
    std::optional<QString> detailUrl2;
    std::optional<QString> courseTeacher;
    std::optional<int64_t> sort;
    std::optional<int64_t> entryType;
    // Held by value, so its full definition is included above; the JSON type gets by with a
    // forward declaration because it appears just in function signatures.
    std::optional<CourseRegionModel> courseRegion;

    static VideoCourseEntity fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};
