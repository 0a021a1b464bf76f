/*
 * Checks the course records that carry a region, a teacher, task lessons or video data.
 * courseWithLesson wraps one lesson in a full answer, which lets a test vary the lesson and watch
 * how far a failure travels. Task integers are strict and throw on other kinds, while the
 * remaining integers convert leniently. A thrown error drops the course from a single-course
 * answer but fails an answer that holds a list of courses. The video records differ again, since
 * their absent fields are written as null.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "entity/course_region_model.h"
#include "entity/video_course/video_course_chapter_list_entity.h"
#include "entity/video_course/video_course_detail_entity.h"
#include "entity/video_course/video_course_entity.h"
#include "entity/video_course/video_course_teacher_entity.h"
#include "foundation/json_convert_debug_capture.h"
#include "generated/json/base/json_convert.h"
#include "new/model/get_course_model.h"
#include "new/model/get_course_with_region_model.h"
#include "new/model/get_course_with_teachers_model.h"

using Json = nlohmann::ordered_json;

namespace {

// A task course answer: one teacher entry with a region, one chapter and one task lesson.
Json courseWithLesson(const Json& lesson) {
    // chapterId and sort are sent as text on purpose, so that reading them as 12 and 3 exercises
    // the lenient conversion. The teacher is a single object here, not a list.
    return {{"code", 200},
            {"msg", "ok"},
            {"data",
             {{"courseId", "QYKC1122"},
              {"title", "区域课"},
              {"courseRegion", {{"province", "江苏"}, {"coverList", "https://img.example/c.png"}}},
              {"courseTeacher", {{"teacherName", "王老师"}, {"sort", "3"}}},
              {"tips2", {{"any", true}}},
              {"courseChapterList", {{{"chapterId", "12"}, {"courseContents", {lesson}}}}}}}};
}

// The lesson mixes three treatments: mp4Duration "125" is converted to 125, the task counters
// arrive as JSON integers, and the untyped duxueTaskStatus keeps its text "0" through reading and
// writing.
TEST(CourseWithRegionRecords, ReadsTaskLessonsAndTypedNestedRecords) {
    const auto model =
        GetCourseWithRegionModel::fromJson(courseWithLesson({{"contentId", 5},
                                                             {"mp4Duration", "125"},
                                                             {"duxueTaskCount", 2},
                                                             {"duxueStudentTaskDetailId", 9001},
                                                             {"duxueTaskStatus", "0"}}));
    ASSERT_TRUE(model.data);
    EXPECT_EQ(model.data->courseRegion->coverList, QStringLiteral("https://img.example/c.png"));
    EXPECT_EQ(model.data->courseTeacher->sort, 3);
    EXPECT_EQ(model.data->tips2.json(), (Json{{"any", true}}));
    const auto& chapter = model.data->courseChapterList.at(0);
    EXPECT_EQ(chapter.chapterId, 12);
    const auto& lesson = chapter.courseContents.at(0);
    EXPECT_EQ(lesson.mp4Duration, 125);
    EXPECT_EQ(lesson.duxueTaskCount, 2);
    EXPECT_EQ(lesson.duxueStudentTaskDetailId, 9001);
    // The lesson does not send this rate, so 100 is its default, where other numbers start at 0.
    EXPECT_EQ(lesson.duxueTargetProgressRate, 100);
    EXPECT_EQ(lesson.duxueTaskStatus.json(), "0");
    const Json written = model.toJson();
    EXPECT_EQ(written["data"]["tips2"], (Json{{"any", true}}));
    EXPECT_EQ(written["data"]["courseChapterList"][0]["courseContents"][0]["duxueTaskStatus"], "0");
}

// The task fields take only JSON integers; the other integers go through the converter.
TEST(CourseWithRegionRecords, StrictTaskFieldsRejectOtherKinds) {
    // Kind decides, not value: 2.0 is refused although it is whole, because JSON parsing holds it
    // as a float. The text "2" is refused too, though chapterId accepts such text.
    for (const Json& bad : {Json("2"), Json(2.5), Json(2.0), Json(true), Json::array()}) {
        for (const char* key :
             {"duxueTaskCount", "duxueStudentTaskDetailId", "duxueTargetProgressRate"}) {
            const Json answer = courseWithLesson({{key, bad}});
            // Called directly, the lesson reader throws. The same lesson is then read through the
            // whole answer to see who catches the error.
            EXPECT_THROW(GetCourseWithRegionDataCourseChapterListCourseContents::fromJson(
                             answer["data"]["courseChapterList"][0]["courseContents"][0]),
                         JsonConvertError)
                << key << " " << bad.dump();
            // The failed lesson fails its course, which the model then does not keep; the
            // converter reports the field that failed.
            JsonConvertDebugCapture capture;
            const auto model = GetCourseWithRegionModel::fromJson(answer);
            EXPECT_FALSE(model.data) << key << " " << bad.dump();
            // A new capture is made on each pass, so its first line belongs to this key and this
            // bad value and not to an earlier one. The assert keeps front() away from an empty
            // list.
            ASSERT_FALSE(capture.lines().isEmpty());
            EXPECT_TRUE(capture.lines().front().contains(QString::fromLatin1(key)))
                << capture.lines().front().toStdString();
            EXPECT_EQ(model.code, 200);
            // The teachers answer holds a list of courses, so the course is wrapped in an array.
            // One bad lesson then costs the entire answer, code and message included, instead of
            // just the course.
            Json teachers = {{"data", {answer["data"]}}};
            EXPECT_FALSE(jsonConvert.fromJsonAsT<GetCourseWithTeachersModel>(teachers))
                << key << " " << bad.dump();
        }
    }
    // Null is treated as absent and gives the default of 100, so the strict check applies to
    // values that are present and not null.
    const auto nullRate = GetCourseWithRegionDataCourseChapterListCourseContents::fromJson(
        {{"duxueTargetProgressRate", nullptr}});
    EXPECT_EQ(nullRate.duxueTargetProgressRate, 100);
}

// A region of the wrong kind is dropped and the title survives, but a null among the chapters
// throws. The single-course answer writes a missing course as null, the teachers answer writes an
// empty array.
TEST(CourseWithRegionRecords, EmptyAnswersAndBadNestedValues) {
    EXPECT_EQ(GetCourseWithRegionModel::fromJson(Json::object()).toJson(),
              Json::parse(R"({"success":true,"data":null,"code":0,"msg":""})"));
    EXPECT_EQ(GetCourseWithTeachersModel::fromJson(Json::object()).toJson()["data"], Json::array());

    const auto course =
        GetCourseWithRegionData::fromJson({{"courseRegion", "江苏"}, {"title", "t"}});
    EXPECT_FALSE(course.courseRegion);
    EXPECT_EQ(course.title, QStringLiteral("t"));
    EXPECT_TRUE(course.toJson()["courseRegion"].is_null());
    EXPECT_TRUE(course.toJson()["courseTeacher"].is_null());
    EXPECT_THROW(GetCourseWithRegionData::fromJson({{"courseChapterList", {nullptr}}}),
                 JsonConvertError);

    const Json region = CourseRegionModel::fromJson({{"province", "江苏"}}).toJson();
    std::vector<std::string> keys;
    for (const auto& [key, value] : region.items()) {
        keys.push_back(key);
    }
    // The vector fixes the order of the region's ten keys as well as their names.
    // ListCourseJoinData uses a different region layout with twelve keys, so the two cannot stand
    // in for each other.
    EXPECT_EQ(keys, (std::vector<std::string>{"id", "region", "province", "subTitle", "courseNum",
                                              "title", "coverList", "coverMain", "coverMy",
                                              "detailImg"}));
}

// This lesson record is lenient where the task lesson is strict: chapterId "12" becomes 12 and
// contentId "x" becomes 0. An absent txtUrl is written as empty text, an absent progressRate as
// null.
TEST(CourseRecords, LenientCourseAnswerKeepsItsHeaderWhenAChapterFails) {
    const Json lesson = GetCourseDataCourseChapterListCourseContents::fromJson(
                            {{"contentName", "第一课"}, {"chapterId", "12"}, {"contentId", "x"}})
                            .toJson();
    EXPECT_EQ(lesson.size(), 14u);
    EXPECT_EQ(lesson["chapterId"], 12);
    EXPECT_EQ(lesson["contentId"], 0);
    EXPECT_EQ(lesson["txtUrl"], "");
    EXPECT_TRUE(lesson["progressRate"].is_null());

    const Json answer = {
        {"success", false},
        {"code", 200},
        {"data",
         {{"courseRegion", {{"a", 1}}}, {"courseChapterList", {{{"courseContents", {3}}}}}}}};
    // The 3 among the lessons fails its chapter and then the course, so data is absent. The outer
    // success and code are read on their own and keep their values.
    const auto model = GetCourseModel::fromJson(answer);
    EXPECT_FALSE(model.data);
    EXPECT_FALSE(model.success);
    EXPECT_EQ(model.code, 200);
    Json good = answer;
    // A null chapter list reads as empty, so the same course is now kept. Its region is untyped in
    // this record, which is why the unknown key "a" comes back unchanged.
    good["data"]["courseChapterList"] = nullptr;
    const auto kept = GetCourseModel::fromJson(good);
    ASSERT_TRUE(kept.data);
    EXPECT_TRUE(kept.data->courseChapterList.empty());
    EXPECT_EQ(kept.toJson()["data"]["courseRegion"], (Json{{"a", 1}}));
}

}  // namespace

namespace {

TEST(VideoCourseRecords, AbsentFieldsTextChapterListAndRegion) {
    const Json empty = VideoCourseEntity::fromJson(Json::object()).toJson();
    EXPECT_EQ(empty.size(), 29u);
    // Twenty-nine nulls mean that no field has a default, so absent and zero stay distinguishable
    // in the video course.
    EXPECT_TRUE(std::all_of(empty.begin(), empty.end(), [](const Json& v) { return v.is_null(); }));

    const auto course = VideoCourseEntity::fromJson({{"courseChapterList", {{{"chapterId", 1}}}},
                                                     {"courseNum", "12.9"},
                                                     {"courseRegion", {{"coverList", "c.png"}}}});
    // The field is text, so a received list is stored as its compact JSON form, without spaces.
    // Whoever needs the chapters has to parse that text again.
    EXPECT_EQ(course.courseChapterList, QStringLiteral(R"([{"chapterId":1}])"));
    // The text "12.9" is cut to 12, while SchoolTrainingItem turns fractional text into 0.
    EXPECT_EQ(course.courseNum, 12);
    EXPECT_EQ(course.toJson()["courseRegion"]["coverList"], "c.png");
    EXPECT_EQ(course.toJson()["courseRegion"].size(), 10u);

    // As in the normal-exam detail, an absent list is written as null and an empty one as an empty
    // array, while a null element throws.
    EXPECT_TRUE(
        VideoCourseChapterEntity::fromJson(Json::object()).toJson()["courseContents"].is_null());
    EXPECT_EQ(VideoCourseChapterEntity::fromJson({{"courseContents", Json::array()}})
                  .toJson()["courseContents"],
              Json::array());
    EXPECT_THROW(VideoCourseChapterEntity::fromJson({{"courseContents", {nullptr}}}),
                 JsonConvertError);
    EXPECT_EQ(VideoCourseDetailEntity::fromJson({{"courseNum", "12"}}).courseNum, 12);
    EXPECT_EQ(VideoCourseTeacherEntity::fromJson({{"sort", "3"}}).toJson().size(), 9u);
}

}  // namespace
