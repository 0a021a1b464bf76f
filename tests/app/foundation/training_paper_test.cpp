/*
 * Exercises a training run's record: its defaults, its three serialised forms, its running
 * averages and the texts and names derived from it. The fixture installs a logged-in user and a
 * content address first, because a new run takes its user id and URL path from them. The long JSON
 * form, the object-storage form and the table row carry different sets of fields, so a new field
 * has to be considered for each. The averages are folded group by group into fields of the run
 * itself, with the count stored beside the average. The last test reads a run embedded in a
 * teacher's comment.
 */
#include <gtest/gtest.h>

#include <iterator>

#include <memory>

#include <nlohmann/json.hpp>

#include "entity/duxue_comments_entity.h"
#include "entity/train_ai_paper.h"
#include "framework/service_settings.h"
#include "generated/json/base/json_convert.h"
#include "generated/json/base/record_io.h"
#include "http/network_session.h"
#include "support/record_fields.h"
#include "support/test_app_context.h"

using Json = nlohmann::ordered_json;

namespace {

// The table columns among a record's declared fields.
class TrainingPaperTest : public ::testing::Test {
protected:
    // Runs for each test before its body, so every test begins with user u7 even after another one
    // has removed the session.
    TrainingPaperTest() {
        auto session = std::make_shared<FixedNetworkSession>();
        session->setUserId(QStringLiteral("u7"));
        TestAppContext::current().useNetworkSession(session);
        // Changes a copy of the current settings, which leaves everything but the content address
        // as it was.
        ServiceSettings settings = serviceSettings();
        settings.contentBase = QStringLiteral("https://content.example/");
        TestAppContext::current().useSettings(settings);
    }

    // Type 2 is handled differently from type 1 in names and paths, so the tests pick the type
    // explicitly. The default id is the one their expected file names contain.
    static TrainAiPaper run(int64_t trainType, const QString& id = QStringLiteral("u_1")) {
        TrainAiPaper::Args args;
        args.id = id;
        args.trainType = trainType;
        return TrainAiPaper(args);
    }
};

TEST_F(TrainingPaperTest, NewRunBelongsToTheLoggedInUser) {
    const TrainAiPaper paper;
    EXPECT_EQ(paper.userId, QStringLiteral("u7"));
    EXPECT_EQ(paper.wordType, 1);
    EXPECT_EQ(paper.auFormat, QStringLiteral("mp3"));
    EXPECT_EQ(paper.urlPath, QStringLiteral("https://content.example/zeltest/train/result/"));
    EXPECT_TRUE(paper.isOver());  // no groups yet
    // The stored user wins over the logged-in one when the JSON holds one.
    EXPECT_EQ(TrainAiPaper::fromJson(Json{{"userId", "other"}}).userId, QStringLiteral("other"));
}

TEST_F(TrainingPaperTest, WithoutALoggedInUserNoRunCanBeMade) {
    // Removing the session makes direct construction throw, while the generic converter reports
    // the same condition as an empty optional.
    TestAppContext::current().useNetworkSession(nullptr);
    EXPECT_THROW(TrainAiPaper{}, NoLoggedInUserError);
    EXPECT_EQ(jsonConvert.convert<TrainAiPaper>(Json::object()), std::nullopt);
    // A comment still reads; only its training result is missing.
    const auto comment = DuxueCommentsEntity::fromJson(
        Json{{"adminName", "王老师"}, {"wordsScore", {{"id", "u_1"}}}, {"score", {{"id", "p1"}}}});
    EXPECT_FALSE(comment.wordsScore.has_value());
    ASSERT_TRUE(comment.score.has_value());
    EXPECT_EQ(comment.score->id, QStringLiteral("p1"));
}

// Unset optional values are written as explicit nulls, so the number of keys stays at 33 whatever
// the run holds. The ordered JSON type keeps insertion order, which is what makes the checks on
// the first and last key meaningful.
TEST_F(TrainingPaperTest, LongFormRoundTripsItsThirtyThreeKeys) {
    TrainAiPaper paper = run(1);
    paper.score = 85.0;
    paper.zcsCount = 3;
    paper.localState = 1;
    paper.ev = QStringLiteral("z:80");
    const Json written = paper.toJson();

    ASSERT_EQ(written.size(), 33u);
    EXPECT_EQ(written.begin().key(), "duxueStudentTaskDetailId");
    EXPECT_EQ(std::prev(written.end()).key(), "localState");
    EXPECT_TRUE(written["timeStamp"].is_null());
    EXPECT_TRUE(written["wordsUrl"].is_null());
    // A whole score must still be written as a decimal number, "85.0" and not "85".
    EXPECT_EQ(written["score"].dump(), "85.0");
    EXPECT_FALSE(written.contains("ev"));

    const TrainAiPaper back = TrainAiPaper::fromJson(written);
    EXPECT_EQ(back.toJson(), written);
    EXPECT_TRUE(back.ev.isEmpty());
}

// This form names the id "wid" and writes the averages without most of their counts. A run read
// back therefore has nasalCount 0 although 4 was set, and wordType returns to its default of 1
// instead of 3.
TEST_F(TrainingPaperTest, ObjectStorageFormLeavesOutTheLocalFields) {
    TrainAiPaper paper = run(2);
    paper.wordType = 3;
    paper.duxueStudentTaskDetailId = 9;
    paper.nasalCount = 4;
    paper.speed = 120;
    paper.localState = 1;
    paper.scoreSubType = QStringLiteral("an");
    const Json oss = paper.toJsonOss();

    const std::vector<std::string> expected{"wid",        "trainType",    "version",
                                            "userId",     "timeStamp",    "subCount",
                                            "auFormat",   "scoreType",    "wordCount",
                                            "duration",   "score",        "zcsScore",
                                            "nasalScore", "toneScore",    "nlhfScore",
                                            "jqxScore",   "otherScore",   "wordsUrl",
                                            "urlPath",    "wrongCount",   "correctCount",
                                            "overCount",  "scoreSubType", "scoreMultiSubType",
                                            "ev"};
    // Compares the names in sequence, so reordering the keys fails here just as adding or removing
    // one does.
    EXPECT_EQ(jsonKeys(oss), expected);
    EXPECT_EQ(oss["wid"], "u_1");

    const TrainAiPaper back = TrainAiPaper::fromJsonOss(oss);
    EXPECT_EQ(back.id, QStringLiteral("u_1"));
    EXPECT_EQ(back.wordType, 1);
    EXPECT_EQ(back.nasalCount, 0);
    EXPECT_EQ(back.speed, 0);
    EXPECT_EQ(back.localState, 0);
    EXPECT_EQ(back.duxueStudentTaskDetailId, 0);
    EXPECT_EQ(back.scoreSubType, QStringLiteral("an"));
}

// Unlike the long form, the row omits an unset value instead of writing null: 36 columns less
// wordsUrl give 35. Empty strings such as ev are still written.
TEST_F(TrainingPaperTest, RowHoldsEveryColumnAndReadsBackWithoutTheUploadFields) {
    TrainAiPaper paper = run(1);
    paper.timeStamp = 1700000000000;
    paper.scoreMultiSubType = QStringLiteral("1,2");
    const Json row = paper.toRow();

    EXPECT_EQ(row.size(), 35u);  // every column but the empty wordsUrl
    const auto columns = namedColumns(TrainAiPaper::declaredFields());
    ASSERT_EQ(columns.size(), 36u);
    EXPECT_EQ(columns[0].name, "duxueStudentTaskDetailId");
    EXPECT_EQ(columns[1].name, "id");
    // The primary key is the second column, so code must find it by its flag and not by position.
    EXPECT_TRUE(columns[1].primaryKey);
    EXPECT_EQ(columns[35].name, "ev");

    const TrainAiPaper back = TrainAiPaper::fromJson(row);
    EXPECT_EQ(back.timeStamp, 1700000000000);
    // The row does contain this value, but the long-form reader does not pick it up.
    EXPECT_TRUE(back.scoreMultiSubType.isEmpty());
}

TEST_F(TrainingPaperTest, CopyLeavesTheServerSideTypesEmpty) {
    TrainAiPaper paper = run(2, QStringLiteral("t_9"));
    paper.score = 77.5;
    paper.localState = 1;
    paper.speed = 180;
    paper.wordsUrl = QStringLiteral("words.json");
    paper.scoreSubType = QStringLiteral("zcs");
    paper.scoreMultiSubType = QStringLiteral("zcs,nasal");
    paper.ev = QStringLiteral("{\"a\":1}");

    // Copying needs no login: every field it keeps comes from the paper.
    TestAppContext::current().useNetworkSession(nullptr);
    const TrainAiPaper copy = paper.copyWith();
    EXPECT_TRUE(copy.scoreSubType.isEmpty());
    EXPECT_TRUE(copy.scoreMultiSubType.isEmpty());
    EXPECT_TRUE(copy.ev.isEmpty());
    // Plain copy construction keeps all fields, unlike copyWith, so the three that copyWith drops
    // are cleared by hand to build the expected row.
    TrainAiPaper expected = paper;
    expected.scoreSubType.clear();
    expected.scoreMultiSubType.clear();
    expected.ev.clear();
    EXPECT_EQ(copy.toRow(), expected.toRow());
    // The long forms match even though the three type fields differ, because that form does not
    // contain them.
    EXPECT_EQ(copy.toJson(), paper.toJson());
    EXPECT_EQ(copy.userId, QStringLiteral("u7"));
    EXPECT_EQ(copy.localState, 1);
}

// Each call passes a group's word count and the sum of its scores. Two words totalling 170 average
// 85; one more word with 70 gives (85 * 2 + 70) / 3 = 80. An empty group leaves the count at 0
// whatever its sum.
TEST_F(TrainingPaperTest, RunningAveragesFoldGroupsIn) {
    TrainAiPaper paper = run(1);
    paper.calculateScore(0, 170);
    EXPECT_EQ(paper.wordCount, 0);
    paper.calculateScore(2, 170);
    EXPECT_EQ(paper.score, 85.0);
    EXPECT_EQ(paper.wordCount, 2);
    paper.calculateScore(1, 70);
    EXPECT_EQ(paper.score, 80.0);
    EXPECT_EQ(paper.wordCount, 3);

    paper.calculateToneScore(3, 1);
    // Averages are rounded to two decimals, so 1 / 3 is kept as 0.33.
    EXPECT_EQ(paper.toneScore, 0.33);
    EXPECT_EQ(paper.toneCount, 3);

    // Each category folds into its own pair of fields.
    const struct {
        void (TrainAiPaper::*fold)(int64_t, double);
        double TrainAiPaper::*average;
        int64_t TrainAiPaper::*count;
    } categories[] = {
        {&TrainAiPaper::calculateZcsScore, &TrainAiPaper::zcsScore, &TrainAiPaper::zcsCount},
        {&TrainAiPaper::calculateNasalScore, &TrainAiPaper::nasalScore, &TrainAiPaper::nasalCount},
        {&TrainAiPaper::calculateNlhfScore, &TrainAiPaper::nlhfScore, &TrainAiPaper::nlhfCount},
        {&TrainAiPaper::calculateJqxScore, &TrainAiPaper::jqxScore, &TrainAiPaper::jqxCount},
        {&TrainAiPaper::calculateOtherScore, &TrainAiPaper::otherScore, &TrainAiPaper::otherCount},
    };
    for (const auto& category : categories) {
        // A fresh run per category shows that a fold leaves the overall score and word count at
        // zero.
        TrainAiPaper fresh = run(1);
        (fresh.*category.fold)(4, 300);
        EXPECT_EQ(fresh.*category.average, 75.0);
        EXPECT_EQ(fresh.*category.count, 4);
        EXPECT_EQ(fresh.score, 0.0);
        EXPECT_EQ(fresh.wordCount, 0);
    }
}

// Arguments are seconds and characters, and the speed is in characters per minute. The earlier 120
// characters at speed 120 stand for 60 s, so adding 30 characters in 30 s gives 150 in 90 s, which
// is 100. A negative value in either argument discards the whole reading.
TEST_F(TrainingPaperTest, ReadingSpeedAddsEarlierReadings) {
    TrainAiPaper paper = run(1);
    paper.saveSpeed(60, 120);
    EXPECT_EQ(paper.speed, 120);
    EXPECT_EQ(paper.realReadCount, 120);
    paper.saveSpeed(30, 30);
    EXPECT_EQ(paper.speed, 100);
    EXPECT_EQ(paper.realReadCount, 150);

    paper.saveSpeed(-1, 10);
    paper.saveSpeed(10, -1);
    EXPECT_EQ(paper.speed, 100);
    EXPECT_EQ(paper.realReadCount, 150);
}

TEST_F(TrainingPaperTest, ReadingWithoutAnyTimeChangesNothing) {
    TrainAiPaper paper = run(1);
    paper.saveSpeed(0, 40);
    EXPECT_EQ(paper.speed, 0);
    EXPECT_EQ(paper.realReadCount, 0);
    // With an earlier reading the time of its characters still counts.
    paper.saveSpeed(60, 60);
    // The first 60 characters took 60 s and these add no time, so 120 characters in one minute
    // give 120.
    paper.saveSpeed(0, 60);
    EXPECT_EQ(paper.speed, 120);
    EXPECT_EQ(paper.realReadCount, 120);
}

// The wrong-word part depends on wordCount, not on wrongCount: with no words, 4 wrong ones go
// unmentioned and the title ends in a blank. The corrected part needs a positive correctCount, and
// the comma appears only when both parts do.
TEST_F(TrainingPaperTest, ListTitles) {
    const struct {
        double score;
        int64_t wordCount;
        int64_t wrongCount;
        int64_t correctCount;
        const char* title;
    } cases[] = {
        {85.5, 10, 2, 3, "85.50分 错字2个，消灭3个字"},
        {0, 0, 0, 3, "0.00分 消灭3个字"},
        {72.5, 5, 0, 0, "72.50分 错字0个"},
        {60, 0, 4, 0, "60.00分 "},
    };
    for (const auto& c : cases) {
        TrainAiPaper paper = run(1);
        paper.score = c.score;
        paper.wordCount = c.wordCount;
        paper.wrongCount = c.wrongCount;
        paper.correctCount = c.correctCount;
        EXPECT_EQ(paper.getListTitle(), QString::fromUtf8(c.title));
    }
}

// Type 2 has its own list of names, ending at word type 4. Types 0 and 1 share the other list,
// which runs up to 7. A number outside the list gives an empty name.
TEST_F(TrainingPaperTest, WordTypeNames) {
    const struct {
        int64_t trainType;
        int64_t wordType;
        const char* name;
    } cases[] = {
        {2, 0, "常错字"}, {2, 4, "持续性错误字词"}, {2, 5, ""}, {1, 0, "综合训练"}, {1, 3, "nl/hf"},
        {0, 6, "声调"},   {1, 7, "单项训练"},       {1, 8, ""}, {1, -1, ""},
    };
    for (const auto& c : cases) {
        TrainAiPaper paper = run(c.trainType);
        paper.wordType = c.wordType;
        EXPECT_EQ(paper.getWordTypeStr(), QString::fromUtf8(c.name))
            << c.trainType << "/" << c.wordType;
    }
}

TEST_F(TrainingPaperTest, FileNamesAndAddresses) {
    TrainAiPaper basic = run(1);
    basic.score = 90;
    // The address is rebuilt from urlPath and the current score on each call, so the score must be
    // final before this runs.
    basic.setWordsUrl();
    EXPECT_EQ(basic.wordsUrl, basic.urlPath + QStringLiteral("kt_90.0_u_1.json"));
    basic.score = 85.5;
    basic.setWordsUrl(false);
    EXPECT_EQ(basic.wordsUrl, basic.urlPath + QStringLiteral("xs_85.5_u_1.json"));

    // These two getters differ in one letter's case: the first omits the extension, the second
    // adds it.
    EXPECT_EQ(basic.getAuFilename(2), QStringLiteral("u_1_2"));
    EXPECT_EQ(basic.getAuFileName(2), QStringLiteral("u_1_2.mp3"));
    EXPECT_EQ(basic.localPath(), QStringLiteral("trainDir/"));
    const TrainAiPaper intensive = run(2);
    // For type 2 getAuFilename ignores the index, and getAuName is the one that adds it. The
    // directory carries the run's id here, whereas type 1 runs share one directory and are told
    // apart by file name.
    EXPECT_EQ(intensive.getAuFilename(2), QStringLiteral("u_1"));
    EXPECT_EQ(intensive.getAuName(2), QStringLiteral("u_1_2"));
    EXPECT_EQ(intensive.localPath(), QStringLiteral("trainIntensiveDir/u_1/"));
}

// Despite the method's name the result is in minutes, rounded to the nearest with halves going up:
// 89 s gives 1 and 90 s gives 2. Zero seconds still counts as one minute.
TEST_F(TrainingPaperTest, DurationInWholeMinutesAtLeastOne) {
    const std::pair<int64_t, int64_t> cases[] = {{0, 1}, {89, 1}, {90, 2}, {149, 2}, {150, 3}};
    for (const auto& [seconds, minutes] : cases) {
        TrainAiPaper paper = run(1);
        paper.duration = seconds;
        EXPECT_EQ(paper.durationSec(), minutes) << seconds;
    }
}

TEST_F(TrainingPaperTest, CommentCarriesATrainingRun) {
    // The nested run is deliberately sparse and has its type as the string "2", which must be read
    // as a number.
    const Json reply{{"createTime", 1700000000},
                     {"adminName", "王老师"},
                     {"commentTitle", "训练点评"},
                     {"commentContent", "不错"},
                     {"commentAudio", ""},
                     {"wordsScore", {{"id", "u_1"}, {"score", 80}, {"trainType", "2"}}},
                     {"bcscore", nullptr},
                     {"score", nullptr},
                     {"commentPosition", "强化训练"},
                     {"commentPositionType", -1}};
    const auto comment = DuxueCommentsEntity::fromJson(reply);
    ASSERT_TRUE(comment.wordsScore.has_value());
    EXPECT_EQ(comment.wordsScore->score, 80.0);
    EXPECT_EQ(comment.wordsScore->trainType, 2);
    EXPECT_EQ(comment.commentPositionType, -1);

    const Json written = comment.toJson();
    EXPECT_EQ(jsonKeys(written), jsonKeys(reply));
    // The three keys received grow to the full long form on writing, so the stable comparison is
    // between two written forms, not with the reply.
    EXPECT_EQ(written["wordsScore"].size(), 33u);
    EXPECT_TRUE(written["bcscore"].is_null());
    EXPECT_EQ(DuxueCommentsEntity::fromJson(written).toJson(), written);
}

}  // namespace
