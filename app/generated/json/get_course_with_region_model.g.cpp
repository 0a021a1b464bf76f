/*
 * Maps the course answer that carries region and teacher details. It has the layout of
 * GetCourseModel, with envelope, course, chapters and contents, and adds one record for the region
 * and one for the teacher. Every record has a key table, and the tables of the nested records come
 * before that of the course. The RECORD_JSON_IO lines follow once all the tables are declared.
 * Three entries of the contents table are also marked strict, which the other entries in these
 * tables are not.
 */
#include "new/model/get_course_with_region_model.h"

#include "generated/json/base/record_io.h"

// The first 14 entries use the same keys as the contents table of GetCourseModel. The four that
// begin with duxue exist only in this record, so the two content types cannot stand in for each
// other.
template <>
struct records::RecordFields<GetCourseWithRegionDataCourseChapterListCourseContents> {
    // strict() is called on the entry that field returns, and the tuple stores the result, so the
    // setting belongs to that entry alone. duxueTaskCount, duxueStudentTaskDetailId and
    // duxueTargetProgressRate have it, while duxueTaskStatus beside them does not. Keep the call
    // with its key when entries are moved. Because fields is constexpr, both field and strict()
    // have to work in a constant expression.
    static constexpr auto fields = std::tuple{
        field("txtUrl", &GetCourseWithRegionDataCourseChapterListCourseContents::txtUrl),
        field("contentName", &GetCourseWithRegionDataCourseChapterListCourseContents::contentName),
        field("courseId", &GetCourseWithRegionDataCourseChapterListCourseContents::courseId),
        field("progressRate",
              &GetCourseWithRegionDataCourseChapterListCourseContents::progressRate),
        field("mp4Url", &GetCourseWithRegionDataCourseChapterListCourseContents::mp4Url),
        field("chapterId", &GetCourseWithRegionDataCourseChapterListCourseContents::chapterId),
        field("contentId", &GetCourseWithRegionDataCourseChapterListCourseContents::contentId),
        field("mp4FileSize", &GetCourseWithRegionDataCourseChapterListCourseContents::mp4FileSize),
        field("mp4Duration", &GetCourseWithRegionDataCourseChapterListCourseContents::mp4Duration),
        field("pptFileUrl", &GetCourseWithRegionDataCourseChapterListCourseContents::pptFileUrl),
        field("defaultContent",
              &GetCourseWithRegionDataCourseChapterListCourseContents::defaultContent),
        field("coverUrl", &GetCourseWithRegionDataCourseChapterListCourseContents::coverUrl),
        field("videoCoverUrl",
              &GetCourseWithRegionDataCourseChapterListCourseContents::videoCoverUrl),
        field("videoFirstTimestamp",
              &GetCourseWithRegionDataCourseChapterListCourseContents::videoFirstTimestamp),
        field("duxueTaskStatus",
              &GetCourseWithRegionDataCourseChapterListCourseContents::duxueTaskStatus),
        field("duxueTaskCount",
              &GetCourseWithRegionDataCourseChapterListCourseContents::duxueTaskCount)
            .strict(),
        field("duxueStudentTaskDetailId",
              &GetCourseWithRegionDataCourseChapterListCourseContents::duxueStudentTaskDetailId)
            .strict(),
        field("duxueTargetProgressRate",
              &GetCourseWithRegionDataCourseChapterListCourseContents::duxueTargetProgressRate)
            .strict(),
    };
};

// Has the same four keys as the chapter table of GetCourseModel, but its member pointers belong to
// a different type, so neither table can serve the other record.
template <>
struct records::RecordFields<GetCourseWithRegionDataCourseChapterList> {
    static constexpr auto fields = std::tuple{
        field("courseId", &GetCourseWithRegionDataCourseChapterList::courseId),
        field("chapterName", &GetCourseWithRegionDataCourseChapterList::chapterName),
        field("chapterId", &GetCourseWithRegionDataCourseChapterList::chapterId),
        field("courseContents", &GetCourseWithRegionDataCourseChapterList::courseContents),
    };
};

// Adds problem and tips1 to the ten keys of CourseRegionModel. The two records are separate types
// with separate tables, and nothing here converts one into the other.
template <>
struct records::RecordFields<GetCourseWithRegionDataCourseRegion> {
    // coverList, coverMain and coverMy are distinct entries, and the table does not fill one from
    // another when a key is absent.
    static constexpr auto fields = std::tuple{
        field("id", &GetCourseWithRegionDataCourseRegion::id),
        field("region", &GetCourseWithRegionDataCourseRegion::region),
        field("coverList", &GetCourseWithRegionDataCourseRegion::coverList),
        field("coverMain", &GetCourseWithRegionDataCourseRegion::coverMain),
        field("problem", &GetCourseWithRegionDataCourseRegion::problem),
        field("title", &GetCourseWithRegionDataCourseRegion::title),
        field("province", &GetCourseWithRegionDataCourseRegion::province),
        field("subTitle", &GetCourseWithRegionDataCourseRegion::subTitle),
        field("tips1", &GetCourseWithRegionDataCourseRegion::tips1),
        field("courseNum", &GetCourseWithRegionDataCourseRegion::courseNum),
        field("coverMy", &GetCourseWithRegionDataCourseRegion::coverMy),
        field("detailImg", &GetCourseWithRegionDataCourseRegion::detailImg),
    };
};

// teacherName, teacherIcon and teacherDescription are keys of this record, whereas GetCourseData
// has them directly on the course.
template <>
struct records::RecordFields<GetCourseWithRegionDataCourseTeacher> {
    // id and teacherId are mapped separately, so code that looks up a teacher has to decide which
    // of the two it means.
    static constexpr auto fields = std::tuple{
        field("courseId", &GetCourseWithRegionDataCourseTeacher::courseId),
        field("teacherId", &GetCourseWithRegionDataCourseTeacher::teacherId),
        field("teacherName", &GetCourseWithRegionDataCourseTeacher::teacherName),
        field("teacherDescription", &GetCourseWithRegionDataCourseTeacher::teacherDescription),
        field("teacherTag", &GetCourseWithRegionDataCourseTeacher::teacherTag),
        field("teacherIcon", &GetCourseWithRegionDataCourseTeacher::teacherIcon),
        field("sort", &GetCourseWithRegionDataCourseTeacher::sort),
        field("id", &GetCourseWithRegionDataCourseTeacher::id),
    };
};

// Has 27 keys against the 30 of GetCourseData: the three left out are teacherName, teacherIcon and
// teacherDescription, which the teacher record holds. Code moved from one course type to the other
// has to read them from the other level.
template <>
struct records::RecordFields<GetCourseWithRegionData> {
    // title, subTitle, tips1 and courseNum are keys both here and in the region table. They are
    // separate members, and setting one on the course does not change the region's.
    static constexpr auto fields = std::tuple{
        field("sort", &GetCourseWithRegionData::sort),
        field("detailUrl2", &GetCourseWithRegionData::detailUrl2),
        field("courseId", &GetCourseWithRegionData::courseId),
        field("createTime", &GetCourseWithRegionData::createTime),
        field("dayCount", &GetCourseWithRegionData::dayCount),
        field("tagRed", &GetCourseWithRegionData::tagRed),
        field("courseRegion", &GetCourseWithRegionData::courseRegion),
        field("courseTeacher", &GetCourseWithRegionData::courseTeacher),
        field("localCourseIcon", &GetCourseWithRegionData::localCourseIcon),
        field("entranceBg", &GetCourseWithRegionData::entranceBg),
        field("entryType", &GetCourseWithRegionData::entryType),
        field("title", &GetCourseWithRegionData::title),
        field("courseType", &GetCourseWithRegionData::courseType),
        field("tips2", &GetCourseWithRegionData::tips2),
        field("showType", &GetCourseWithRegionData::showType),
        field("subTitle", &GetCourseWithRegionData::subTitle),
        field("tips1", &GetCourseWithRegionData::tips1),
        field("courseNum", &GetCourseWithRegionData::courseNum),
        field("detailUrl", &GetCourseWithRegionData::detailUrl),
        field("pptType", &GetCourseWithRegionData::pptType),
        field("helpUrl", &GetCourseWithRegionData::helpUrl),
        field("shareDes", &GetCourseWithRegionData::shareDes),
        field("totalProcess", &GetCourseWithRegionData::totalProcess),
        field("courseChapterList", &GetCourseWithRegionData::courseChapterList),
        field("courseIcon", &GetCourseWithRegionData::courseIcon),
        field("courseIconV2", &GetCourseWithRegionData::courseIconV2),
        field("courseIconV3", &GetCourseWithRegionData::courseIconV3),
    };
};

template <>
struct records::RecordFields<GetCourseWithRegionModel> {
    // data comes second here and last in the GetCourseModel table. A lookup by key is unaffected,
    // but std::get<1> yields data here and code there.
    static constexpr auto fields = std::tuple{
        field("success", &GetCourseWithRegionModel::success),
        field("data", &GetCourseWithRegionModel::data),
        field("code", &GetCourseWithRegionModel::code),
        field("msg", &GetCourseWithRegionModel::msg),
    };
};

// Every record with a table above has its line here. A line moved above its table could use
// RecordFields before the specialization is declared, which C++ does not allow.
RECORD_JSON_IO(GetCourseWithRegionDataCourseChapterListCourseContents)
RECORD_JSON_IO(GetCourseWithRegionDataCourseChapterList)
RECORD_JSON_IO(GetCourseWithRegionDataCourseRegion)
RECORD_JSON_IO(GetCourseWithRegionDataCourseTeacher)
RECORD_JSON_IO(GetCourseWithRegionData)
RECORD_JSON_IO(GetCourseWithRegionModel)
