/*
 * Checks how task, comment, points, ranking and word-result records are read from JSON and written
 * back. A parameterised suite feeds the same malformed lists to eight record types; the single
 * tests then cover defaults, conversions, key order and required fields. Records are reached by
 * three routes: fromJson, which throws on bad input, the typed jsonConvert.convert, which returns
 * an empty result instead, and a lookup by type name, which returns a std::any. Required fields
 * follow one pattern in the tests that use them: a missing one passes the read and throws
 * UnsetFieldError on use or on writing.
 */
#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "entity/count_task_status_entity.h"
#include "entity/point_Details_entity.h"
#include "entity/ranking_entity.h"
#include "entity/ranking_test_podium_entity.h"
#include "entity/task_detail_entity.h"
#include "entity/zel_test_duxue_tasks_model.h"
#include "foundation/json_convert_debug_capture.h"
#include "generated/json/base/json_convert.h"
#include "new/model/count_task_status_model.h"
#include "new/model/du_xue_points_model.h"
#include "new/model/point_details_model.h"
#include "new/model/task_completion_reminder_model.h"
#include "new/model/test_word_result_model.h"
#include "new/model/zel_test_duxue_comments_model.h"
#include "new/model/zel_test_duxue_main_info_model.h"

using Json = nlohmann::ordered_json;

namespace {

// One row of the malformed-list table. The record type is hidden behind two std::function members,
// so rows for unrelated types fit in one parameter list.
struct ListCase {
    const char* name;
    std::function<void(const Json&)> read;
    // True when the converter returned no record, which is the expected outcome wherever read
    // throws.
    std::function<bool(const Json&)> convertGivesNothing;
    const char* listKey;
};

// Builds the row for record type R. Both lambdas capture nothing and are bound to R by the
// template argument, so a row can be copied freely.
template <typename R>
ListCase listCase(const char* name, const char* key) {
    return {name, [](const Json& j) { (void)R::fromJson(j); },
            [](const Json& j) {
                // A named local lives until the lambda returns, so the capture covers the whole
                // conversion; an unnamed temporary would be gone before it began.
                JsonConvertDebugCapture quiet;
                return !jsonConvert.convert<R>(j).has_value();
            },
            key};
}

// Holds no state of its own: each case reads what it needs from GetParam().
class StudyRecordsBadLists : public testing::TestWithParam<ListCase> {};

// A list key that holds no list, or a list with an element that is no record, fails the whole
// record; through the converter the record is absent. Null or absent leaves the list as it was.
TEST_P(StudyRecordsBadLists, FailTheRecordThatHoldsThem) {
    const auto& c = GetParam();
    // The four inputs are an object instead of a list, text instead of a list, a list holding null
    // and a list holding text. Null is thus accepted in place of the list but refused as an
    // element of it.
    for (const Json& bad :
         {Json{{c.listKey, Json::object()}}, Json{{c.listKey, "x"}},
          Json{{c.listKey, Json::array({nullptr})}}, Json{{c.listKey, Json::array({"text"})}}}) {
        SCOPED_TRACE(bad.dump());
        EXPECT_THROW(c.read(bad), JsonConvertError);
        EXPECT_TRUE(c.convertGivesNothing(bad));
    }
    EXPECT_NO_THROW(c.read(Json{{c.listKey, nullptr}}));
    EXPECT_NO_THROW(c.read(Json{{c.listKey, Json::array()}}));
}

// The last argument names each case after its row. GoogleTest needs these names to be unique and
// free of spaces and punctuation, so a new row must follow that.
INSTANTIATE_TEST_SUITE_P(
    Lists, StudyRecordsBadLists,
    testing::Values(listCase<ZelTestDuxueTasksModel>("Tasks", "data"),
                    listCase<ZelTestDuxueTasksData>("TaskItems", "studentTaskDetailList"),
                    listCase<ZelTestDuxueCommentsModel>("Comments", "data"),
                    listCase<PointDetailsData>("PointList", "list"),
                    listCase<TestWordResultModel>("WordResult", "topicResult"),
                    listCase<TaskDetailEntity>("TaskDetail", "studentTaskDetailList"),
                    listCase<DuXuePointsData>("Leaderboard", "rankStudentList"),
                    listCase<RankingTestPodiumEntity>("Podium", "testBas")),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StudyRecordsTasks, TaskPageRoundTripsAndUnsetTargetsFailTheWrite) {
    const Json page = Json::parse(R"({"code":200,"msg":"ok","success":true,"data":[{
      "createTime":1700000000,"taskId":"t1","studentId":"s1","taskIntId":7,"taskTitle":"朗读",
      "complete":0,"taskPoint":5,"see":1,"completeTime":null,"studentTaskDetailList":[{
        "createTime":1,"newCommentCount":0,"detailTitle":"短文：第1篇","commentCount":2,
        "taskId":"t1","studentId":"s1","commentContent":"","commentTitle":"","adminName":"李",
        "commentAudio":"","comment":{"createTime":3,"newComment":1,"commentTitle":"好",
        "commentContent":"继续","commentAudio":"https://a/b.mp3","adminName":"李"},
        "taskIntId":7,"dataNumber":"1","dataIndex":2,"dataContent":"","completeCount":1,
        "targetScore":80.0,"targetProgressRate":100,"targetCount":3,"complete":0,
        "completeTime":"2024-01-01","subType":43,"id":11,"type":4}],
      "expired":0,"endTime":2,"comment":null,"startTime":1,"id":3}]})");
    // Equality of the whole page covers nested lists, a task comment that is null and an item
    // comment that is filled in. Ordered objects also compare by key position, so the sample lists
    // its keys in the order in which the records write them.
    EXPECT_EQ(ZelTestDuxueTasksModel::fromJson(page).toJson(), page);

    // This is a copy, so erasing targetScore leaves the page intact. The other two targets stay
    // set, which ties the failed write to the erased key.
    Json item = page["data"][0]["studentTaskDetailList"][0];
    item.erase("targetScore");
    const auto read = ZelTestDuxueTasksDataStudentTaskDetailList::fromJson(item);
    EXPECT_EQ(read.targetProgressRate.value(), 100);
    EXPECT_THROW((void)read.toJson(), UnsetFieldError);
    // A task that holds such an item cannot be turned into text either, so a caller that logs a
    // task must be ready for the exception.
    ZelTestDuxueTasksData task;
    task.studentTaskDetailList.push_back(read);
    EXPECT_THROW((void)task.toString(), UnsetFieldError);

    // A reply without a data key reads as an empty list, not as an error.
    EXPECT_TRUE(ZelTestDuxueTasksModel::fromJson(Json::object()).data.empty());
}

TEST(StudyRecordsTasks, CommentEntryWritesItsKeysOnly) {
    const Json written = ZelTestDuxueCommentsData::fromJson(Json::object()).toJson();
    // An empty object is enough to read an entry. The exact count makes the test fail when a key
    // is added to the written form or lost from it.
    EXPECT_EQ(written.size(), 24u);
    EXPECT_TRUE(written["score"].is_null());
    EXPECT_TRUE(written["bcscore"].is_null());
    EXPECT_EQ(written.begin().key(), "score");
    // Defaults differ by field: both scores stay null, while the position type becomes 0.
    EXPECT_EQ(written["commentPositionType"], 0);
}

TEST(StudyRecordsTasks, MainInfoNeedsBothEntries) {
    const Json full = {
        {"code", 0},
        {"msg", ""},
        {"success", false},
        {"data",
         {{"task", {{"subTitle", ""}, {"taskNotSeeCount", 2}, {"icon", ""}, {"title", ""}}},
          {"evaluate",
           {{"subTitle", ""}, {"evaluateNotSeeCount", 1}, {"icon", ""}, {"title", ""}}}}}};
    EXPECT_EQ(ZelTestDuxueMainInfoModel::fromJson(full).toJson(), full);
    // With evaluate left out the read still succeeds; the missing half is noticed only when the
    // record is written.
    const auto partial = ZelTestDuxueMainInfoData::fromJson(Json{{"task", full["data"]["task"]}});
    EXPECT_THROW((void)partial.toJson(), UnsetFieldError);
}

TEST(StudyRecordsTaskDetail, MustBeSetFieldsStayAbsentAndConvert) {
    const Json empty = TaskDetailEntity::fromJson(Json::object()).toJson();
    // In this family unset fields do not throw on writing: an empty record gives eight keys, each
    // null.
    EXPECT_EQ(empty.size(), 8u);
    for (const auto& [key, value] : empty.items()) {
        EXPECT_TRUE(value.is_null()) << key;
    }
    // Values are converted to the field's type where it has one: "1" becomes 1, and 80 is written
    // as 80.0. The title keeps the JSON type it came with, so the number 12 is written back as a
    // number.
    const auto item = TaskDetailStudentTaskDetailList::fromJson(
        Json{{"complete", "1"}, {"targetScore", 80}, {"detailTitle", 12}});
    EXPECT_EQ(item.complete, 1);
    EXPECT_EQ(item.toJson()["targetScore"].dump(), "80.0");
    EXPECT_EQ(item.toJson()["detailTitle"], 12);

    // The missing comment fields read as empty and can be tested directly, without an
    // UnsetFieldError.
    const auto comment = TaskDetailComment::fromJson(Json{{"adminName", "张"}});
    EXPECT_FALSE(comment.commentTitle);
    EXPECT_FALSE(comment.createTime);
}

TEST(StudyRecordsTaskCounts, TheTwoFamiliesWriteTheirOwnOrder) {
    // The input order matches neither output, so the order seen below comes from the classes:
    // CountTaskStatusData puts taskPoints first, and CountTaskStatusEntity puts it last.
    const Json counts = {
        {"startingCount", 1}, {"completeCount", 2}, {"incompleteCount", 3}, {"taskPoints", 4}};
    EXPECT_EQ(CountTaskStatusData::fromJson(counts).toJson().begin().key(), "taskPoints");
    const Json entity = CountTaskStatusEntity::fromJson(counts).toJson();
    EXPECT_EQ(entity.dump(),
              R"({"incompleteCount":3,"startingCount":1,"completeCount":2,"taskPoints":4})");
    // A reply that says nothing about success counts as successful, so a caller has to look at
    // data as well.
    const CountTaskStatusModel model = CountTaskStatusModel::fromJson(Json::object());
    EXPECT_TRUE(model.success);
    EXPECT_FALSE(model.data);
}

TEST(StudyRecordsPoints, HistoryAndReminder) {
    const PointDetailsData history = PointDetailsData::fromJson(Json{{"total", 3}});
    EXPECT_EQ(history.total, 3);
    EXPECT_TRUE(history.list.empty());
    // A reply with only a code is readable, but its data is required: both taking the value and
    // writing the model throw.
    const PointDetailsModel noData = PointDetailsModel::fromJson(Json{{"code", 200}});
    EXPECT_THROW((void)noData.data.value(), UnsetFieldError);
    EXPECT_THROW((void)noData.toJson(), UnsetFieldError);
    // An empty reminder is written with defaults instead of nulls. Comparing the dumped text also
    // fixes the key order and the form 0.0 for the score.
    EXPECT_EQ(TaskCompletionReminderData::fromJson(Json::object()).toJson().dump(),
              R"({"detailTitle":"","completeCount":0,"targetCount":0,"targetScore":0.0,)"
              R"("scoreReachesTarget":false,"studentTaskComplete":0})");
}

// The phone number must survive toJson, which the comparison with the reply proves, and be missing
// from toString, so that text forms can be printed without it.
TEST(StudyRecordsRanking, LeaderboardKeepsPhoneNumbersOutOfItsTextForm) {
    const Json reply = Json::parse(R"({"msg":"","code":200,"data":{"rank":2,"point":90,
      "rankStudentList":[{"studentName":"甲","id":1,"point":99,"createTime":5,
      "zelTestUserId":"u1","studentId":"s1","orgId":"o","classId":"c","teacherId":"t",
      "phoneNumber":"13800138000","orgName":"学校","className":"一班","onlineAvatar":"",
      "headwearId":"7"}]}})");
    const DuXuePointsModel model = DuXuePointsModel::fromJson(reply);
    EXPECT_EQ(model.data->rankStudentList.at(0).headwearId, 7);
    // The headwear id arrives as the text "7" and is stored as a number, so the expected JSON is
    // the reply with just that value changed.
    Json expected = reply;
    expected["data"]["rankStudentList"][0]["headwearId"] = 7;
    EXPECT_EQ(model.toJson(), expected);
    // The text of the model and of its data is checked as well as the entry's own, because the
    // entry is nested in both and could leak the number there.
    for (const QString& text :
         {model.toString(), model.data->toString(), model.data->rankStudentList[0].toString()}) {
        EXPECT_FALSE(text.contains(u"13800138000")) << text.toStdString();
        EXPECT_TRUE(text.contains(u"一班") || text.contains(u"\\u"));
    }
    // An absent list is written as [] and not as null.
    EXPECT_EQ(DuXuePointsData::fromJson(Json{{"rank", 1}}).toJson()["rankStudentList"],
              Json::array());
    // RankingEntity converts the other way: the number 7 becomes text.
    EXPECT_EQ(RankingEntity::fromJson(Json{{"headwearId", 7}}).headwearId, QStringLiteral("7"));
}

TEST(StudyRecordsWordResult, ShortKeysAndMissingParts) {
    // A null list reads as empty. The inner braces of topicResult build an array holding one
    // object.
    const Json file = {{"wordResult", nullptr},
                       {"topicResult", {{{"w", "好"}, {"p", "hǎo"}, {"d", "2"}, {"sc", 61.5}}}}};
    const TestWordResultModel model = TestWordResultModel::fromJson(file);
    EXPECT_TRUE(model.wordResult.empty());
    ASSERT_EQ(model.topicResult.size(), 1u);
    EXPECT_EQ(model.topicResult[0].dye, 2);
    const Json written = model.toJson();
    // All four top-level keys are written although the input had two.
    EXPECT_EQ(written.size(), 4u);
    // The text "2" under d comes back as the number 2 under the same short key, and the three
    // parts missing from the input are written as null.
    EXPECT_EQ(written["topicResult"][0].dump(),
              R"({"w":"好","p":"hǎo","d":2,"sc":61.5,"co":null,"rh":null,"to":null})");
}

}  // namespace

namespace {

TEST(StudyRecordsRegistry, RepliesAreReadByTypeName) {
    // The List<...> form of the name selects a std::vector of the record, returned inside a
    // std::any.
    const auto points = jsonConvert.fromJsonAsT(QStringLiteral("List<PointDetailsEntity>"),
                                                Json::array({{{"amount", "5"}}}));
    ASSERT_TRUE(points.has_value());
    // The cast must name the exact stored type, otherwise it throws std::bad_any_cast. The text
    // "5" has become the number 5 on the way.
    EXPECT_EQ(std::any_cast<const std::vector<PointDetailsEntity>&>(points).at(0).amount, 5);
    const auto tasks = jsonConvert.convert(QStringLiteral("ZelTestDuxueTasksModel"),
                                           Json{{"data", Json::array()}});
    // The pointer form of any_cast yields null on a type mismatch, so a wrong type fails the
    // expectation without an exception.
    EXPECT_TRUE(std::any_cast<ZelTestDuxueTasksModel>(&tasks));
}

}  // namespace
