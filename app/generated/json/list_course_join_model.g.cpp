#include "new/model/list_course_join_model.h"

#include "generated/json/base/record_io.h"

template <>
struct records::RecordFields<ListCourseJoinDataCourseRegion> {
    static constexpr auto fields = std::tuple{
        field("id", &ListCourseJoinDataCourseRegion::id),
        field("region", &ListCourseJoinDataCourseRegion::region),
        field("problem", &ListCourseJoinDataCourseRegion::problem),
        field("province", &ListCourseJoinDataCourseRegion::province),
        field("subTitle", &ListCourseJoinDataCourseRegion::subTitle),
        field("tips1", &ListCourseJoinDataCourseRegion::tips1),
        field("courseNum", &ListCourseJoinDataCourseRegion::courseNum),
        field("title", &ListCourseJoinDataCourseRegion::title),
        field("coverList", &ListCourseJoinDataCourseRegion::coverList),
        field("coverMain", &ListCourseJoinDataCourseRegion::coverMain),
        field("coverMy", &ListCourseJoinDataCourseRegion::coverMy),
        field("detailImg", &ListCourseJoinDataCourseRegion::detailImg),
    };
};

RECORD_JSON_IO(ListCourseJoinDataCourseRegion)

template <>
struct records::RecordFields<ListCourseJoinData> {
    static constexpr auto fields = std::tuple{
        field("sort", &ListCourseJoinData::sort),
        field("teacherName", &ListCourseJoinData::teacherName),
        field("teacherIcon", &ListCourseJoinData::teacherIcon),
        field("courseId", &ListCourseJoinData::courseId),
        field("createTime", &ListCourseJoinData::createTime),
        field("dayCount", &ListCourseJoinData::dayCount),
        field("showType", &ListCourseJoinData::showType),
        field("subTitle", &ListCourseJoinData::subTitle),
        field("tips1", &ListCourseJoinData::tips1),
        field("courseNum", &ListCourseJoinData::courseNum),
        field("joinType", &ListCourseJoinData::joinType),
        field("title", &ListCourseJoinData::title),
        field("courseType", &ListCourseJoinData::courseType),
        field("teacherDescription", &ListCourseJoinData::teacherDescription),
        field("localCourseIcon", &ListCourseJoinData::localCourseIcon),
        field("courseIcon", &ListCourseJoinData::courseIcon),
        field("joinTime", &ListCourseJoinData::joinTime),
        field("tips2", &ListCourseJoinData::tips2),
        field("courseIconV2", &ListCourseJoinData::courseIconV2),
        field("courseIconV3", &ListCourseJoinData::courseIconV3),
        field("detailUrl", &ListCourseJoinData::detailUrl),
        field("pptType", &ListCourseJoinData::pptType),
        field("helpUrl", &ListCourseJoinData::helpUrl),
        field("shareDes", &ListCourseJoinData::shareDes),
        field("totalProcess", &ListCourseJoinData::totalProcess),
        field("courseChapterList", &ListCourseJoinData::courseChapterList),
        field("courseEndTime", &ListCourseJoinData::courseEndTime),
        field("tagRed", &ListCourseJoinData::tagRed),
        field("courseRegion", &ListCourseJoinData::courseRegion),
        field("detailUrl2", &ListCourseJoinData::detailUrl2),
        field("entranceBg", &ListCourseJoinData::entranceBg),
        field("entryType", &ListCourseJoinData::entryType),
        field("courseTeacher", &ListCourseJoinData::courseTeacher),
    };
};

RECORD_JSON_IO(ListCourseJoinData)

template <>
struct records::RecordFields<ListCourseJoinModel> {
    static constexpr auto fields = std::tuple{
        field("success", &ListCourseJoinModel::success),
        field("data", &ListCourseJoinModel::data),
        field("code", &ListCourseJoinModel::code),
        field("msg", &ListCourseJoinModel::msg),
    };
};

RECORD_JSON_IO(ListCourseJoinModel)
