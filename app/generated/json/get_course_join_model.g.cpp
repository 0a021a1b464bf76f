/*
 * Maps the joined-course answer to two records, the envelope GetCourseJoinModel and the course
 * details in GetCourseJoinData. Each record gets its key table first and its RECORD_JSON_IO line
 * right after, with the inner record complete before the outer one begins.
 */
#include "new/model/get_course_join_model.h"

#include "generated/json/base/record_io.h"

template <>
struct records::RecordFields<GetCourseJoinData> {
    // These are the same 30 keys as in the GetCourseData table, in another order. The two tables
    // share no code, so a key that changes for both answers has to be edited in both places.
    static constexpr auto fields = std::tuple{
        field("tips2", &GetCourseJoinData::tips2),
        field("detailUrl2", &GetCourseJoinData::detailUrl2),
        field("createTime", &GetCourseJoinData::createTime),
        field("tagRed", &GetCourseJoinData::tagRed),
        field("courseRegion", &GetCourseJoinData::courseRegion),
        field("entranceBg", &GetCourseJoinData::entranceBg),
        field("entryType", &GetCourseJoinData::entryType),
        field("courseTeacher", &GetCourseJoinData::courseTeacher),
        field("showType", &GetCourseJoinData::showType),
        field("dayCount", &GetCourseJoinData::dayCount),
        field("courseId", &GetCourseJoinData::courseId),
        field("courseType", &GetCourseJoinData::courseType),
        field("title", &GetCourseJoinData::title),
        field("subTitle", &GetCourseJoinData::subTitle),
        field("tips1", &GetCourseJoinData::tips1),
        field("courseNum", &GetCourseJoinData::courseNum),
        field("teacherName", &GetCourseJoinData::teacherName),
        field("teacherIcon", &GetCourseJoinData::teacherIcon),
        field("courseIconV2", &GetCourseJoinData::courseIconV2),
        field("courseIconV3", &GetCourseJoinData::courseIconV3),
        field("detailUrl", &GetCourseJoinData::detailUrl),
        field("pptType", &GetCourseJoinData::pptType),
        field("helpUrl", &GetCourseJoinData::helpUrl),
        field("shareDes", &GetCourseJoinData::shareDes),
        field("totalProcess", &GetCourseJoinData::totalProcess),
        field("courseChapterList", &GetCourseJoinData::courseChapterList),
        field("courseIcon", &GetCourseJoinData::courseIcon),
        field("teacherDescription", &GetCourseJoinData::teacherDescription),
        field("localCourseIcon", &GetCourseJoinData::localCourseIcon),
        field("sort", &GetCourseJoinData::sort),
    };
};

// Has to follow the table above, because a specialization must be declared before its first use.
RECORD_JSON_IO(GetCourseJoinData)

template <>
struct records::RecordFields<GetCourseJoinModel> {
    // The keys and their order match the GetCourseWithTeachersModel and GetInfoModel tables; the
    // records differ in the type that holds them.
    static constexpr auto fields = std::tuple{
        field("code", &GetCourseJoinModel::code),
        field("msg", &GetCourseJoinModel::msg),
        field("success", &GetCourseJoinModel::success),
        field("data", &GetCourseJoinModel::data),
    };
};

RECORD_JSON_IO(GetCourseJoinModel)
