/*
 * Holds one course answer as a tree in which the outer model has an optional course, the course
 * has an optional region and an optional teacher, and chapters own their lessons by value. The
 * structs stand from the innermost outwards because an optional member needs the complete type, so
 * a new nested record goes above the struct that uses it. Fields of type JsonValue have no fixed
 * kind here, so a reader checks the kind before use. Only the forward declarations of the JSON
 * library are included; code that calls the conversions needs the full header.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include "generated/json/base/json_value.h"

// One video course with its region or teacher, chapters and lessons; each lesson carries the
// learner's supervised-study task for it.

struct GetCourseWithRegionDataCourseChapterListCourseContents {
    static constexpr std::string_view typeName =
        "GetCourseWithRegionDataCourseChapterListCourseContents";

    JsonValue txtUrl;
    QString contentName;
    QString courseId;
    // Half way may arrive as 0.5 or as 50, so a reader must settle both kind and scale before
    // comparing two lessons.
    JsonValue progressRate;  // a fraction or a percentage, as a number or a text
    QString mp4Url;
    int64_t chapterId = 0;
    int64_t contentId = 0;
    int64_t mp4FileSize = 0;  // bytes
    // Starts at 0, so a progress worked out as position over duration must rule out 0 first.
    int64_t mp4Duration = 0;  // seconds
    JsonValue pptFileUrl;
    JsonValue defaultContent;
    JsonValue coverUrl;
    JsonValue videoCoverUrl;
    JsonValue videoFirstTimestamp;
    // Check the kind before comparing, as the text "1" is not the integer 1.
    JsonValue duxueTaskStatus;  // integer 0: task not completed, 1: goal reached
    // The task fields are read strictly: any value but an integer fails the lesson.
    int64_t duxueTaskCount = 0;
    int64_t duxueStudentTaskDetailId = 0;
    // Starts at 100 while the two task numbers above start at 0, so a target alone does not show
    // that the lesson has a task.
    int64_t duxueTargetProgressRate = 100;

    static GetCourseWithRegionDataCourseChapterListCourseContents fromJson(
        const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

struct GetCourseWithRegionDataCourseChapterList {
    static constexpr std::string_view typeName = "GetCourseWithRegionDataCourseChapterList";

    QString courseId;
    QString chapterName;
    // Repeated in the lessons, as courseId is. Nothing here ties the copies together, so code that
    // changes one must change the others.
    int64_t chapterId = 0;
    std::vector<GetCourseWithRegionDataCourseChapterListCourseContents> courseContents;

    static GetCourseWithRegionDataCourseChapterList fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

struct GetCourseWithRegionDataCourseRegion {
    static constexpr std::string_view typeName = "GetCourseWithRegionDataCourseRegion";

    int64_t id = 0;
    QString region;
    QString coverList;  // the video cover of the regional course
    QString coverMain;
    QString problem;
    QString title;
    QString province;
    QString subTitle;
    QString tips1;
    int64_t courseNum = 0;
    QString coverMy;
    QString detailImg;

    static GetCourseWithRegionDataCourseRegion fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

struct GetCourseWithRegionDataCourseTeacher {
    static constexpr std::string_view typeName = "GetCourseWithRegionDataCourseTeacher";

    QString courseId;
    QString teacherId;
    QString teacherName;
    QString teacherDescription;
    QString teacherTag;  // empty means none
    QString teacherIcon;
    int64_t sort = 0;
    int64_t id = 0;

    static GetCourseWithRegionDataCourseTeacher fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

struct GetCourseWithRegionData {
    static constexpr std::string_view typeName = "GetCourseWithRegionData";

    int64_t sort = 0;
    QString detailUrl2;
    QString courseId;
    int64_t createTime = 0;
    JsonValue dayCount;
    JsonValue tagRed;
    // Independent of courseTeacher: the types allow both, either or neither, so test each one
    // before reading it.
    std::optional<GetCourseWithRegionDataCourseRegion> courseRegion;
    std::optional<GetCourseWithRegionDataCourseTeacher> courseTeacher;
    JsonValue localCourseIcon;
    JsonValue entranceBg;
    JsonValue entryType;
    QString title;
    int64_t courseType = 0;
    JsonValue tips2;
    int64_t showType = 0;
    QString subTitle;
    QString tips1;
    int64_t courseNum = 0;
    JsonValue detailUrl;
    int64_t pptType = 0;
    JsonValue helpUrl;
    JsonValue shareDes;
    JsonValue totalProcess;
    std::vector<GetCourseWithRegionDataCourseChapterList> courseChapterList;
    QString courseIcon;
    QString courseIconV2;
    QString courseIconV3;

    static GetCourseWithRegionData fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

struct GetCourseWithRegionModel {
    static constexpr std::string_view typeName = "GetCourseWithRegionModel";

    // A default-built answer reads as successful with no data, so success alone does not permit
    // dereferencing data.
    bool success = true;
    std::optional<GetCourseWithRegionData> data;
    int64_t code = 0;
    QString msg;

    static GetCourseWithRegionModel fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};
