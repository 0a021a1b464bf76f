/*
 * Holds the answer for a single course as nested value structs, from the reply through the course
 * and its chapters to the lessons. The course sits in an optional, while chapters and lessons sit
 * in vectors that may be empty, so each step down needs its own check.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include "generated/json/base/json_value.h"

// The prone-word course answer: one course, its chapters and their video lessons.

struct GetCourseDataCourseChapterListCourseContents {
    static constexpr std::string_view typeName = "GetCourseDataCourseChapterListCourseContents";

    QString courseId;
    // An integer here, but text in CourseListDataChaptersContents, so the two do not compare
    // directly.
    int64_t contentId = 0;
    int64_t chapterId = 0;
    JsonValue progressRate;
    QString txtUrl;  // the lesson's timed-text file
    QString contentName;
    QString mp4Url;
    int64_t mp4FileSize = 0;
    int64_t mp4Duration = 0;
    JsonValue pptFileUrl;
    JsonValue defaultContent;
    QString coverUrl;
    QString videoCoverUrl;
    QString videoFirstTimestamp;

    static GetCourseDataCourseChapterListCourseContents fromJson(
        const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

struct GetCourseDataCourseChapterList {
    static constexpr std::string_view typeName = "GetCourseDataCourseChapterList";

    QString courseId;
    int64_t chapterId = 0;
    QString chapterName;
    std::vector<GetCourseDataCourseChapterListCourseContents> courseContents;

    static GetCourseDataCourseChapterList fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

struct GetCourseData {
    static constexpr std::string_view typeName = "GetCourseData";

    int64_t createTime = 0;
    int64_t showType = 0;
    QString courseId;
    int64_t courseType = 0;
    JsonValue dayCount;
    QString title;
    QString subTitle;
    QString tips1;
    // Stored as its own number; nothing in this struct ties it to the lessons held in
    // courseChapterList.
    int64_t courseNum = 0;
    JsonValue teacherName;
    JsonValue teacherIcon;
    JsonValue teacherDescription;
    JsonValue localCourseIcon;
    JsonValue courseIcon;
    QString tips2;
    QString courseIconV2;
    QString courseIconV3;
    JsonValue detailUrl;
    int64_t pptType = 0;
    JsonValue helpUrl;
    JsonValue shareDes;
    JsonValue totalProcess;
    std::vector<GetCourseDataCourseChapterList> courseChapterList;
    JsonValue tagRed;
    JsonValue courseRegion;
    // A JsonValue here and a QString in GetCourseJoinData. entranceBg and entryType differ the
    // other way round: typed here, JsonValue there. Code shared by the two course structs cannot
    // assume equal member types.
    JsonValue detailUrl2;
    QString entranceBg;
    int64_t entryType = 0;
    JsonValue courseTeacher;
    int64_t sort = 0;

    static GetCourseData fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};

struct GetCourseModel {
    static constexpr std::string_view typeName = "GetCourseModel";

    // Starts true, unlike in CourseListModel, so it proves nothing on a reply that was never
    // filled in.
    bool success = true;
    int64_t code = 0;
    QString msg;
    // Empty until a course is set, and dereferencing it then is undefined behaviour, so test it
    // first whatever success says.
    std::optional<GetCourseData> data;

    static GetCourseModel fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
    QString toString() const;
};
