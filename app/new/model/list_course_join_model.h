/*
 * Describes the joined courses as a list of flat records, each with an optional region. Several
 * fields share a name with GetCourseWithRegionData but not a type: entryType is an integer and
 * tagRed a text here, both JsonValue there, while courseChapterList is a JsonValue here and a
 * typed list there. Copying between the two therefore needs a conversion field by field.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <QString>

#include <nlohmann/json_fwd.hpp>

#include "generated/json/base/json_value.h"
#include "generated/json/base/record_api.h"

// The regional description of a joined course.
struct ListCourseJoinDataCourseRegion {
    RECORD_JSON_API(ListCourseJoinDataCourseRegion)

    int64_t id = 0;
    QString region;
    QString problem;
    QString province;
    QString subTitle;
    QString tips1;
    int64_t courseNum = 0;
    QString title;
    QString coverList;
    QString coverMain;
    QString coverMy;
    QString detailImg;
};

// One course the learner has joined.
struct ListCourseJoinData {
    RECORD_JSON_API(ListCourseJoinData)

    int64_t sort = 0;
    JsonValue teacherName;
    JsonValue teacherIcon;
    QString courseId;
    int64_t createTime = 0;
    JsonValue dayCount;
    int64_t showType = 0;
    QString subTitle;
    QString tips1;
    int64_t courseNum = 0;
    bool joinType = false;
    QString title;
    int64_t courseType = 0;
    JsonValue teacherDescription;
    JsonValue localCourseIcon;
    QString courseIcon;
    JsonValue joinTime;
    QString tips2;
    QString courseIconV2;
    QString courseIconV3;
    QString detailUrl;
    int64_t pptType = 0;
    QString helpUrl;
    QString shareDes;
    int64_t totalProcess = 0;
    JsonValue courseChapterList;
    JsonValue courseEndTime;
    QString tagRed;
    // May be absent, so test it before reading; title, subTitle, tips1 and courseNum exist both
    // here and on the course itself.
    std::optional<ListCourseJoinDataCourseRegion> courseRegion;
    QString detailUrl2;
    QString entranceBg;
    int64_t entryType = 0;
    JsonValue courseTeacher;
};

// The courses the learner has joined.
struct ListCourseJoinModel {
    RECORD_JSON_API(ListCourseJoinModel)

    bool success = false;
    std::vector<ListCourseJoinData> data;
    int64_t code = 0;
    QString msg;
};
