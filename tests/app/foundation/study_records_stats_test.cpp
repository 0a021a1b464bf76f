/*
 * Builds records from small JSON objects, then checks the values read, the JSON written back and
 * the text forms of score and total records. The records differ in strictness: some throw
 * JsonConvertError on a value of the wrong type, while others convert it or leave the field unset.
 * A required field that got no value passes the read and throws UnsetFieldError only when it is
 * used or written. Keys are compared in sequence because Json is the ordered variant, which keeps
 * insertion order.
 */
#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "entity/daily_max_scores_entity.h"
#include "entity/exam_score_total_info_entity.h"
#include "entity/tone_avg_scores_entity.h"
#include "entity/train_data_with_score.h"
#include "generated/json/base/json_convert.h"
#include "new/model/words_sub_avg_score_model.h"
#include "new/model/words_total_info_model.h"

using Json = nlohmann::ordered_json;

namespace {

TEST(StudyRecordsTrainData, KeysWithDiaeresisSlashAndToneNames) {
    const TrainDataWithScore data =
        TrainDataWithScore::fromJson(Json{{"z", 80}, {"阴平", 75.5}, {"ü", 61}, {"un/uen", 70.25}});
    EXPECT_EQ(data.z, 80.0);
    EXPECT_EQ(data.yinPing, 75.5);
    EXPECT_EQ(data.v, 61.0);
    EXPECT_EQ(data.unUen, 70.25);
    EXPECT_FALSE(data.totalInfo);
    EXPECT_FALSE(data.c);

    const Json written = data.toJson();
    // The count is asserted before the key sequence is compared: totalInfo, 59 initials and
    // finals, and 4 tones make 64. An unset field is still written, as null, so the size does not
    // depend on the four values given above.
    ASSERT_EQ(written.size(), 64u);
    std::string keys;
    for (const auto& [key, value] : written.items()) {
        keys += key + ' ';
    }
    EXPECT_EQ(keys,
              "totalInfo z c s zh ch sh r an en in ün ian uan üan un/uen ang eng ing ong iang "
              "uang ueng iong n l h f j q x b p m d t g k y w a o e i u ü er ai ei ao ou iao "
              "iou/iu uai uei/ui ia ie ua uo üe 阴平 阳平 上声 去声 ");
    EXPECT_TRUE(written["totalInfo"].is_null());
    // JSON comparison treats 80 and 80.0 as equal, so the dumped text is what proves that the
    // integer input became a floating value.
    EXPECT_EQ(written["z"].dump(), "80.0");
    EXPECT_TRUE(written["去声"].is_null());
    // The 60 nulls written above must read back as unset fields rather than as errors.
    EXPECT_EQ(TrainDataWithScore::fromJson(written).toJson(), written);
}

TEST(StudyRecordsTrainData, StrictValuesFailTheRead) {
    // There is no conversion between text, booleans and numbers here, and a whole-number field
    // such as totalDuration refuses even 120.0. The last two cases show that a fault inside
    // totalInfo fails the outer record too.
    for (const Json& bad :
         {Json{{"z", "80"}}, Json{{"iou/iu", true}}, Json{{"totalInfo", "none"}},
          Json{{"totalInfo", {{"totalDuration", 120.0}}}}, Json{{"totalInfo", {{"id", 5}}}}}) {
        SCOPED_TRACE(bad.dump());
        EXPECT_THROW((void)TrainDataWithScore::fromJson(bad), JsonConvertError);
    }
}

TEST(StudyRecordsTotalInfo, ReadsTheIdentifierButNeverWritesIt) {
    const TotalInfo totals =
        TotalInfo::fromJson(Json{{"id", "t9"}, {"totalDuration", 120}, {"avgScore", 80}});
    EXPECT_EQ(totals.id, QStringLiteral("t9"));
    EXPECT_EQ(totals.totalDuration, 120);
    EXPECT_EQ(totals.avgScore, 80.0);
    const Json written = totals.toJson();
    // The identifier was read, so the count of 20 and the missing key together show that it is
    // dropped on writing and not replaced by null.
    EXPECT_EQ(written.size(), 20u);
    EXPECT_FALSE(written.contains("id"));
    EXPECT_EQ(written.begin().key(), "updateTime");
    EXPECT_EQ((--written.end()).key(), "totalWordCount");
}

TEST(StudyRecordsExamTotals, IntegralAveragesAreReadSoTheCentreIsNotEmpty) {
    // An integer is accepted where a floating average is expected, and a zero average stays a set
    // 0.0 instead of becoming absent.
    const auto whole =
        ExamScoreTotalInfoEntity::fromMap(Json{{"avgScore", 80}, {"avgZcsScore", 0}});
    EXPECT_EQ(whole.avgScore, 80.0);
    EXPECT_EQ(whole.avgZcsScore, 0.0);
    EXPECT_EQ(ExamScoreTotalInfoEntity::fromMap(Json{{"avgScore", 80.5}}).avgScore, 80.5);
    // The leniency runs one way only: a count written as 3.0 fails, although an average written as
    // 80 passes.
    for (const Json& bad :
         {Json{{"avgScore", "80"}}, Json{{"totalExamCount", 3.0}}, Json{{"id", 1}}}) {
        SCOPED_TRACE(bad.dump());
        EXPECT_THROW((void)ExamScoreTotalInfoEntity::fromMap(bad), JsonConvertError);
    }
}

TEST(StudyRecordsExamTotals, TextFormEqualityAndHash) {
    const ExamScoreTotalInfoEntity empty = ExamScoreTotalInfoEntity::fromMap(Json::object());
    EXPECT_EQ(empty.toMap().size(), 16u);
    EXPECT_EQ(empty.toString(),
              "ExamScoreTotalInfoEntity(id: null, levelProcess: null, avgScore: null, "
              "avgZcsScore: null, avgNasalScore: null, avgToneScore: null, avgNlhfScore: null, "
              "avgJqxScore: null, avgOtherScore: null, totalDuration: null, totalWordCount: null, "
              "totalWrongCount: null, totalCorrectCount: null, totalExamCount: null, badgeType: "
              "null, wordsScoreUrl: null)");

    const Json map = {{"id", "e1"}, {"avgScore", 85.0}, {"totalExamCount", 4}};
    auto a = ExamScoreTotalInfoEntity::fromMap(map);
    const auto b = ExamScoreTotalInfoEntity::fromMap(map);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a.hash(), b.hash());
    EXPECT_TRUE(
        a.toString().startsWith(u"ExamScoreTotalInfoEntity(id: e1, levelProcess: null, "
                                u"avgScore: 85.0,"));
    // In this entity toMap gives the JSON object and toJson gives its text, the reverse of what
    // the other records' toJson returns.
    EXPECT_EQ(a.toJson(), QString::fromStdString(a.toMap().dump()));
    a.badgeType = 1;
    EXPECT_NE(a, b);
}

TEST(StudyRecordsWordTotals, UnsetAveragesFailTheWrite) {
    // Text in place of the data object does not fail the read; it leaves data unset, and the fault
    // shows only when the model is written.
    const WordsTotalInfoModel model = WordsTotalInfoModel::fromJson(Json{{"data", "x"}});
    EXPECT_FALSE(model.data.isSet());
    EXPECT_THROW((void)model.toJson(), UnsetFieldError);

    // The number 42 is kept as a JSON number in userId, and the missing totalDuration becomes 0.
    // The averages have no such default, so avgZcsScore stays unset and its name must appear in
    // the error.
    const auto totals = WordsTotalInfoData::fromJson(Json{{"userId", 42}, {"avgScore", 1}});
    EXPECT_EQ(totals.totalDuration, 0);
    EXPECT_EQ(totals.userId.json(), 42);
    try {
        (void)totals.toJson();
        FAIL() << "unset averages were written";
    } catch (const UnsetFieldError& error) {
        EXPECT_NE(std::string(error.what()).find("avgZcsScore"), std::string::npos);
    }
    EXPECT_EQ(WordsSubAvgScoreData::fromJson(Json::object()).toJson(),
              (Json{{"totalInfo", nullptr}}));
}

TEST(StudyRecordsDailyScores, RequiredAndDefaultedFields) {
    // Only dateStr is given, so the read succeeds while maxScore has no value; asking for it or
    // for the text form throws.
    const auto day = DailyMaxScoresEntity::fromJson(Json{{"dateStr", "12-01"}});
    EXPECT_EQ(day.dateStr.value(), QStringLiteral("12-01"));
    EXPECT_THROW((void)day.maxScore.value(), UnsetFieldError);
    EXPECT_THROW((void)day.toString(), UnsetFieldError);

    // Unlike the strict records above, this one turns the text "88.5" into a number and gives a
    // missing tone 0.0.
    const auto tones = ToneAvgScoresEntity::fromJson(Json{{"tone1AvgScore", "88.5"}});
    EXPECT_EQ(tones.tone1AvgScore, 88.5);
    EXPECT_EQ(tones.tone4AvgScore, 0.0);
}

}  // namespace
