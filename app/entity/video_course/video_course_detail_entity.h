/*
 * Declares a plain value record in which every data field is optional, so a missing value stays
 * distinct from an empty string or a zero. The JSON type is merely forward declared here, so code
 * that calls fromJson or toJson needs the full nlohmann header as well.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include <QString>

#include <nlohmann/json_fwd.hpp>

// The header of one course as the joined-course endpoint answers it.
struct VideoCourseDetailEntity {
    static constexpr std::string_view typeName = "VideoCourseDetailEntity";

    // A default-constructed record is empty throughout; check an optional before dereferencing it,
    // since reading an empty one is undefined behaviour.
    std::optional<int64_t> dayCount;
    std::optional<QString> courseId;
    std::optional<int64_t> courseType;
    std::optional<QString> teacherDescription;
    std::optional<QString> teacherName;
    std::optional<QString> title;
    std::optional<QString> courseIcon;
    std::optional<QString> localCourseIcon;
    std::optional<QString> subTitle;
    std::optional<QString> teacherIcon;
    std::optional<QString> detailUrl;
    std::optional<QString> detailUrl2;  // the course-introduction web page
    std::optional<int64_t> pptType;
    std::optional<QString> courseChapterList;
    std::optional<int64_t> totalProcess;
    std::optional<QString> helpUrl;
    std::optional<int64_t> courseNum;
    std::optional<QString> tips1;
    std::optional<QString> tips2;

    static VideoCourseDetailEntity fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};
