/*
 * Describes a video course's chapters with their lessons, as records that convert to and from JSON
 * and can be compared by value. A chapter owns its lessons in a vector, so copying a chapter
 * copies them too.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include <QString>

#include <nlohmann/json_fwd.hpp>

// One lesson of a video course chapter.
struct CourseContentsEntity {
    static constexpr std::string_view typeName = "CourseContentsEntity";

    std::optional<QString> courseId;
    std::optional<int64_t> contentId;
    std::optional<int64_t> chapterId;
    std::optional<int64_t> progressRate;
    std::optional<QString> contentName;
    std::optional<QString> mp4Url;
    std::optional<int64_t> mp4FileSize;  // bytes
    std::optional<int64_t> mp4Duration;  // seconds
    std::optional<QString> pptFileUrl;
    std::optional<QString> defaultContent;

    // Compares all fields; an absent value equals another absent one but not 0 or an empty text.
    friend bool operator==(const CourseContentsEntity&, const CourseContentsEntity&) = default;

    static CourseContentsEntity fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// One chapter of one teacher's version of a course.
struct VideoCourseChapterEntity {
    static constexpr std::string_view typeName = "VideoCourseChapterEntity";

    std::optional<QString> courseId;
    std::optional<int64_t> chapterId;
    std::optional<QString> chapterName;
    // Absent and empty are different states: a chapter without a list does not equal one whose
    // list has no lessons.
    std::optional<std::vector<CourseContentsEntity>> courseContents;

    // Goes down into the lessons through their own comparison, in order, so the same lessons in
    // another order make the chapters unequal.
    friend bool operator==(const VideoCourseChapterEntity&,
                           const VideoCourseChapterEntity&) = default;

    static VideoCourseChapterEntity fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};
