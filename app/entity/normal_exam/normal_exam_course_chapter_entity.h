#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include "generated/json/base/json_value.h"

// A normal-exam course: detail (one course or tab), chapters, contents, model essays and the
// reading teachers of a content. Lists stay absent (null) unless the answer has them.

struct NormalExamCourseTeacherEntity {
    static constexpr std::string_view typeName = "NormalExamCourseTeacherEntity";

    JsonValue sort;
    JsonValue id;
    JsonValue courseId;
    std::optional<QString> videoUrl;
    std::optional<QString> audioUrl;
    std::optional<QString> teacherId;
    std::optional<QString> teacherName;
    std::optional<QString> teacherTag;
    std::optional<QString> teacherIcon;
    std::optional<QString> txtUrl;
    std::optional<QString> word400Timestamp;
    std::optional<QString> word400Timestamp2;
    std::optional<QString> word400Timestamp3;  // "mm:ss.xx" where the 400-character part ends
    JsonValue showState;

    static NormalExamCourseTeacherEntity fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

struct NormalExamCourseTopicEssayEntity {
    static constexpr std::string_view typeName = "NormalExamCourseTopicEssayEntity";

    std::optional<QString> type;
    std::optional<QString> textUrl;
    std::optional<QString> audioUrl;
    std::optional<QString> title;
    std::optional<QString> tag;

    static NormalExamCourseTopicEssayEntity fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

struct NormalExamCourseContentEntity {
    static constexpr std::string_view typeName = "NormalExamCourseContentEntity";

    std::optional<QString> contentName;
    std::optional<QString> dailyContentName;
    std::optional<QString> courseId;
    std::optional<QString> contentId;
    std::optional<int64_t> chapterId;
    std::optional<QString> practiceUrl;
    std::optional<QString> word400Timestamp;
    std::optional<int64_t> contentVersion;
    std::optional<int64_t> contentVersion2;  // version folder of the text and audio files
    std::optional<int64_t> contentIndex;     // number of the text and audio files
    std::optional<QString> duration;
    std::optional<int64_t> id;
    double averageScore = 0.0;
    bool lastTimeWeLearnedTheTopicSpeech = false;
    std::optional<QString> secretBookUrl;
    std::optional<std::vector<NormalExamCourseTopicEssayEntity>> essays;
    std::optional<std::vector<NormalExamCourseTeacherEntity>> teachers;
    std::optional<std::vector<NormalExamCourseTeacherEntity>> audioTeachers;
    // A school course content's own text and audio; not part of the JSON form.
    QString contentText;
    QString audioUrl;

    static NormalExamCourseContentEntity fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

struct NormalExamCourseChapterEntity {
    static constexpr std::string_view typeName = "NormalExamCourseChapterEntity";

    std::optional<QString> courseId;
    std::optional<int64_t> chapterId;
    std::optional<QString> chapterName;
    std::optional<QString> dailyChapterName;
    std::optional<std::vector<NormalExamCourseContentEntity>> contents;

    static NormalExamCourseChapterEntity fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

struct NormalExamCourseDetailEntity {
    static constexpr std::string_view typeName = "NormalExamCourseDetailEntity";

    std::optional<QString> title;
    std::optional<QString> subTitle;
    std::optional<QString> tabTitle;
    std::optional<QString> tabSubTitle;
    std::optional<QString> courseIcon;
    std::optional<QString> description;
    std::optional<QString> testType;
    std::optional<int64_t> txtType;
    std::optional<int64_t> contentNum;
    std::optional<QString> fileUrlPath2;  // base address of the contents' text and audio
    std::optional<std::vector<NormalExamCourseChapterEntity>> chapters;
    QString showYCCourse;
    QString ycCourseBg;
    QString learnType;  // set only on a school course; not part of the JSON form

    static NormalExamCourseDetailEntity fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};
