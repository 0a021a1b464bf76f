/*
 * Checks how an AiPaper turns its stored scores, speeds, volumes and topic figures into grades,
 * levels, tips and warnings, and how a paper is created, noise-adjusted and read back from a table
 * row. Tables of inputs on both sides of each boundary drive the level tests. Levels come from
 * comparing a number with an underscore-separated list of dividers, taken from built-in values,
 * the engine parameters or an argument. What happens to a malformed list depends on its source:
 * some fall back to the built-in values and others throw.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "entity/ai_paper.h"
#include "entity/kt_online_param_model.h"
#include "entity/test_char.h"
#include "entity/test_subject.h"
#include "entity/to_json.h"
#include "generated/json/base/json_convert.h"
#include "utils/score_result/score_utils.h"

using Json = nlohmann::ordered_json;

namespace {

TEST(PaperLevelGrades, ScoreBands) {
    // A lower bound belongs to the better grade, so 97 is 一级甲等 and 96.9 is not. Scores are not
    // rounded first: 91.99 stays below the 92 band.
    const std::pair<double, const char*> cases[] = {
        {100, "一级甲等"},   {97, "一级甲等"}, {96.9, "一级乙等"}, {92, "一级乙等"},
        {91.99, "二级甲等"}, {87, "二级甲等"}, {86.9, "二级乙等"}, {80, "二级乙等"},
        {79.9, "三级甲等"},  {70, "三级甲等"}, {60, "三级乙等"},   {59.99, "不入级"},
    };
    for (const auto& [score, grade] : cases) {
        AiPaper paper;
        paper.score = score;
        EXPECT_EQ(paper.getAiTestGrade(), QString::fromUtf8(grade)) << score;
        // Two separate functions produce the grade, and they have to agree on every boundary.
        EXPECT_EQ(ScoreUtils::getRatingByScore(score), QString::fromUtf8(grade));
    }
}

TEST(PaperLevelSpeed, OverallAndPartLevels) {
    // The middle number of termResult is the speed, so "12;33;3" is speed 33, the first value of
    // level 1.
    const std::pair<const char*, int64_t> overall[] = {
        {"12;0;3", 0}, {"12;32;3", 0}, {"12;33;3", 1}, {"1;42;1", 1},
        {"1;55;1", 2}, {"1;65;1", 3},  {"1;66;1", 4},
    };
    for (const auto& [terms, level] : overall) {
        AiPaper paper;
        paper.termResult = QString::fromUtf8(terms);
        EXPECT_EQ(paper.speedLevel(), level) << terms;
        // Part -1 asks for the overall level, which has to match speedLevel().
        EXPECT_EQ(AiPaper(paper).getSpeedLevel(-1, KtOnlineParamModel{}), level) << terms;
    }
    AiPaper custom;
    custom.termResult = QStringLiteral("1;50;1");
    // Speed 50 lies above all four dividers, which gives the highest level, 4.
    EXPECT_EQ(custom.speedLevel(QStringLiteral("10_20_30_40")), 4);

    const KtOnlineParamModel engine;
    // A part's level is the number of dividers strictly below its speed. With 31_36_67_80, speed
    // 31 gives 0, 32 gives 1, 80 gives 3 and 81 gives 4.
    const struct {
        int64_t part;
        int64_t speed;
        int64_t level;
    } parts[] = {
        {0, 31, 0},  {0, 32, 1},  {0, 80, 3},  {0, 81, 4}, {1, 100, 2},
        {2, 120, 0}, {3, 236, 4}, {3, 205, 2}, {7, 81, 4},  // any other index: speed4
    };
    for (const auto& p : parts) {
        AiPaper paper;
        // The clamped index only picks the field to fill; the getter below still receives the
        // original part, so 7 tests its own handling of large indexes.
        const int64_t index = p.part > 3 ? 3 : p.part;
        int64_t* speeds[] = {&paper.speed1, &paper.speed2, &paper.speed3, &paper.speed4};
        *speeds[index] = p.speed;
        EXPECT_EQ(paper.getSpeedLevel(p.part, engine), p.level) << p.part << " " << p.speed;
    }
    AiPaper paper;
    // speed1 stays at 81 until the check with broken dividers further down, which relies on it.
    paper.speed1 = 81;
    EXPECT_EQ(paper.getSpeedTip(0, engine),
              QStringLiteral("语速太快了，易吞字丢分，建议调整语速。"));
    paper.speed2 = 50;
    EXPECT_EQ(paper.getSpeedTip(1, engine),
              QStringLiteral("语速较慢，易造成拖音丢分，建议调整语速。"));

    // Malformed part dividers read their built-in "31_36_67_80".
    KtOnlineParamModel broken;
    broken.test_speed_dividers_1 = QStringLiteral("31_36_x_80");
    // Speed 81 is above all four built-in dividers, so the fallback gives 4.
    EXPECT_EQ(paper.getSpeedLevel(0, broken), 4);
    // A list passed as an argument gets no such fallback: three dividers instead of four throw.
    EXPECT_THROW(paper.speedLevel(QStringLiteral("1_2_3")), std::invalid_argument);
}

TEST(PaperLevelVolume, PartsAndOverall) {
    // The values sit on the edges: 15 is still level 0, 16 is level 1, 60 is level 2 and 61 is
    // level 3. Part 3 gives level 3 although volume4 is 0, the same level as the overall 61.
    AiPaper paper;
    paper.volume = 61;
    paper.volume1 = 15;
    paper.volume2 = 16;
    paper.volume3 = 60;
    paper.volume4 = 0;
    const std::pair<int64_t, int64_t> cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {-1, 3}, {9, 3}};
    for (const auto& [part, level] : cases) {
        EXPECT_EQ(paper.getVolumeLevel(part), level) << part;
    }
    paper.volume.reset();
    EXPECT_EQ(paper.getVolumeLevel(-1), 0);  // unset counts as 0
    EXPECT_EQ(paper.getVolumeLevel(0, QStringLiteral("20_40_60")), 0);
    // volume3 is 60, so lowering the last divider to 59 lifts it from level 2 to 3; a value equal
    // to a divider does not pass it.
    EXPECT_EQ(paper.getVolumeLevel(2, QStringLiteral("20_40_59")), 3);
    EXPECT_THROW(paper.getVolumeLevel(0, QStringLiteral("20_40")), std::invalid_argument);

    // volume is still unset here and counts as 0, hence the quiet-voice tip. readTips() puts the
    // volume tip first, then a space, then the speed tip.
    paper.termResult = QStringLiteral("1;50;1");
    EXPECT_EQ(paper.readTips(),
              QStringLiteral("音量偏小，不清晰会导致分数误判！ 语速合适，继续保持！"));
    paper.volume = 36;
    EXPECT_EQ(paper.getVolumeTip(-1), QStringLiteral("声量适中，继续保持！"));
}

TEST(PaperTopic, EstimatedScore) {
    AiPaper paper;
    paper.wordScore = 90;
    paper.termScore = 80;
    paper.articleScore = 70;
    // The default weights give 31.5 + 28 + 21 = 80.5, and the factor 0.97 brings that to 78.085.
    EXPECT_DOUBLE_EQ(paper.calTopicEstimateScore(), (90 * 0.35 + 80 * 0.35 + 70 * 0.3) * 0.97);
    // Weights after the third are ignored, so only the word score counts and a factor of 1 leaves
    // it at 90.
    EXPECT_DOUBLE_EQ(paper.calTopicEstimateScore(QStringLiteral("1_0_0_5"), QStringLiteral("1")),
                     90);
    // Too few weights are an error, while extra ones are accepted.
    EXPECT_THROW(paper.calTopicEstimateScore(QStringLiteral("0.5_0.5")), std::invalid_argument);
    EXPECT_THROW(paper.calTopicEstimateScore(QString(), QStringLiteral("1")),
                 std::invalid_argument);
    EXPECT_THROW(paper.calTopicEstimateScore(QStringLiteral("a_b_c")), std::invalid_argument);
    // A missing part score is refused and not counted as zero, which would give a believable but
    // false estimate.
    paper.termScore.reset();
    EXPECT_THROW(paper.calTopicEstimateScore(), std::invalid_argument);
}

TEST(PaperTopic, WarningText) {
    const QStringList noTips;
    // The limits are exclusive: 177 seconds is short and 178 is not, similarity has to exceed 80
    // and the invalid deduction has to exceed 100. Above 100 the text names both short duration
    // and invalid speech, even at 178 seconds. A tip that repeats a phrase already present is not
    // added twice, and with the tip 内容雷同 a similarity of 90 adds no phrase of its own.
    const struct {
        int64_t seconds;
        double similarity;
        double invalidReduce;
        double topicScore;
        QStringList tips;
        const char* expected;
    } cases[] = {
        {178, 80, 0, 90, noTips, ""},
        {177, 80, 0, 90, noTips, "录音有效时长过短。"},
        {178, 80.5, 0, 90, noTips, "可能存在读范文的情况。"},
        {177, 81, 101, 90, noTips, "有效录音时长过短，无效语料过多，可能存在读范文的情况。"},
        {178, 0, 101, 90, noTips, "有效录音时长过短，无效语料过多。"},
        {178, 0, 100, 80, noTips, "请按命题说话要求进行测试。"},
        {178, 0, 0, 80.01, noTips, ""},
        {177,
         0,
         0,
         90,
         {"离题或偏离主题", "录音有效时长过短", "语言不连贯"},
         "录音有效时长过短，离题或偏离主题，语言不连贯。"},
        // The phrase was rewritten, so the short-duration tip is still appended.
        {177,
         0,
         101,
         90,
         {"录音有效时长过短", "无效语料过多"},
         "有效录音时长过短，无效语料过多，录音有效时长过短。"},
        {178, 90, 0, 90, {"内容雷同"}, "内容雷同。"},
        {178, 0, 0, 90, {"内容雷同"}, "内容雷同。"},
    };
    for (const auto& c : cases) {
        AiPaper paper;
        paper.topicSpeakSec = c.seconds;
        paper.topicRepetitionRate = c.similarity;
        paper.topicScore = c.topicScore;
        // The last argument is the topic score at or below which the request to follow the topic
        // rules appears: 80 triggers it and 80.01 does not.
        EXPECT_EQ(paper.getTopicWarning(c.invalidReduce, c.tips, 80), QString::fromUtf8(c.expected))
            << c.expected;
    }
}

TEST(PaperTopic, WordSetSimilarity) {
    // The result is shared words divided by all distinct words, ignoring case and repeats: {a, b}
    // against {a, b, c} is 2/3. Splitting at spaces keeps empty words, so " a" holds an empty word
    // and a, and shares one of two with "a".
    const struct {
        const char* first;
        const char* second;
        double similarity;
    } cases[] = {
        {"a b", "A B c", 2.0 / 3}, {"", "", 1.0},         {"ab", "ab", 1.0},
        {"ab", "cd", 0.0},         {"a a b", "a b", 1.0}, {" a", "a", 0.5},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(
            AiPaper::jaccardSimilarity(QString::fromUtf8(c.first), QString::fromUtf8(c.second)),
            c.similarity)
            << c.first << "|" << c.second;
    }
}

TEST(PaperExtras, NewPaperWithParamsAndNoiseDeduction) {
    AiPaperParams params;
    params.id = QStringLiteral("given");
    params.userId = QStringLiteral("u7");
    // This differs from the time passed to withParams, so the id below shows which of the two is
    // used. The id given in params is not kept either.
    params.timeStamp = 1700000000000;
    params.testIndex = 3;
    params.engine = 55;
    params.auFormat = QStringLiteral("mp3");
    const AiPaper paper = AiPaper::withParams(params, QStringLiteral("u7"), 1700000000123);
    EXPECT_EQ(paper.id, QStringLiteral("u7_1700000000123"));
    EXPECT_FALSE(paper.version.has_value());  // given as absent
    EXPECT_EQ(paper.engine, 55);
    EXPECT_EQ(paper.testIndex, 3);
    EXPECT_EQ(paper.auFormat, QStringLiteral("mp3"));
    EXPECT_EQ(paper.estimateType, 4);
    EXPECT_EQ(paper.snrReduce, 0.0);
    EXPECT_EQ(paper.articleTitle, QString());

    KtOnlineParamModel engine;
    AiPaper noisy;
    noisy.snr1 = -20;
    noisy.snr2 = 5;
    noisy.snr4 = 8;
    noisy.ep = QStringLiteral(R"({"t1":3})");
    // The same readings are run twice: with the switch off they deduct nothing, and with it on
    // they give 1.5. snr3 is left unset throughout.
    noisy.updateSnrReduceBeforeSave(engine);
    EXPECT_EQ(noisy.snrReduce, 0.0);  // the deduction is off unless switched on
    engine.snrReduceSwitch = QStringLiteral("on");
    noisy.updateSnrReduceBeforeSave(engine);
    EXPECT_EQ(noisy.snrReduce, 1.5);
    // The deduction is appended to the extras as snr, and the key already there keeps its place
    // and value.
    EXPECT_EQ(noisy.ep, QStringLiteral(R"({"t1":3,"snr":1.5})"));

    noisy.ep = QStringLiteral("[1]");
    // Extras that are valid JSON but not an object are refused, and the text is left as it was.
    EXPECT_THROW(noisy.updateSnrReduceBeforeSave(engine), JsonConvertError);
    EXPECT_EQ(noisy.ep, QStringLiteral("[1]"));
}

TEST(PaperExtras, RecordsWithoutShortFormRefuseIt) {
    // Returns the exception's text so the wording can be compared too. Only UnimplementedError is
    // caught; any other exception leaves the lambda and fails the test.
    const auto message = [](auto&& call) {
        try {
            call();
        } catch (const UnimplementedError& error) {
            return std::string(error.what());
        }
        return std::string("no error");
    };
    const std::string expected = "toJsonOss() has not been implemented.";
    EXPECT_EQ(message([] { AiPaper().toJsonOss(); }), expected);
    EXPECT_EQ(message([] { TestChar().toJsonOss(); }), expected);
    EXPECT_EQ(message([] { TestSubject().toJsonOss(); }), expected);
}

// A row as table ai_paper stores it after a course passage test.
constexpr const char* kPaperRowFixture = R"({
  "id": "u9_1700000000000", "version": 13, "type": 1, "contentId": "c12", "subIndex": 2,
  "userId": "u9", "timeStamp": 1700000000000, "scoreTime": "1700000005000", "engine": 51,
  "rank": 999, "score": 86.5, "defeatPercent": 0, "zcsScore": 0.0, "nasalScore": 0.0,
  "toneScore": 0.0, "nlhfScore": 0.0, "jqxScore": 0.0, "otherScore": 0.0,
  "contentName": "我的朋友", "rklSampleAudioUrl": "", "audioPath": "", "testIndex": 4,
  "regionTestIndex": "", "auFormat": "mp3", "wordScore": 0.0, "termScore": 0.0,
  "articleScore": 86.5, "topicScore": 0.0, "duration": 0, "duxueStudentTaskDetailId": 0,
  "volume": 40, "speed1": 0, "speed2": 0, "speed3": 210, "speed4": 0, "volume1": 0,
  "volume2": 0, "volume3": 40, "volume4": 0, "fluency1": 0, "fluency2": 0, "fluency3": 88,
  "fluency4": 0, "type1": 0, "wordAuCount": 0, "termAuCount": 1, "articleAuCount": 0,
  "urlPath": "https://h/zeltest/test_org_bc/", "termResult": "0;210;0", "wordQuantity": 0,
  "engineOnline": 0, "engineVersion": 0, "articleTitle": "我的朋友", "topicChoose": 0,
  "topicTitle": "", "topicTitle2": "", "topicSpeakSec": 0, "topicRepetitionRate": 0.0,
  "topicPauseTimes": 0, "articlePauseCount": 7, "articleStandardPause": 50,
  "topicEffectiveDuration": 0, "topicKeyWordTimes": 0, "topicInvalidTimes": 0,
  "topicRepeatTimes": 0, "topicDialectWordTimes": 0, "courseName": "短文", "rklTestTime": 0,
  "rklTeacherExample": "", "estimateType": 4, "errorType": 0, "roomType": 0,
  "needFeedback": 0, "snr3": 12.0, "snrReduce": 0.0,
  "ep": "{\"t5\":7,\"t6\":50,\"t20\":\"我的朋友\"}", "topicOsrText": ""
})";

// The fixture leaves out columns without a value, such as wordResult and snr1. They have to stay
// unset on reading and be omitted again on writing, or the comparison with the original row fails.
TEST(PaperRowFixture, ReadsBackIntoTheSameRow) {
    const Json row = Json::parse(kPaperRowFixture);
    AiPaper paper = AiPaper::fromJson(row);
    EXPECT_EQ(paper.id, QStringLiteral("u9_1700000000000"));
    EXPECT_EQ(paper.score, 86.5);
    EXPECT_FALSE(paper.wordResult.has_value());
    EXPECT_FALSE(paper.snr1.has_value());
    EXPECT_EQ(paper.snr3, 12.0);
    // The speed comes from the middle number of the row's termResult, "0;210;0".
    EXPECT_EQ(paper.speed(), 210);
    EXPECT_EQ(paper.toRow(), row);  // same keys, same order, same values

    // The extras carry 7 under t5 and 50 under t6, the same figures as the two columns, so
    // applying them must change nothing.
    paper.setParamFromEp();
    EXPECT_EQ(paper.articlePauseCount, 7);
    EXPECT_EQ(paper.articleStandardPause, 50);

    // The edits go to a copy, and a value of the wrong kind costs only its own field; the rest of
    // the paper still loads.
    Json wrongKinds = row;
    wrongKinds["score"] = "high";
    wrongKinds["version"] = Json::array();
    const AiPaper lenient = AiPaper::fromJson(wrongKinds);
    EXPECT_EQ(lenient.score, 0.0);  // not convertible: the default stays
    EXPECT_EQ(lenient.version, 13);
}

}  // namespace
