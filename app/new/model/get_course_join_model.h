/*
 * Describes the reply for one joined course as two plain structs, the outer one holding the course
 * header in an optional.
 */
#pragma once

#include <cstdint>
#include <optional>

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include "generated/json/base/json_value.h"
#include "generated/json/base/record_api.h"

// The header of one joined course; its chapters are carried as received, never read.
struct GetCourseJoinData {
    RECORD_JSON_API(GetCourseJoinData)

    QString tips2;
    // Left empty, it has no scheme or host, so courseIntroductionUrl returns nullopt for it.
    QString detailUrl2;  // the course-introduction page
    int64_t createTime = 0;
    JsonValue tagRed;
    JsonValue courseRegion;
    JsonValue entranceBg;
    JsonValue entryType;
    JsonValue courseTeacher;
    int64_t showType = 0;
    JsonValue dayCount;
    QString courseId;
    int64_t courseType = 0;
    QString title;
    QString subTitle;
    QString tips1;
    int64_t courseNum = 0;  // the number of lessons
    JsonValue teacherName;
    JsonValue teacherIcon;
    QString courseIconV2;
    QString courseIconV3;
    QString detailUrl;
    int64_t pptType = 0;
    JsonValue helpUrl;
    JsonValue shareDes;
    int64_t totalProcess = 0;
    // GetCourseData holds the member of this name as a typed vector.
    JsonValue courseChapterList;
    QString courseIcon;
    JsonValue teacherDescription;
    JsonValue localCourseIcon;
    int64_t sort = 0;
};

// The joined-course answer.
struct GetCourseJoinModel {
    RECORD_JSON_API(GetCourseJoinModel)

    int64_t code = 0;
    QString msg;
    // Starts true, so a default-built reply reads as a success although data is empty; test data
    // as well before using it.
    bool success = true;
    std::optional<GetCourseJoinData> data;
};
