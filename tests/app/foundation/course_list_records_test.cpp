/*
 * Checks the course list, normal-exam, school course, advertising and teacher-offer records. One
 * shared answer, kCourseAnswer, is read as a CourseListModel, and its course is then written and
 * read again as a normal-exam detail, so the writer of the first has to suit the reader of the
 * second. Direct fromJson calls throw JsonConvertError on malformed lists, while the typed
 * jsonConvert.fromJsonAsT calls give an empty result. Scalar fields are lenient and fall back to
 * defaults. The last tests cover the links built from a teacher offer and the lookup of records by
 * class name.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>

#include "entity/ad_train_add_teacher_entity.h"
#include "entity/normal_exam/normal_exam_base_course_entity.h"
#include "entity/normal_exam/normal_exam_course_chapter_entity.h"
#include "entity/normal_exam/school_course_detail.h"
#include "generated/json/base/json_convert.h"
#include "new/model/course_list_model.h"
#include "new/model/home_advertising_space_model.h"
#include "new/model/school_training_model.h"

using Json = nlohmann::ordered_json;

namespace {

// A base-course answer as the course endpoint sends it, with keys the record does not keep.
const Json kCourseAnswer = Json::parse(R"({
  "msg": "ok", "code": 200, "success": true,
  "data": [{
    "title": "命题说话", "description": "三十个话题", "courseId": "MTSH230913",
    "showYCCourse": 1, "ycCourseBg": "https://img.example/yc.png", "txtType": 3,
    "fileUrlPath2": "https://content.example/mtsh/", "price": 99,
    "chapters": [{
      "chapterId": 4, "chapterName": "第一章", "rklCategories": ["a"],
      "contents": [{
        "contentId": 17, "contentName": "我的.朋友", "duration": 95, "contentIndex": "3",
        "teachers": [{"teacherId": "t1", "teacherName": "王老师", "sort": "2", "id": 7}],
        "audioTeachers": [{"teacherId": "t2", "teacherName": "李老师"}],
        "essays": [{"title": "范文一", "showApp": true, "texts": ["第一段", 2],
                    "audioUrl": "https://content.example/e1.mp3"}]
      }]
    }]
  }]
})");

// Text fields accept other kinds by their text form: contentId 17 becomes "17" and showApp true
// becomes "true". Numeric fields go the other way, so contentIndex "3" becomes 3. The sizes are
// asserted first because front() on an empty list is undefined.
TEST(CourseListRecords, ReadsTheCourseTreeWithTextConversions) {
    const auto model = CourseListModel::fromJson(kCourseAnswer);
    ASSERT_EQ(model.data.size(), 1u);
    const auto& course = model.data.front();
    EXPECT_EQ(course.showYCCourse, 1);
    ASSERT_EQ(course.chapters.size(), 1u);
    EXPECT_EQ(course.chapters[0].rklCategories.json(), Json::array({"a"}));
    const auto& lesson = course.chapters[0].contents.at(0);
    EXPECT_EQ(lesson.contentId, QStringLiteral("17"));
    EXPECT_EQ(lesson.duration, QStringLiteral("95"));
    EXPECT_EQ(lesson.contentIndex, 3);
    // Teachers are held here as raw JSON, so sort keeps its text "2" where a typed number field
    // would have made it 2.
    EXPECT_EQ(lesson.teachers.at(0).json()["sort"], "2");
    const auto& essay = lesson.essays.at(0);
    EXPECT_EQ(essay.showApp, QStringLiteral("true"));
    EXPECT_EQ(essay.texts, (std::vector<QString>{QStringLiteral("第一段"), QStringLiteral("2")}));
    EXPECT_FALSE(model.toJson()["data"][0].contains("price"));
}

// An absent chapter list is written as an empty array in this record, unlike the normal-exam
// detail below, which writes null. The untyped fields have no default of their own and are written
// as null.
TEST(CourseListRecords, EmptyCourseWritesEveryKeyWithItsDefault) {
    const Json written = CourseListData::fromJson(Json::object()).toJson();
    EXPECT_EQ(written.size(), 48u);
    EXPECT_EQ(written.begin().key(), "fileUrlPath2");
    EXPECT_EQ(written["title"], "");
    EXPECT_EQ(written["sort"], 0);
    EXPECT_EQ(written["chapters"], Json::array());
    for (const char* untyped : {"teacherVideoIcon", "ycCourseId", "fileUrlPath"}) {
        EXPECT_TRUE(written[untyped].is_null()) << untyped;
    }
    const Json lesson = CourseListDataChaptersContents::fromJson(Json::object()).toJson();
    // The kind is checked because a JSON 0 and 0.0 compare equal; a comparison with 0.0 alone
    // would not notice an integer.
    EXPECT_TRUE(lesson["averageScore"].is_number_float());
    EXPECT_EQ(lesson["lastTimeWeLearnedTheTopicSpeech"], false);
}

// Lists are strict where scalars are lenient. A wrong container, a null text or a number among the
// essays throws from deep inside the tree and takes the whole answer with it.
TEST(CourseListRecords, BadListsFailTheWholeAnswer) {
    const struct {
        const char* name;
        Json lesson;
    } cases[] = {
        {"essays as an object", {{"essays", Json::object()}}},
        {"a null essay text", {{"essays", {{{"texts", {nullptr}}}}}}},
        {"an essay that is no object", {{"essays", {1}}}},
    };
    for (const auto& c : cases) {
        Json answer = kCourseAnswer;
        // The whole lesson is replaced, so the bad list is the only content left at that depth:
        // answer, course, chapter, lesson.
        answer["data"][0]["chapters"][0]["contents"][0] = c.lesson;
        EXPECT_THROW(CourseListModel::fromJson(answer), JsonConvertError) << c.name;
        EXPECT_FALSE(jsonConvert.fromJsonAsT<CourseListModel>(answer)) << c.name;
    }
    Json nullEssays = kCourseAnswer;
    // Null in place of the list is not an error and reads as an empty list, in contrast to a null
    // element inside a list.
    nullEssays["data"][0]["chapters"][0]["contents"][0]["essays"] = nullptr;
    EXPECT_TRUE(
        CourseListModel::fromJson(nullEssays).data[0].chapters[0].contents[0].essays.empty());
}

// The task page reads the course writer's map as the normal-exam course detail.
TEST(CourseListRecords, CourseReadAgainAsNormalExamDetailKeepsItsTree) {
    auto course = CourseListModel::fromJson(kCourseAnswer).data.front();
    // The answer carries no averageScore, so it is set by hand to prove that a fractional score
    // survives the write and the second read.
    course.chapters[0].contents[0].averageScore = 88.5;
    const auto detail = NormalExamCourseDetailEntity::fromJson(course.toJson());

    EXPECT_EQ(detail.title, QStringLiteral("命题说话"));
    EXPECT_EQ(detail.description, QStringLiteral("三十个话题"));
    EXPECT_EQ(detail.fileUrlPath2, QStringLiteral("https://content.example/mtsh/"));
    EXPECT_EQ(detail.txtType, 3);
    // The kind changes between the two records: the course list holds the number 1, the detail
    // holds the text "1".
    EXPECT_EQ(detail.showYCCourse, QStringLiteral("1"));
    // Lists in the detail can be absent, so presence is tested before size(); the short circuit
    // keeps the dereference from running on an absent list. The same pattern guards contents,
    // teachers and essays further down.
    ASSERT_TRUE(detail.chapters && detail.chapters->size() == 1);
    const auto& chapter = detail.chapters->front();
    EXPECT_EQ(chapter.chapterName, QStringLiteral("第一章"));
    EXPECT_EQ(chapter.chapterId, 4);
    ASSERT_TRUE(chapter.contents && chapter.contents->size() == 1);
    const auto& content = chapter.contents->front();
    EXPECT_EQ(content.contentName, QStringLiteral("我的.朋友"));
    EXPECT_EQ(content.contentId, QStringLiteral("17"));
    EXPECT_EQ(content.contentIndex, 3);
    EXPECT_DOUBLE_EQ(content.averageScore, 88.5);
    ASSERT_TRUE(content.teachers && content.teachers->size() == 1);
    EXPECT_EQ(content.teachers->front().teacherName, QStringLiteral("王老师"));
    // These values passed through two records without conversion: sort is still text and id is
    // still a number.
    EXPECT_EQ(content.teachers->front().sort.json(), "2");
    EXPECT_EQ(content.teachers->front().id.json(), 7);
    ASSERT_TRUE(content.audioTeachers && content.audioTeachers->size() == 1);
    EXPECT_EQ(content.audioTeachers->front().teacherId, QStringLiteral("t2"));
    ASSERT_TRUE(content.essays && content.essays->size() == 1);
    EXPECT_EQ(content.essays->front().title, QStringLiteral("范文一"));
}

// An absent list and an empty list stay distinct here: without chapters null is written, with an
// empty array an empty array is written. Code that reads the map must expect both.
TEST(NormalExamCourseRecords, EmptyRecordsWriteTheirKeysAndInitials) {
    const Json content = NormalExamCourseContentEntity::fromJson(Json::object()).toJson();
    EXPECT_EQ(content.size(), 18u);
    EXPECT_EQ(content["averageScore"], 0.0);
    EXPECT_TRUE(content["averageScore"].is_number_float());
    EXPECT_EQ(content["lastTimeWeLearnedTheTopicSpeech"], false);
    EXPECT_TRUE(content["essays"].is_null());
    // These two keys, like learnType in the detail, are left out when unset instead of being
    // written as null or empty text. makeSchoolCourseDetail is where they get values.
    EXPECT_FALSE(content.contains("contentText") || content.contains("audioUrl"));

    const Json detail = NormalExamCourseDetailEntity::fromJson(Json::object()).toJson();
    EXPECT_EQ(detail["showYCCourse"], "");
    EXPECT_TRUE(detail["chapters"].is_null());
    EXPECT_FALSE(detail.contains("learnType"));
    EXPECT_EQ(
        NormalExamCourseDetailEntity::fromJson({{"chapters", Json::array()}}).toJson()["chapters"],
        Json::array());

    const Json teacher = NormalExamCourseTeacherEntity::fromJson({{"teacherName", "王"}}).toJson();
    EXPECT_EQ(teacher.size(), 14u);
    // With one of fourteen fields given, thirteen nulls prove that no teacher field invents a
    // default.
    EXPECT_EQ(
        std::count_if(teacher.begin(), teacher.end(), [](const Json& v) { return v.is_null(); }),
        13);
}

// Bad scalars and bad lists are treated differently: averageScore "no" quietly becomes 0.0, but an
// object in place of essays throws. A null teacher two lists down fails the detail, which the
// converter returns as an empty result.
TEST(NormalExamCourseRecords, ConvertsFieldsLenientlyAndFailsOnBadLists) {
    const auto content = NormalExamCourseContentEntity::fromJson(
        {{"contentId", 12}, {"averageScore", "88.5"}, {"chapterId", "x"}});
    EXPECT_EQ(content.contentId, QStringLiteral("12"));
    EXPECT_DOUBLE_EQ(content.averageScore, 88.5);
    EXPECT_FALSE(content.chapterId);
    EXPECT_DOUBLE_EQ(NormalExamCourseContentEntity::fromJson({{"averageScore", "no"}}).averageScore,
                     0.0);
    EXPECT_THROW(NormalExamCourseContentEntity::fromJson({{"essays", Json::object()}}),
                 JsonConvertError);
    const Json badTeacher = {{"chapters", {{{"contents", {{{"teachers", {nullptr}}}}}}}}};
    EXPECT_FALSE(jsonConvert.fromJsonAsT<NormalExamCourseDetailEntity>(badTeacher));

    const auto base =
        NormalExamBaseCourseEntity::fromJson({{"txtType", "3"}, {"contentNum", 12.9}});
    EXPECT_EQ(base.txtType, 3);
    // A fraction is cut, not rounded: 12.9 gives 12, where rounding would give 13.
    EXPECT_EQ(base.contentNum, 12);
    EXPECT_FALSE(base.txtType2);
}

// Chapters get their id from their position in the list, starting at 0, and their course id from
// the argument. Each content takes its id from the text form of contentIndex, so 3 gives "3".
TEST(SchoolCourseDetail, NumbersChaptersAndTakesContentIdsFromTheirIndex) {
    const Json course = Json::parse(R"({
      "title": "校本课", "learnType": 2, "contentNum": "5",
      "chapters": [
        {"chapterName": "一", "contents": [{"contentIndex": 3, "contentName": "甲",
                                            "contentText": "文本", "audioUrl": "a.mp3"}]},
        {"chapterName": null},
        {"chapterName": "三", "contents": [{"contentIndex": "x"}]}
      ]})");
    const auto detail = makeSchoolCourseDetail(course, QStringLiteral("S1"));
    EXPECT_EQ(detail.title, QStringLiteral("校本课"));
    EXPECT_EQ(detail.learnType, QStringLiteral("2"));
    EXPECT_EQ(detail.contentNum, 5);
    // A null QString equals an empty one, so this accepts either for the missing subtitle; the
    // null chapter name below is compared in the same way.
    EXPECT_EQ(detail.subTitle, QString());
    ASSERT_EQ(detail.chapters->size(), 3u);
    for (int64_t i = 0; i < 3; ++i) {
        EXPECT_EQ((*detail.chapters)[i].chapterId, i);
        EXPECT_EQ((*detail.chapters)[i].courseId, QStringLiteral("S1"));
    }
    EXPECT_EQ((*detail.chapters)[1].chapterName, QString());
    // A chapter without contents gets an empty list, not an absent one, so the loop over its
    // contents needs no special case.
    EXPECT_TRUE((*detail.chapters)[1].contents->empty());
    const auto& first = (*detail.chapters)[0].contents->front();
    EXPECT_EQ(first.contentId, QStringLiteral("3"));
    EXPECT_EQ(first.contentIndex, 3);
    EXPECT_EQ(first.chapterId, 0);
    EXPECT_EQ(first.contentText, QStringLiteral("文本"));
    EXPECT_EQ(first.audioUrl, QStringLiteral("a.mp3"));
    const auto& odd = (*detail.chapters)[2].contents->front();
    // The id and the index come from the same value but convert apart: "x" is kept as the id,
    // while the numeric index falls back to 0. An id can therefore not be rebuilt from
    // contentIndex.
    EXPECT_EQ(odd.contentId, QStringLiteral("x"));
    EXPECT_EQ(odd.contentIndex, 0);
}

// The four courses break the tree at both levels: chapters as an object, a number among the
// chapters, contents as text and a null among the contents.
TEST(SchoolCourseDetail, RejectsListsThatAreNotListsOfObjects) {
    for (const Json& course : {Json{{"chapters", Json::object()}}, Json{{"chapters", {1}}},
                               Json{{"chapters", {{{"contents", "x"}}}}},
                               Json{{"chapters", {{{"contents", {nullptr}}}}}}}) {
        EXPECT_THROW(makeSchoolCourseDetail(course, QStringLiteral("S")), JsonConvertError)
            << course.dump();
    }
}

// Unknown keys such as extra are ignored, and courseId 305 is read as text.
TEST(SchoolTrainingItem, ReadsAnyObjectByTextForm) {
    const auto item = SchoolTrainingItem::fromJson(
        {{"courseId", 305}, {"title", "朗读"}, {"contentNum", "12"}, {"extra", true}});
    EXPECT_EQ(item.courseId, QStringLiteral("305"));
    EXPECT_EQ(item.title, QStringLiteral("朗读"));
    EXPECT_EQ(item.contentNum, 12);
    EXPECT_EQ(item.subTitle, QString());
    // Text with a fraction is not cut here: "12.5" gives 0, not 12. Null and "abc" give 0 as well,
    // so a count of 0 does not prove that the server sent one.
    for (const Json& contentNum : {Json(), Json("12.5"), Json("abc")}) {
        EXPECT_EQ(SchoolTrainingItem::fromJson({{"contentNum", contentNum}}).contentNum, 0)
            << contentNum.dump();
    }
    EXPECT_EQ(SchoolTrainingItem::fromJson(Json::object()).courseId, QString());
}

}  // namespace

namespace {

// An absent open reads as true, so an empty params object counts as open. Missing params stay null
// and do not turn into a default object. A null colour inside a list entry still throws.
TEST(HomeAdvertisingRecords, DefaultsAndMissingParams) {
    const Json params = HomeAdvertisingSpaceParams::fromJson(Json::object()).toJson();
    EXPECT_EQ(params, Json::parse(R"({"open":true,"list":[]})"));
    EXPECT_EQ(HomeAdvertisingSpaceModel::fromJson({{"state", "successful"}}).toJson(),
              Json::parse(R"({"state":"successful","params":null})"));
    EXPECT_THROW(HomeAdvertisingSpaceParams::fromJson({{"list", {{{"bgColor", {nullptr}}}}}}),
                 JsonConvertError);
}

// With show set to 1 the offer starts at an argument of 4 and is refused at 3; without show even
// 10 is refused. An absent record still has a sheet title but no request to open.
TEST(AdTrainAddTeacher, OfferFollowsShowTypeAndAccount) {
    const auto absent = AdTrainAddTeacherEntity::fromJson(Json::object());
    EXPECT_FALSE(absent.offersConsultation(10));
    EXPECT_EQ(absent.sheetTitle(), QStringLiteral("扫码添加咨询"));
    EXPECT_FALSE(absent.schemeRequest());

    auto offer = AdTrainAddTeacherEntity::fromJson({{"show", 1}, {"txt1", "12345"}, {"type1", 1}});
    EXPECT_FALSE(offer.offersConsultation(3));
    EXPECT_TRUE(offer.offersConsultation(4));
    EXPECT_EQ(offer.buttonLabel(), QStringLiteral("跳转去QQ"));
    const auto qq = offer.schemeRequest();
    ASSERT_TRUE(qq);
    EXPECT_EQ(qq->method, QStringLiteral("openScheme"));
    EXPECT_EQ(qq->url.toString(), QStringLiteral("mqqapi://im/chat?chat_type=wpa&uin=12345"));

    // Remote text never reaches the chat link unless it is an account number.
    for (const char* account : {"", "12a45", "1&uin=2", "１２３"}) {
        // The text 1&uin=2 would add a second uin to the link, and the full-width １２３ are Unicode
        // digits but not ASCII ones. Only txt1 changes in this loop; type1 stays 1, so the account
        // text alone decides the refusal.
        offer.txt1 = QString::fromUtf8(account);
        EXPECT_FALSE(offer.schemeRequest()) << account;
    }

    // For type 3 the digit rule does not apply: wx-id is no number, yet a request exists, and it
    // goes to openWeChat instead of openScheme.
    offer.type1 = 3;
    offer.txt1 = QStringLiteral("wx-id");
    EXPECT_FALSE(offer.showsAccountLine());
    EXPECT_EQ(offer.buttonLabel(), QStringLiteral("跳转去微信"));
    EXPECT_EQ(offer.schemeRequest()->method, QStringLiteral("openWeChat"));
    // Type 5 still shows the WeChat label but has no request. The label is thus no sign that the
    // button can open something; the request itself has to be tested.
    offer.type1 = 5;
    EXPECT_EQ(offer.buttonLabel(), QStringLiteral("跳转去微信"));
    EXPECT_FALSE(offer.schemeRequest());
}

}  // namespace

namespace {

// Reading by name returns a std::any, and the cast fails unless it names the exact record type.
// The names in the loop are only looked up, so a missing registration shows here without needing
// sample data for each record.
TEST(CourseRecordRegistry, CourseRecordsAreReadByName) {
    const auto read = jsonConvert.convert(QStringLiteral("CourseListModel"), kCourseAnswer);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(std::any_cast<CourseListModel>(read).data.at(0).title, QStringLiteral("命题说话"));
    for (const char* name :
         {"NormalExamCourseDetailEntity", "GetCourseWithRegionModel", "VideoCourseEntity",
          "HomeAdvertisingSpaceModel", "CourseRegionModel"}) {
        EXPECT_TRUE(jsonConvert.classCollection().containsKey(QString::fromLatin1(name))) << name;
    }
}

}  // namespace
