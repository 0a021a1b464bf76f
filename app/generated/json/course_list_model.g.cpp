/*
 * Maps the course list answer to C++ records through one key table per record. The type names
 * follow the nesting of the keys: CourseListModel has data, CourseListData has chapters,
 * CourseListDataChapters has contents and CourseListDataChaptersContents has essays. The tables
 * run from the innermost record to the outermost, and the RECORD_JSON_IO lines follow all of them,
 * so each RecordFields specialization is declared before those lines can use it. The tables are
 * compile-time constants and hold no state that changes at run time.
 */
#include "new/model/course_list_model.h"

#include "generated/json/base/record_io.h"

// An explicit specialization must be declared before the first use that would instantiate
// RecordFields for this type. Declaring it later makes the program ill-formed, and the compiler
// need not report it.
template <>
struct records::RecordFields<CourseListDataChaptersContentsEssays> {
    // Each entry pairs a JSON key with a pointer to member, so the table needs no object to exist.
    // The compiler checks the member but not the string: a misspelt member fails to build, while a
    // misspelt key builds and no longer matches the JSON.
    static constexpr auto fields = std::tuple{
        field("uploadTime", &CourseListDataChaptersContentsEssays::uploadTime),
        field("courseId", &CourseListDataChaptersContentsEssays::courseId),
        field("contentId", &CourseListDataChaptersContentsEssays::contentId),
        field("chapterId", &CourseListDataChaptersContentsEssays::chapterId),
        field("title", &CourseListDataChaptersContentsEssays::title),
        field("essayId", &CourseListDataChaptersContentsEssays::essayId),
        field("evaluationLevel", &CourseListDataChaptersContentsEssays::evaluationLevel),
        field("audioUrl", &CourseListDataChaptersContentsEssays::audioUrl),
        field("showApp", &CourseListDataChaptersContentsEssays::showApp),
        field("textUrl", &CourseListDataChaptersContentsEssays::textUrl),
        field("tag", &CourseListDataChaptersContentsEssays::tag),
        field("version", &CourseListDataChaptersContentsEssays::version),
        field("sort", &CourseListDataChaptersContentsEssays::sort),
        field("id", &CourseListDataChaptersContentsEssays::id),
        field("type", &CourseListDataChaptersContentsEssays::type),
        field("texts", &CourseListDataChaptersContentsEssays::texts),
    };
};

// id, contentId, chapterId and courseId are separate keys with separate members; the table derives
// none of them from another.
template <>
struct records::RecordFields<CourseListDataChaptersContents> {
    // Take care with near-identical keys such as contentVersion and contentVersion2, or
    // practiceUrl and practiceUrlFemale: exchanging two members of the same type still compiles
    // and silently swaps their values.
    static constexpr auto fields = std::tuple{
        field("courseId", &CourseListDataChaptersContents::courseId),
        field("contentId", &CourseListDataChaptersContents::contentId),
        field("chapterId", &CourseListDataChaptersContents::chapterId),
        field("contentIndex", &CourseListDataChaptersContents::contentIndex),
        field("videoUrl", &CourseListDataChaptersContents::videoUrl),
        field("word400Timestamp", &CourseListDataChaptersContents::word400Timestamp),
        field("contentName", &CourseListDataChaptersContents::contentName),
        field("mp3Url", &CourseListDataChaptersContents::mp3Url),
        field("contentVersion", &CourseListDataChaptersContents::contentVersion),
        field("mp4Url", &CourseListDataChaptersContents::mp4Url),
        field("dailyContentName", &CourseListDataChaptersContents::dailyContentName),
        field("secretBookUrl", &CourseListDataChaptersContents::secretBookUrl),
        field("essays", &CourseListDataChaptersContents::essays),
        field("teachers", &CourseListDataChaptersContents::teachers),
        field("practiceUrlFemale", &CourseListDataChaptersContents::practiceUrlFemale),
        field("wordsNumber", &CourseListDataChaptersContents::wordsNumber),
        field("practiceUrl", &CourseListDataChaptersContents::practiceUrl),
        field("modelEssayNum", &CourseListDataChaptersContents::modelEssayNum),
        field("contentVersion2", &CourseListDataChaptersContents::contentVersion2),
        field("audioTeachers", &CourseListDataChaptersContents::audioTeachers),
        field("tag", &CourseListDataChaptersContents::tag),
        field("contentType", &CourseListDataChaptersContents::contentType),
        field("duration", &CourseListDataChaptersContents::duration),
        field("id", &CourseListDataChaptersContents::id),
        field("size", &CourseListDataChaptersContents::size),
        field("averageScore", &CourseListDataChaptersContents::averageScore),
        field("lastTimeWeLearnedTheTopicSpeech",
              &CourseListDataChaptersContents::lastTimeWeLearnedTheTopicSpeech),
    };
};

// chapterName and dailyChapterName are mapped side by side, and the table gives no fallback from
// one to the other.
template <>
struct records::RecordFields<CourseListDataChapters> {
    // The tuple type is deduced from the entries, since the members need not share a type. Adding
    // an entry therefore changes the type of fields, and code that walks it has to be generic over
    // the tuple's size.
    static constexpr auto fields = std::tuple{
        field("courseId", &CourseListDataChapters::courseId),
        field("chapterId", &CourseListDataChapters::chapterId),
        field("chapterName", &CourseListDataChapters::chapterName),
        field("dailyChapterName", &CourseListDataChapters::dailyChapterName),
        field("rklCategories", &CourseListDataChapters::rklCategories),
        field("contents", &CourseListDataChapters::contents),
        field("id", &CourseListDataChapters::id),
    };
};

// courseId, contentVersion, tag and id are keys in the contents table too. Each table points at
// members of its own record, so a change to one of these keys at this level does not carry over to
// the other.
template <>
struct records::RecordFields<CourseListData> {
    // The numbered and daily variants are independent entries, for example fileUrlPath and
    // fileUrlPath2, version23 and version24, or title and dailyTitle. Setting one member leaves
    // its counterpart untouched.
    static constexpr auto fields = std::tuple{
        field("fileUrlPath2", &CourseListData::fileUrlPath2),
        field("tagJson", &CourseListData::tagJson),
        field("teacherVideoIcon", &CourseListData::teacherVideoIcon),
        field("teacherAudio", &CourseListData::teacherAudio),
        field("ycCourseId", &CourseListData::ycCourseId),
        field("category", &CourseListData::category),
        field("showType", &CourseListData::showType),
        field("courseId", &CourseListData::courseId),
        field("title", &CourseListData::title),
        field("subTitle", &CourseListData::subTitle),
        field("teacherName", &CourseListData::teacherName),
        field("teacherIcon", &CourseListData::teacherIcon),
        field("showYCCourse", &CourseListData::showYCCourse),
        field("ycCourseBg", &CourseListData::ycCourseBg),
        field("recommendedCourses", &CourseListData::recommendedCourses),
        field("localCourseIcon", &CourseListData::localCourseIcon),
        field("baseNum", &CourseListData::baseNum),
        field("testType", &CourseListData::testType),
        field("courseIcon", &CourseListData::courseIcon),
        field("isRecommended", &CourseListData::isRecommended),
        field("contentFile", &CourseListData::contentFile),
        field("contentVersion", &CourseListData::contentVersion),
        field("testFile", &CourseListData::testFile),
        field("testVersion", &CourseListData::testVersion),
        field("teacherDescription", &CourseListData::teacherDescription),
        field("dailyTitle", &CourseListData::dailyTitle),
        field("dailySubTitle", &CourseListData::dailySubTitle),
        field("dailyTag", &CourseListData::dailyTag),
        field("difficulty", &CourseListData::difficulty),
        field("question", &CourseListData::question),
        field("crowd", &CourseListData::crowd),
        field("dailyMode", &CourseListData::dailyMode),
        field("forbidTest", &CourseListData::forbidTest),
        field("userType", &CourseListData::userType),
        field("fileUrlPath", &CourseListData::fileUrlPath),
        field("contentNum", &CourseListData::contentNum),
        field("containSecretBook", &CourseListData::containSecretBook),
        field("txtType", &CourseListData::txtType),
        field("chapters", &CourseListData::chapters),
        field("version24", &CourseListData::version24),
        field("version23", &CourseListData::version23),
        field("tag", &CourseListData::tag),
        field("mode", &CourseListData::mode),
        field("sort", &CourseListData::sort),
        field("description", &CourseListData::description),
        field("id", &CourseListData::id),
        field("type", &CourseListData::type),
        field("target", &CourseListData::target),
    };
};

template <>
struct records::RecordFields<CourseListModel> {
    // A position has no fixed meaning across the envelopes: index 0 is msg here but success in the
    // GetCourseModel table. Find an entry by its key, not by std::get with a number.
    static constexpr auto fields = std::tuple{
        field("msg", &CourseListModel::msg),
        field("code", &CourseListModel::code),
        field("success", &CourseListModel::success),
        field("data", &CourseListModel::data),
    };
};

// Keep these lines below the tables, and add a line for a new record only after that record's
// table.
RECORD_JSON_IO(CourseListDataChaptersContentsEssays)
RECORD_JSON_IO(CourseListDataChaptersContents)
RECORD_JSON_IO(CourseListDataChapters)
RECORD_JSON_IO(CourseListData)
RECORD_JSON_IO(CourseListModel)
