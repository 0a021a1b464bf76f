/*
 * Checks how two course-join answers, one holding a single course and one holding a list, are read
 * from JSON and written back. The tests feed fromJson, directly or by type name through
 * jsonConvert, or fill a record by hand, then look at its fields and at toJson. Untyped fields
 * keep the received value, while typed ones are converted or fall back to a default. The answers
 * differ on bad data: the single one drops its course and keeps the rest, the list one fails as a
 * whole. ordered_json keeps insertion order, so key order is checked too.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/json_convert_debug_capture.h"
#include "generated/json/base/json_convert.h"
#include "new/model/get_course_join_model.h"
#include "new/model/list_course_join_model.h"
#include "support/record_fields.h"

using Json = nlohmann::ordered_json;

namespace {

// The order matters as much as the names: jsonKeys(written) is compared with this vector element
// by element, so moving a key in toJson fails the test even when its value is right.
const std::vector<std::string> kCourseJoinDataKeys = {"tips2",           "detailUrl2",
                                                      "createTime",      "tagRed",
                                                      "courseRegion",    "entranceBg",
                                                      "entryType",       "courseTeacher",
                                                      "showType",        "dayCount",
                                                      "courseId",        "courseType",
                                                      "title",           "subTitle",
                                                      "tips1",           "courseNum",
                                                      "teacherName",     "teacherIcon",
                                                      "courseIconV2",    "courseIconV3",
                                                      "detailUrl",       "pptType",
                                                      "helpUrl",         "shareDes",
                                                      "totalProcess",    "courseChapterList",
                                                      "courseIcon",      "teacherDescription",
                                                      "localCourseIcon", "sort"};

// An absent success reads as true, not false, and an absent course is written as null instead of
// being left out. Comparing two ordered_json objects also compares the order of their keys.
TEST(CourseJoinRecords, AnEmptyAnswerWritesItsFourKeys) {
    const auto model = GetCourseJoinModel::fromJson(Json::object());
    EXPECT_EQ(model.toJson(),
              (Json{{"code", 0}, {"msg", ""}, {"success", true}, {"data", nullptr}}));
}

// The chapter list is untyped in this record, so even a plain string passes through unchanged.
// ListCourseJoinModel and GetCourseJoinModel share this, whereas the region records parse their
// chapters and can fail on them.
TEST(CourseJoinRecords, ChaptersAreCarriedAsReceived) {
    const std::vector<Json> chapterLists = {
        Json::array({{{"chapterId", 1}, {"courseContents", {{{"contentId", 9}}}}}}),
        Json::array({1, 2, 3}),
        "not a list",
    };
    for (const Json& chapters : chapterLists) {
        const auto model = GetCourseJoinModel::fromJson(
            {{"code", 200}, {"data", {{"courseId", "QYKC1122"}, {"courseChapterList", chapters}}}});
        ASSERT_TRUE(model.data) << chapters.dump();
        EXPECT_EQ(model.toJson()["data"]["courseChapterList"], chapters);
    }
}

// Typed fields convert leniently: text "7" becomes 7, the number 5 becomes "5", and "x" becomes 0
// in courseNum without an error. entryType and helpUrl are untyped, so "2" stays text.
TEST(CourseJoinRecords, KindsDifferFromTheCourseRecord) {
    JsonConvertDebugCapture capture;
    const auto data = GetCourseJoinData::fromJson({{"totalProcess", "7"},
                                                   {"entryType", "2"},
                                                   {"courseNum", "x"},
                                                   {"courseIcon", 5},
                                                   {"helpUrl", {{"h", 1}}}});
    EXPECT_EQ(data.totalProcess, 7);
    EXPECT_EQ(data.entryType.json(), "2");
    EXPECT_EQ(data.courseNum, 0);
    EXPECT_EQ(data.courseIcon, "5");
    EXPECT_EQ(data.helpUrl.json(), (Json{{"h", 1}}));
}

// Fields left unset show three different defaults: tips2 is written as empty text, pptType as 0
// and teacherName as null. Reading the written map again must give the same map, so none of these
// defaults may change on the way back.
TEST(CourseJoinRecords, ASchoolCourseHeaderWritesAllThirtyKeys) {
    GetCourseJoinData data;
    data.courseId = "S1";
    data.title = "校本课";
    data.subTitle = "sub";
    data.courseIcon = "https://img/c.png";
    data.courseNum = 6;
    const Json written = data.toJson();
    EXPECT_EQ(jsonKeys(written), kCourseJoinDataKeys);
    EXPECT_EQ(written["title"], "校本课");
    EXPECT_EQ(written["courseNum"], 6);
    EXPECT_EQ(written["tips2"], "");
    EXPECT_EQ(written["pptType"], 0);
    EXPECT_TRUE(written["teacherName"].is_null());
    EXPECT_EQ(GetCourseJoinData::fromJson(written).toJson(), written);
}

// An array in place of the course costs only the course. The false in success must also win over
// its default of true.
TEST(CourseJoinRecords, DataThatIsNoObjectStaysAbsent) {
    JsonConvertDebugCapture capture;
    const auto model = GetCourseJoinModel::fromJson(
        {{"code", 200}, {"msg", "ok"}, {"success", false}, {"data", Json::array({1})}});
    EXPECT_FALSE(model.data);
    EXPECT_EQ(model.code, 200);
    EXPECT_EQ(model.msg, "ok");
    EXPECT_FALSE(model.success);
}

TEST(ListCourseJoinRecords, AnEmptyCourseWritesEveryKey) {
    const Json written = ListCourseJoinData::fromJson(Json::object()).toJson();
    // The size together with the first and last key guards the layout without listing all 33
    // names.
    EXPECT_EQ(written.size(), 33);
    EXPECT_EQ(written["joinType"], false);
    EXPECT_EQ(written["entryType"], 0);
    EXPECT_TRUE(written["courseRegion"].is_null());
    EXPECT_TRUE(written["courseTeacher"].is_null());
    EXPECT_EQ(jsonKeys(written).front(), "sort");
    EXPECT_EQ(jsonKeys(written).back(), "courseTeacher");
}

TEST(ListCourseJoinRecords, RegionAndUntypedFieldsSurviveARoundTrip) {
    const Json chapters = Json::array({{{"chapterId", 3}}});
    const Json answer = {{"success", true},
                         {"data",
                          {{{"courseId", "QYKC1122"},
                            {"courseRegion", {{"province", "江苏"}}},
                            {"courseChapterList", chapters}},
                           {{"courseId", "B"}, {"courseRegion", "none"}}}},
                         {"code", 200}};
    JsonConvertDebugCapture capture;
    const std::any converted = jsonConvert.fromJsonAsT("ListCourseJoinModel", answer);
    ASSERT_TRUE(converted.has_value());
    // The model is a reference into converted, so converted must stay alive while it is used.
    // any_cast throws if the name was registered with another type.
    const auto& model = std::any_cast<const ListCourseJoinModel&>(converted);
    ASSERT_EQ(model.data.size(), 2);
    ASSERT_TRUE(model.data[0].courseRegion);
    const Json region = model.data[0].courseRegion->toJson();
    // One received province grows to twelve keys, because the typed region writes its defaults as
    // well. The text "none" in the second course is no object and leaves that region absent.
    EXPECT_EQ(region.size(), 12);
    EXPECT_EQ(region["province"], "江苏");
    EXPECT_EQ(region["courseNum"], 0);
    EXPECT_EQ(model.data[0].toJson()["courseChapterList"], chapters);
    EXPECT_FALSE(model.data[1].courseRegion);
    EXPECT_EQ(Json::parse(model.toString().toStdString()), model.toJson());
    EXPECT_EQ(jsonKeys(model.toJson()),
              (std::vector<std::string>{"success", "data", "code", "msg"}));
}

// A single 2 after a good course is enough to lose the good course too. fromJson reports this by
// throwing, while the lookup by name returns an empty std::any, so callers of the latter must test
// has_value.
TEST(ListCourseJoinRecords, ABadCourseListFailsTheWholeAnswer) {
    JsonConvertDebugCapture capture;
    for (const Json& data : {Json("x"), Json::array({{{"courseId", "A"}}, 2})}) {
        EXPECT_THROW(ListCourseJoinModel::fromJson({{"data", data}}), JsonConvertError);
        EXPECT_FALSE(jsonConvert.fromJsonAsT("ListCourseJoinModel", {{"data", data}}).has_value());
    }
}

}  // namespace
