/*
 * Holds one course answer as a tree of value structs: the reply has a list of courses, a course
 * its chapters, a chapter its lessons and a lesson its essays. Each parent owns its children by
 * value in a vector, so copying a reply copies the whole tree. Every level declares the same trio
 * of fromJson, toJson and toString.
 */
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include "generated/json/base/json_value.h"

// The base-course detail answer: course, chapters, lessons and model essays. Its keys are
// shared with the normal-exam course detail, which the task page reads from this writer's map.

struct CourseListDataChaptersContentsEssays {
    static constexpr std::string_view typeName = "CourseListDataChaptersContentsEssays";

    // Numeric members start at 0, so a 0 here does not tell a value left at its default from one
    // set to 0.
    int64_t uploadTime = 0;
    QString courseId;
    QString contentId;
    int64_t chapterId = 0;
    QString title;
    QString essayId;
    JsonValue evaluationLevel;
    QString audioUrl;
    QString showApp;
    QString textUrl;
    QString tag;
    int64_t version = 0;
    int64_t sort = 0;
    int64_t id = 0;
    int64_t type = 0;
    std::vector<QString> texts;

    static CourseListDataChaptersContentsEssays fromJson(const nlohmann::ordered_json& json);
    // ordered_json keeps keys in insertion order. This header includes just its forward
    // declaration, so code that uses the returned value must include the full nlohmann/json.hpp.
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

struct CourseListDataChaptersContents {
    static constexpr std::string_view typeName = "CourseListDataChaptersContents";

    QString courseId;
    // Text here, while GetCourseDataCourseChapterListCourseContents holds contentId as an integer;
    // matching lessons across the two needs a conversion.
    QString contentId;
    int64_t chapterId = 0;
    int64_t contentIndex = 0;
    QString videoUrl;
    JsonValue word400Timestamp;
    QString contentName;
    QString mp3Url;
    int64_t contentVersion = 0;
    QString mp4Url;
    QString dailyContentName;
    QString secretBookUrl;
    // A vector has no null state, so this member cannot tell a lesson without an essay list from
    // one whose list is empty.
    std::vector<CourseListDataChaptersContentsEssays> essays;
    std::vector<JsonValue> teachers;  // teacher objects kept as received
    QString practiceUrlFemale;
    int64_t wordsNumber = 0;
    QString practiceUrl;
    int64_t modelEssayNum = 0;
    int64_t contentVersion2 = 0;
    std::vector<JsonValue> audioTeachers;
    QString tag;
    int64_t contentType = 0;
    QString duration;
    int64_t id = 0;
    QString size;
    // Until the page fills it in, this reads 0.0, the same as a true average of zero.
    double averageScore = 0.0;                     // filled in by the course page
    bool lastTimeWeLearnedTheTopicSpeech = false;  // filled in by the course page

    static CourseListDataChaptersContents fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

// Declared after the lesson type and before the course type, because each parent names its child
// type in a vector member.
struct CourseListDataChapters {
    static constexpr std::string_view typeName = "CourseListDataChapters";

    QString courseId;
    int64_t chapterId = 0;
    QString chapterName;
    QString dailyChapterName;
    JsonValue rklCategories;
    std::vector<CourseListDataChaptersContents> contents;
    int64_t id = 0;

    static CourseListDataChapters fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

struct CourseListData {
    static constexpr std::string_view typeName = "CourseListData";

    QString fileUrlPath2;
    QString tagJson;
    JsonValue teacherVideoIcon;
    int64_t teacherAudio = 0;
    JsonValue ycCourseId;
    QString category;
    int64_t showType = 0;
    QString courseId;
    QString title;
    QString subTitle;
    QString teacherName;
    QString teacherIcon;
    int64_t showYCCourse = 0;
    QString ycCourseBg;
    QString recommendedCourses;
    QString localCourseIcon;
    int64_t baseNum = 0;
    QString testType;
    QString courseIcon;
    QString isRecommended;
    QString contentFile;
    int64_t contentVersion = 0;
    QString testFile;
    int64_t testVersion = 0;
    QString teacherDescription;
    QString dailyTitle;
    QString dailySubTitle;
    QString dailyTag;
    QString difficulty;
    QString question;
    QString crowd;
    QString dailyMode;
    QString forbidTest;
    QString userType;
    JsonValue fileUrlPath;
    int64_t contentNum = 0;
    int64_t containSecretBook = 0;
    int64_t txtType = 0;
    std::vector<CourseListDataChapters> chapters;
    int64_t version24 = 0;
    int64_t version23 = 0;
    QString tag;
    QString mode;
    int64_t sort = 0;
    QString description;
    int64_t id = 0;
    int64_t type = 0;
    QString target;

    static CourseListData fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

struct CourseListModel {
    static constexpr std::string_view typeName = "CourseListModel";

    QString msg;
    int64_t code = 0;
    // Starts false, while GetCourseModel and GetCourseJoinModel start theirs true, so a
    // default-built reply of this type does not read as a success.
    bool success = false;
    // A list of courses, possibly empty; check for that before taking the first one.
    std::vector<CourseListData> data;

    static CourseListModel fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};
