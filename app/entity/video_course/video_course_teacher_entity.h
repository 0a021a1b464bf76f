/*
 * Declares a teacher record of optional values that is built from JSON and turned back into JSON
 * or text.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include <QString>

#include <nlohmann/json_fwd.hpp>

// A teacher card of a video course.
struct VideoCourseTeacherEntity {
    static constexpr std::string_view typeName = "VideoCourseTeacherEntity";

    std::optional<QString> teacherTag;
    std::optional<QString> courseId;
    std::optional<QString> teacherId;
    std::optional<QString> teacherName;
    std::optional<QString> teacherIcon;
    // The record keeps the text unsplit: "a/b" is one string here and two lines on screen.
    std::optional<QString> teacherDescription;  // "/" separates the lines shown
    std::optional<int64_t> showState;
    std::optional<int64_t> sort;
    std::optional<int64_t> id;

    static VideoCourseTeacherEntity fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};
