/*
 * Maps the course answer to four nested records. GetCourseModel is the envelope, GetCourseData the
 * course, and below it come the chapter list and the contents of a chapter. The tables are written
 * from the inside out and the RECORD_JSON_IO lines stand together at the end, so a table is
 * already declared when a line for an enclosing record needs it.
 */
#include "new/model/get_course_model.h"

#include "generated/json/base/record_io.h"

template <>
struct records::RecordFields<GetCourseDataCourseChapterListCourseContents> {
    // These 14 keys appear again in the contents table of the course with region, which adds four
    // keys that begin with duxue. Each entry is a key and a pointer to member, both fixed at
    // compile time.
    static constexpr auto fields = std::tuple{
        field("courseId", &GetCourseDataCourseChapterListCourseContents::courseId),
        field("contentId", &GetCourseDataCourseChapterListCourseContents::contentId),
        field("chapterId", &GetCourseDataCourseChapterListCourseContents::chapterId),
        field("progressRate", &GetCourseDataCourseChapterListCourseContents::progressRate),
        field("txtUrl", &GetCourseDataCourseChapterListCourseContents::txtUrl),
        field("contentName", &GetCourseDataCourseChapterListCourseContents::contentName),
        field("mp4Url", &GetCourseDataCourseChapterListCourseContents::mp4Url),
        field("mp4FileSize", &GetCourseDataCourseChapterListCourseContents::mp4FileSize),
        field("mp4Duration", &GetCourseDataCourseChapterListCourseContents::mp4Duration),
        field("pptFileUrl", &GetCourseDataCourseChapterListCourseContents::pptFileUrl),
        field("defaultContent", &GetCourseDataCourseChapterListCourseContents::defaultContent),
        field("coverUrl", &GetCourseDataCourseChapterListCourseContents::coverUrl),
        field("videoCoverUrl", &GetCourseDataCourseChapterListCourseContents::videoCoverUrl),
        field("videoFirstTimestamp",
              &GetCourseDataCourseChapterListCourseContents::videoFirstTimestamp),
    };
};

// courseId and chapterId occur here and again in the contents table, so a content record carries
// its own copy of the ids and can be matched to its chapter without the enclosing record.
template <>
struct records::RecordFields<GetCourseDataCourseChapterList> {
    // The nested key is courseContents here, whereas the chapters of the course list use contents;
    // the two tables are not interchangeable.
    static constexpr auto fields = std::tuple{
        field("courseId", &GetCourseDataCourseChapterList::courseId),
        field("chapterId", &GetCourseDataCourseChapterList::chapterId),
        field("chapterName", &GetCourseDataCourseChapterList::chapterName),
        field("courseContents", &GetCourseDataCourseChapterList::courseContents),
    };
};

template <>
struct records::RecordFields<GetCourseData> {
    // courseIcon, courseIconV2, courseIconV3 and localCourseIcon are four separate entries, as are
    // detailUrl and detailUrl2 or tips1 and tips2. The table states no preference among them, so
    // choosing one is left to the code that uses the record.
    static constexpr auto fields = std::tuple{
        field("createTime", &GetCourseData::createTime),
        field("showType", &GetCourseData::showType),
        field("courseId", &GetCourseData::courseId),
        field("courseType", &GetCourseData::courseType),
        field("dayCount", &GetCourseData::dayCount),
        field("title", &GetCourseData::title),
        field("subTitle", &GetCourseData::subTitle),
        field("tips1", &GetCourseData::tips1),
        field("courseNum", &GetCourseData::courseNum),
        field("teacherName", &GetCourseData::teacherName),
        field("teacherIcon", &GetCourseData::teacherIcon),
        field("teacherDescription", &GetCourseData::teacherDescription),
        field("localCourseIcon", &GetCourseData::localCourseIcon),
        field("courseIcon", &GetCourseData::courseIcon),
        field("tips2", &GetCourseData::tips2),
        field("courseIconV2", &GetCourseData::courseIconV2),
        field("courseIconV3", &GetCourseData::courseIconV3),
        field("detailUrl", &GetCourseData::detailUrl),
        field("pptType", &GetCourseData::pptType),
        field("helpUrl", &GetCourseData::helpUrl),
        field("shareDes", &GetCourseData::shareDes),
        field("totalProcess", &GetCourseData::totalProcess),
        field("courseChapterList", &GetCourseData::courseChapterList),
        field("tagRed", &GetCourseData::tagRed),
        field("courseRegion", &GetCourseData::courseRegion),
        field("detailUrl2", &GetCourseData::detailUrl2),
        field("entranceBg", &GetCourseData::entranceBg),
        field("entryType", &GetCourseData::entryType),
        field("courseTeacher", &GetCourseData::courseTeacher),
        field("sort", &GetCourseData::sort),
    };
};

template <>
struct records::RecordFields<GetCourseModel> {
    // code is at index 1 here, while index 1 is data in the GetCourseWithRegionModel table, so
    // code shared between envelopes must not rely on positions.
    static constexpr auto fields = std::tuple{
        field("success", &GetCourseModel::success),
        field("code", &GetCourseModel::code),
        field("msg", &GetCourseModel::msg),
        field("data", &GetCourseModel::data),
    };
};

// A new nested record needs its table above this group as well as a line in it.
RECORD_JSON_IO(GetCourseDataCourseChapterListCourseContents)
RECORD_JSON_IO(GetCourseDataCourseChapterList)
RECORD_JSON_IO(GetCourseData)
RECORD_JSON_IO(GetCourseModel)
