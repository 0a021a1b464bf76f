/*
 * Checks how the study record models read JSON and write it back. A parameterised test runs three
 * similar score rows through the same two passes: the first learns which keys a row writes and in
 * what kind, the second sends a distinct value through each key. The single tests after it cover
 * what that cannot show: conversions between kinds, defaults, unset scores and nested rows.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "generated/json/base/json_convert.h"
#include "new/model/detail_records_model.h"
#include "new/model/test_result_model.h"
#include "new/model/training_record_model.h"
#include "support/record_fields.h"

using Json = nlohmann::ordered_json;

namespace {

// A value of the same JSON kind as the written one but distinct per key, so that a key read
// into the wrong field shows up after a round trip.
Json distinctValues(const Json& written) {
    // The number comes from the key's place, so no two keys share a value: a float in first place
    // becomes 1.5, a text in third place "t3". The half keeps floats from passing through an
    // integer field unnoticed.
    Json object = Json::object();
    int n = 1;
    for (const auto& [key, value] : written.items()) {
        if (value.is_number_float()) {
            object[key] = n + 0.5;
        } else if (value.is_number_integer()) {
            object[key] = n;
        } else if (value.is_string()) {
            object[key] = "t" + std::to_string(n);
        } else {
            // Reached by null, booleans, lists and objects. An object is used since a typed field
            // could hardly return it unchanged, which shows that the field really stores raw JSON.
            object[key] = Json{{"untyped", n}};  // untyped fields keep any value
        }
        ++n;
    }
    return object;
}

// Describes one row type by its name, its keys in the order they must be written, and a function
// that reads and writes it. Hiding the type behind the function lets one test body serve all three
// rows.
struct ScoreRowCase {
    const char* name;
    std::vector<std::string> keys;
    std::function<Json(const Json&)> readAndWrite;
};

// Holds no state; it only ties ScoreRowCase to the parameterised test.
class StudyRecordsScoreRows : public testing::TestWithParam<ScoreRowCase> {};

// The three server copies of a paper look alike but differ in key order and kinds.
TEST_P(StudyRecordsScoreRows, WriteTheirOwnKeysInOrderAndRoundTripEveryKey) {
    const auto& row = GetParam();
    // Every key is given a value because a row may refuse to write an unset score, as
    // TrainingRecordData does. The 1 is converted to each field's own kind, so the output reveals
    // which kind that is.
    Json seed = Json::object();
    for (const auto& key : row.keys) {
        seed[key] = 1;
    }
    const Json written = row.readAndWrite(seed);
    // Comparing the two lists catches a missing key, an extra key and a wrong order at once.
    EXPECT_EQ(jsonKeys(written), row.keys);

    // The seed cannot expose two swapped fields because all its values are alike; this second pass
    // can, since each key now has a value of its own in the kind the row writes.
    const Json fixture = distinctValues(written);
    EXPECT_EQ(row.readAndWrite(fixture), fixture);
}

// The lists are spelled out in full because the order itself is under test. They differ in small
// ways: only TestResultData has courseId, contentId, contentIndex and contentName, and it lacks
// periodId, previousScoreAnaly and duxueOrgId; only DetailRecordsDataScore has wid.
// TrainingRecordData writes version before timeStamp, the other two after it. A field added to a
// row must be added here at the place where it is written. The lambda at the end makes the row's
// name part of the test name.
INSTANTIATE_TEST_SUITE_P(
    Rows, StudyRecordsScoreRows,
    testing::Values(
        ScoreRowCase{"TrainingRecordData",
                     {"engine",
                      "urlPath",
                      "score",
                      "userId",
                      "engineVersion",
                      "removeTime",
                      "volume",
                      "speed",
                      "speed1",
                      "speed2",
                      "speed3",
                      "volume1",
                      "volume2",
                      "volume3",
                      "topicChoose",
                      "topicTitle",
                      "topicSpeakSec",
                      "topicRepetitionRate",
                      "topicScore",
                      "topicTitle2",
                      "speed4",
                      "volume4",
                      "fluency1",
                      "fluency2",
                      "fluency3",
                      "fluency4",
                      "testSource",
                      "needFeedback",
                      "estimateType",
                      "errorType",
                      "regionTestIndex",
                      "userProvince",
                      "ep",
                      "periodId",
                      "previousScoreAnaly",
                      "duxueOrgId",
                      "wordQuantity",
                      "engineOnline",
                      "zcsScore",
                      "nasalScore",
                      "toneScore",
                      "nlhfScore",
                      "jqxScore",
                      "otherScore",
                      "removeType",
                      "sId",
                      "rank",
                      "duxueStudentTaskDetailId",
                      "articleScore",
                      "wordScore",
                      "termScore",
                      "roomType",
                      "type1",
                      "testIndex",
                      "scoreTime1",
                      "wordResult",
                      "termResult",
                      "articleResult",
                      "auFormat",
                      "defeatPercent",
                      "scoreTime",
                      "version",
                      "timeStamp",
                      "id"},
                     [](const Json& j) { return TrainingRecordData::fromJson(j).toJson(); }},
        ScoreRowCase{"DetailRecordsDataScore",
                     {"engine",
                      "urlPath",
                      "score",
                      "userId",
                      "zcsScore",
                      "nasalScore",
                      "toneScore",
                      "nlhfScore",
                      "jqxScore",
                      "otherScore",
                      "removeType",
                      "sId",
                      "rank",
                      "duxueStudentTaskDetailId",
                      "wordScore",
                      "termScore",
                      "articleScore",
                      "scoreTime",
                      "roomType",
                      "type1",
                      "testIndex",
                      "scoreTime1",
                      "wordResult",
                      "termResult",
                      "articleResult",
                      "auFormat",
                      "defeatPercent",
                      "wordQuantity",
                      "engineOnline",
                      "engineVersion",
                      "removeTime",
                      "volume",
                      "speed",
                      "speed1",
                      "speed2",
                      "speed3",
                      "volume1",
                      "volume2",
                      "volume3",
                      "subIndex",
                      "topicChoose",
                      "topicTitle",
                      "wid",
                      "topicSpeakSec",
                      "topicRepetitionRate",
                      "topicScore",
                      "topicTitle2",
                      "speed4",
                      "volume4",
                      "fluency1",
                      "fluency2",
                      "fluency3",
                      "fluency4",
                      "testSource",
                      "needFeedback",
                      "estimateType",
                      "errorType",
                      "regionTestIndex",
                      "userProvince",
                      "ep",
                      "periodId",
                      "previousScoreAnaly",
                      "duxueOrgId",
                      "timeStamp",
                      "version",
                      "id"},
                     [](const Json& j) { return DetailRecordsDataScore::fromJson(j).toJson(); }},
        ScoreRowCase{"TestResultData",
                     {"engine",
                      "urlPath",
                      "score",
                      "userId",
                      "courseId",
                      "contentId",
                      "zcsScore",
                      "nasalScore",
                      "toneScore",
                      "nlhfScore",
                      "jqxScore",
                      "otherScore",
                      "removeType",
                      "sId",
                      "rank",
                      "duxueStudentTaskDetailId",
                      "wordScore",
                      "termScore",
                      "articleScore",
                      "contentIndex",
                      "scoreTime",
                      "roomType",
                      "type1",
                      "testIndex",
                      "contentName",
                      "scoreTime1",
                      "subIndex",
                      "wordResult",
                      "termResult",
                      "articleResult",
                      "auFormat",
                      "defeatPercent",
                      "wordQuantity",
                      "engineOnline",
                      "engineVersion",
                      "removeTime",
                      "volume",
                      "speed",
                      "speed1",
                      "speed2",
                      "speed3",
                      "volume1",
                      "volume2",
                      "volume3",
                      "topicChoose",
                      "topicTitle",
                      "topicSpeakSec",
                      "topicRepetitionRate",
                      "topicScore",
                      "topicTitle2",
                      "speed4",
                      "volume4",
                      "fluency1",
                      "fluency2",
                      "fluency3",
                      "fluency4",
                      "testSource",
                      "needFeedback",
                      "estimateType",
                      "errorType",
                      "regionTestIndex",
                      "userProvince",
                      "ep",
                      "timeStamp",
                      "version",
                      "id"},
                     [](const Json& j) { return TestResultData::fromJson(j).toJson(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StudyRecordsScoreRowKinds, DiffersWhereTheRowsDiffer) {
    // The same three values are read by each row: a number, an object and a number written as
    // text. What comes out depends only on the kind of the receiving field.
    const Json given = {{"regionTestIndex", 5}, {"ep", {{"snr", 1}}}, {"duxueOrgId", "9"}};
    // Training history: an untyped index, the extras as text, the organisation as integer.
    const TrainingRecordData trainingRow = TrainingRecordData::fromJson(given);
    EXPECT_EQ(trainingRow.regionTestIndex.json(), 5);
    // A text field that receives an object keeps it as compact JSON text, without spaces.
    EXPECT_EQ(trainingRow.ep, QString(R"({"snr":1})"));
    EXPECT_EQ(trainingRow.duxueOrgId, 9);

    const DetailRecordsDataScore detail = DetailRecordsDataScore::fromJson(given);
    // The number 5 becomes the text "5" here, while the training row above keeps it as a number.
    EXPECT_EQ(detail.regionTestIndex, QStringLiteral("5"));
    EXPECT_EQ(detail.ep.json(), given["ep"]);
    // This row leaves the identifier as the text it was given; the training row turned the same
    // "9" into the integer 9.
    EXPECT_EQ(detail.duxueOrgId.json(), "9");

    const TestResultData result = TestResultData::fromJson(given);
    EXPECT_EQ(result.regionTestIndex, QStringLiteral("5"));
    EXPECT_EQ(result.ep.json(), given["ep"]);
}

TEST(StudyRecordsTrainingRecord, UnsetScoreFailsTheWriteNamingTheField) {
    // Builds a complete row first. The scores are seeded so that this first toJson succeeds,
    // because writing a row with an unset score throws.
    Json row = distinctValues(TrainingRecordData::fromJson(Json{{"score", 1},
                                                                {"topicRepetitionRate", 1},
                                                                {"topicScore", 1},
                                                                {"zcsScore", 1},
                                                                {"nasalScore", 1},
                                                                {"toneScore", 1},
                                                                {"nlhfScore", 1},
                                                                {"jqxScore", 1},
                                                                {"otherScore", 1},
                                                                {"articleScore", 1},
                                                                {"wordScore", 1},
                                                                {"termScore", 1}})
                                  .toJson());
    // With only this key gone, the error below can have no other cause, and topicScore shows that
    // the remaining scores are still read.
    row.erase("score");
    const TrainingRecordData read = TrainingRecordData::fromJson(row);
    // Reading accepts the missing score and merely marks it as unset; the failure comes later,
    // when the value is written or asked for.
    EXPECT_FALSE(read.score.isSet());
    EXPECT_EQ(read.topicScore.value(), row["topicScore"].get<double>());
    // A plain EXPECT_THROW would not show the message, and the point here is that it names the
    // field, in single quotes.
    try {
        (void)read.toJson();
        FAIL() << "an unset score was written";
    } catch (const UnsetFieldError& error) {
        EXPECT_NE(std::string(error.what()).find("'score'"), std::string::npos);
    }
    EXPECT_THROW((void)read.score.value(), UnsetFieldError);

    // The error passes out through the model as well: a single row with an unset score makes the
    // whole list impossible to write.
    TrainingRecordModel model;
    model.data.push_back(read);
    EXPECT_THROW((void)model.toString(), UnsetFieldError);
}

TEST(StudyRecordsTrainingRecord, EmptyModelAndDefaults) {
    // A missing list is written as an empty array, not as null.
    EXPECT_EQ(TrainingRecordModel::fromJson(Json::object()).toJson(),
              (Json{{"msg", ""}, {"code", 0}, {"data", Json::array()}}));
    // Fields other than the scores fall back to plain defaults, 0 or an empty text, while
    // removeTime keeps the null it was given. No score is set, so this row could be read but not
    // written.
    const TrainingRecordData row = TrainingRecordData::fromJson(Json{{"removeTime", nullptr}});
    EXPECT_EQ(row.engine, 0);
    EXPECT_TRUE(row.id.isEmpty());
    EXPECT_TRUE(row.removeTime.isNull());
}

TEST(StudyRecordsTestResult, ModelAndConversions) {
    // This model holds at most one row, so missing data is written as null, where the training
    // model writes an empty array.
    EXPECT_EQ(TestResultModel::fromJson(Json::object()).toJson(),
              (Json{{"msg", ""}, {"code", 0}, {"success", false}, {"data", nullptr}}));
    // Texts are converted on the way in: "1" counts as true for success, "3" becomes the integer
    // 3, and the integer 85 is held as 85.0.
    const TestResultModel model = TestResultModel::fromJson(
        Json{{"success", "1"}, {"data", {{"engine", "3"}, {"score", 85}}}});
    EXPECT_TRUE(model.success);
    ASSERT_TRUE(model.data);
    EXPECT_EQ(model.data->engine, 3);
    EXPECT_EQ(model.data->score, 85.0);
    // Not every non-empty text is true: "yes" reads as false. Likewise, data that is not an object
    // gives no row instead of failing the read.
    EXPECT_FALSE(TestResultModel::fromJson(Json{{"success", "yes"}}).success);
    EXPECT_FALSE(TestResultModel::fromJson(Json{{"data", "row"}}).data);
}

TEST(StudyRecordsDetailRecords, NestedRowsAndUntypedIdentifiers) {
    // Mixes the cases a record must tell apart: a proper nested row, a text where a row belongs,
    // identifiers of different kinds, and wordsScore left out altogether.
    const Json record = {{"bcscore", {{"id", "p1"}}},
                         {"score", "not a row"},
                         {"wordsScoreId", 12},
                         {"bcScoreId", "b7"},
                         {"comment", {{"adminName", "王老师"}}}};
    const DetailRecordsData data = DetailRecordsData::fromJson(record);
    // A value of the wrong kind and a missing key end the same way, with no row present, so test
    // the field before using it.
    EXPECT_FALSE(data.score);
    EXPECT_FALSE(data.wordsScore);
    ASSERT_TRUE(data.bcscore);
    EXPECT_EQ(data.bcscore->id, QStringLiteral("p1"));
    ASSERT_TRUE(data.comment);
    EXPECT_EQ(data.comment->adminName, QStringLiteral("王老师"));
    const Json written = data.toJson();
    // Both identifiers come back in the kind they arrived in, one as a number and one as text, so
    // neither may be given a fixed type.
    EXPECT_EQ(written["wordsScoreId"], 12);
    EXPECT_EQ(written["bcScoreId"], "b7");
    // The text that was not a row is lost on writing and replaced by null.
    EXPECT_TRUE(written["score"].is_null());
    // The nested row was given only an id, yet it writes a score of 0.0, where TrainingRecordData
    // would throw. dump is compared because it tells 0.0 from the integer 0, which a comparison of
    // numbers would not.
    EXPECT_EQ(written["bcscore"]["score"].dump(), "0.0");
    EXPECT_TRUE(written["bcscore"]["ep"].is_null());
}

}  // namespace
