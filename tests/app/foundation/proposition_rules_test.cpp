/*
 * Tests the parts from which the speaking deductions are built: the rule set with its defaults,
 * the step lookup, the switches, the pause counter and the text checks on a transcript. Rules come
 * from JSON, and their underscore-separated lists feed TopicUtils::getScoreOfRange, which turns a
 * count or a percentage into marks. The inputs for that lookup are produced by calStopCount,
 * isInvalidWords and countKeywordsOptimized. The two kinds of parameter text differ in strictness:
 * the rules fall back to defaults for unusable values, while the analysis parameters throw.
 */
#include <gtest/gtest.h>

#include <iterator>

#include <memory>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "entity/ai_paper.h"
#include "entity/online_param_model.h"
#include "entity/test_subject.h"
#include "entity/topic_course_test_op.h"
#include "generated/json/base/json_convert.h"
#include "utils/string_utils.h"
#include "utils/test/test_utils.h"
#include "utils/test/topic_utils.h"

using Json = nlohmann::ordered_json;

namespace {

TEST(TopicCourseTestOPTest, EmptyObjectGivesTheDefaultsAndWritesAllKeys) {
    const TopicCourseTestOP rules = TopicCourseTestOP::fromJson(Json::object());
    EXPECT_EQ(rules, TopicCourseTestOP{});

    const Json written = rules.toJson();
    // Guards the look at the last key below: std::prev needs a non-empty object. First and last
    // key can be checked because ordered_json keeps insertion order.
    ASSERT_EQ(written.size(), 41u);
    EXPECT_EQ(written.begin().key(), "mainTagSwitch");
    EXPECT_EQ(std::prev(written.end()).key(), "similarityReduceScore");
    EXPECT_EQ(written["keyWordReduceScore"], "15_8_5_0");
    EXPECT_TRUE(written["lossRatio"].is_number_float());
    // A whole number held as a double is written with its decimal, 60.0, so a reader still sees a
    // floating-point value.
    EXPECT_EQ(written["lotLossRatio"].dump(), "60.0");
    EXPECT_EQ(written["closeTencentEngineStr"], "注：本次命题说话录音不保存");
}

TEST(TopicCourseTestOPTest, ValuesAreConvertedOrLeaveTheDefault) {
    // Each field stands alone: the texts 4 and 0 convert to a number and to false, the integer 12
    // widens to 12.0, and many and null leave their defaults without spoiling the rest.
    const TopicCourseTestOP rules =
        TopicCourseTestOP::fromJson(Json{{"keyWordTimes", "4"},
                                         {"keyWordSwitch", "0"},
                                         {"pauseTimes", "many"},
                                         {"lossRatio", 12},
                                         {"similarityReduceLevel", nullptr}});
    EXPECT_EQ(rules.keyWordTimes, 4);
    EXPECT_FALSE(rules.keyWordSwitch);
    EXPECT_EQ(rules.pauseTimes, 5);
    EXPECT_EQ(rules.lossRatio, 12.0);
    EXPECT_EQ(rules.similarityReduceLevel, QStringLiteral("60_70_80"));
}

TEST(TopicCourseTestOPTest, RulesInUseFallBackToTheBuiltInOnes) {
    // Nothing has been loaded into the parameters yet, so the rules field is unset and the
    // defaults apply.
    OnlineParamModel params{OnlineParamHosts{}};
    EXPECT_EQ(topicCourseTestOP(params), TopicCourseTestOP{});
    TopicCourseTestOP served;
    served.keyWordTimes = 9;
    params.topic_course_test_op = served;
    EXPECT_EQ(topicCourseTestOP(params).keyWordTimes, 9);
}

TEST(TopicStepLookupTest, ValuesFallIntoTheirSteps) {
    // A step runs from its level up to, but not including, the next one, and the last is open
    // upwards. For 5_7_10, 9 lies in 7 to 10 and takes the second score, 5; 4 lies below the first
    // level and gives 0. The scores need not rise: 15_8_5_0 costs most at 0 hits.
    const struct {
        int64_t value;
        const char* levels;
        const char* scores;
        double expected;
    } cases[] = {
        {4, "5_7_10", "2.5_5_7.5", 0},
        {5, "5_7_10", "2.5_5_7.5", 2.5},
        {6, "5_7_10", "2.5_5_7.5", 2.5},
        {7, "5_7_10", "2.5_5_7.5", 5},
        {9, "5_7_10", "2.5_5_7.5", 5},
        {10, "5_7_10", "2.5_5_7.5", 7.5},
        {1000, "5_7_10", "2.5_5_7.5", 7.5},
        {0, "0_1_2_3", "15_8_5_0", 15},
        {1, "0_1_2_3", "15_8_5_0", 8},
        {2, "0_1_2_3", "15_8_5_0", 5},
        {7, "0_1_2_3", "15_8_5_0", 0},
        {59, "60_70_80", "9_12_15", 0},
        {60, "60_70_80", "9_12_15", 9},
        {79, "60_70_80", "9_12_15", 12},
        {100, "60_70_80", "9_12_15", 15},
        {19, "5_7_10_15_20", "2.5_5_7.5_10_100", 10},
        {20, "5_7_10_15_20", "2.5_5_7.5_10_100", 100},
        // Lists of different lengths switch the deduction off.
        {12, "1_5_10_15", "0_0.5_1_2_3", 0},
        // Equal neighbours make a step open upwards.
        {5, "5_5_10", "1_2_3", 1},
        {50, "5_5_10", "1_2_3", 1},
        {4, "5_5_10", "1_2_3", 0},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(TopicUtils::getScoreOfRange(c.value, QString::fromLatin1(c.levels),
                                                     QString::fromLatin1(c.scores)),
                         c.expected)
            << c.value << " in " << c.levels;
    }
}

TEST(TopicStepLookupTest, MalformedListItemsFail) {
    // Levels have to be whole numbers, so 2.5 fails here, although the score lists may hold such
    // values.
    EXPECT_THROW(TopicUtils::getScoreOfRange(3, QStringLiteral("2.5_5"), QStringLiteral("1_2")),
                 std::invalid_argument);
    // An empty item counts as malformed too; it is not skipped.
    EXPECT_THROW(TopicUtils::getScoreOfRange(3, QStringLiteral("_5"), QStringLiteral("1_2")),
                 std::invalid_argument);
    // The value 5 falls into the second step, whose score is the unreadable one.
    EXPECT_THROW(TopicUtils::getScoreOfRange(5, QStringLiteral("1_5"), QStringLiteral("1_x")),
                 std::invalid_argument);
}

TEST(TopicDeductionsTest, SwitchesTurnDeductionsOff) {
    TopicCourseTestOP rules;
    AiPaper paper;
    paper.topicInvalidTimes = 30;
    paper.topicRepeatTimes = 7;
    // Thirty fillers and seven repeats reach the top step of their lists, 5 marks each.
    EXPECT_EQ(TopicUtils::reduceInvalidWordScore(rules, paper), 10.0);  // 5 + 5
    EXPECT_EQ(TopicUtils::reduceKeyWordScore(rules, 0), 15.0);
    EXPECT_EQ(TopicUtils::reducePauseScore(rules, 10), 7.5);
    EXPECT_EQ(TopicUtils::reduceSimilarityScore(rules, 80), 15.0);

    rules.repeatSwitch = false;
    // Gives 0, not the 5 for fillers: the combined deduction needs both switches on.
    EXPECT_EQ(TopicUtils::reduceInvalidWordScore(rules, paper), 0.0);
    // Switched back on so that the next zero is owed to invalidSwitch alone.
    rules.repeatSwitch = true;
    rules.invalidSwitch = false;
    EXPECT_EQ(TopicUtils::reduceInvalidWordScore(rules, paper), 0.0);
    rules.keyWordSwitch = false;
    rules.pauseSwitch = false;
    rules.similarityReduceSwitch = false;
    EXPECT_EQ(TopicUtils::reduceKeyWordScore(rules, 0), 0.0);
    EXPECT_EQ(TopicUtils::reducePauseScore(rules, 10), 0.0);
    EXPECT_EQ(TopicUtils::reduceSimilarityScore(rules, 80), 0.0);
}

TEST(TopicAnalysisParamsTest, BuiltInAndMalformedParameterTexts) {
    // An empty text selects the built-in parameters as a whole. A text that is present is not
    // filled up from them, so one without invalidWords leaves that field without a value.
    const auto builtIn = TopicUtils::topicTestOP(QString());
    EXPECT_EQ(builtIn.pauseInterval, 3000);
    EXPECT_EQ(builtIn.invalidWords, QStringLiteral("嗯-啊-额-哦-这-那-恩-呃-呃呃-额额"));
    EXPECT_EQ(TopicUtils::topicTestOP(QStringLiteral(R"({"pauseInterval":2000})")).invalidWords,
              std::nullopt);
    // Types are strict here: 3000 as a string is refused, while the rule set above accepts 4 as a
    // string.
    for (const char* bad : {"not json", "[1]", R"({"pauseInterval":"3000"})",
                            R"({"pauseInterval":3000,"invalidWords":5})"}) {
        EXPECT_THROW(TopicUtils::topicTestOP(QString::fromUtf8(bad)), JsonConvertError) << bad;
    }
}

TEST(TopicPauseCountTest, GapsLongerThanTheIntervalCount) {
    TestSubject item;
    // A gap runs from the ending of one mark to the start of the next, and a pair lacking either
    // time is left out. The gap after 6300 has no start and the one after 13000 no ending, so
    // neither counts, however far apart the marks are.
    const std::vector<std::pair<std::optional<int64_t>, std::optional<int64_t>>> marks{
        {0, 100},      {3100, 3200},           // exactly 3000 ms: no pause
        {6201, 6300},  {std::nullopt, 6400},   // 3001 ms: a pause; then a missing start
        {9500, 9600},  {13000, std::nullopt},  // 3100 and 3400 ms: two pauses
        {20000, 20100}};                       // after a missing ending: skipped
    for (const auto& [start, ending] : marks) {
        auto mark = std::make_shared<DyeWordPin>();
        mark->start = start;
        mark->ending = ending;
        item.dyeWordPins.push_back(mark);
    }
    // The empty text means the built-in 3000 ms, and the comparison is strict. Lowering the
    // interval to 2999 below adds the gap of exactly 3000 ms, hence 4.
    EXPECT_EQ(TestUtils::calStopCount(item, QString()), 3);
    EXPECT_EQ(TestUtils::calStopCount(item, QStringLiteral(R"({"pauseInterval":2999})")), 4);
    EXPECT_THROW(TestUtils::calStopCount(item, QStringLiteral("{")), JsonConvertError);
}

TEST(TranscriptChecksTest, FillerSegmentsAndRepeatedSentences) {
    const QString fillers = QStringLiteral("嗯-啊-额-哦-这-那-恩-呃-呃呃-额额");
    // A segment between punctuation marks counts once if it consists of fillers alone, whatever
    // its length: 嗯嗯嗯 is one, 嗯好 is none. Repeats are pairs of sentences that are nearly alike;
    // one added 吧 does not separate them.
    const struct {
        const char* transcript;
        int64_t fillerSegments;
        int64_t repeatPairs;
    } cases[] = {
        {"嗯，嗯嗯。我们走吧。呃呃", 3, 0},
        {"嗯嗯嗯", 1, 0},
        {"嗯好", 0, 0},
        {"我们今天去公园玩。我们今天去公园玩吧。", 0, 1},
        {"今天天气。今天天气。", 0, 0},  // four characters never repeat
        {"", 0, 0},
    };
    for (const auto& c : cases) {
        const auto count = StringUtils::isInvalidWords(QString::fromUtf8(c.transcript), fillers);
        EXPECT_EQ(count.fillerSegmentCount, c.fillerSegments) << c.transcript;
        EXPECT_EQ(count.repeatPairCount, c.repeatPairs) << c.transcript;
    }
    // Without a filler list no segment can be a filler, so 嗯 goes uncounted.
    const auto none = StringUtils::isInvalidWords(QStringLiteral("嗯。嗯"), std::nullopt);
    EXPECT_EQ(none.fillerSegmentCount, 0);
    EXPECT_EQ(none.repeatPairCount, 0);
}

TEST(TranscriptChecksTest, EditDistanceKeywordsAndCommas) {
    // The edit distance ignores case. From flaw to lawn it takes two edits: drop the f, append the
    // n.
    EXPECT_EQ(StringUtils::compare(QStringLiteral("abc"), QStringLiteral("ABC")), 0);
    EXPECT_EQ(StringUtils::compare(QString(), QStringLiteral("abc")), 3);
    EXPECT_EQ(StringUtils::compare(QStringLiteral("flaw"), QStringLiteral("lawn")), 2);
    // One replacement, 来 by 去, and one added 吗.
    EXPECT_EQ(StringUtils::compare(QStringLiteral("春天来了"), QStringLiteral("春天去了吗")), 2);

    QStringList keywords{QStringLiteral("春天"), QString(), QStringLiteral("春")};
    // The characters of a hit are used up: 春天 takes the first 春, so only the last one counts for
    // the shorter keyword, 2 in all and not 3.
    EXPECT_EQ(StringUtils::countKeywordsOptimized(QStringLiteral("春天春"), keywords), 2);
    // The function edits the list it is given, so a caller that needs the original has to keep a
    // copy.
    EXPECT_EQ(keywords.size(), 2);  // the empty keyword is dropped from the list
    QStringList onlyEmpty{QString()};
    EXPECT_EQ(StringUtils::countKeywordsOptimized(QStringLiteral("春天"), onlyEmpty), 0);
    // Keywords are matched literally. Read as a pattern, a+b would match aab and miss both real
    // occurrences.
    QStringList special{QStringLiteral("a+b")};
    EXPECT_EQ(StringUtils::countKeywordsOptimized(QStringLiteral("a+b aab a+b"), special), 2);

    // Only the commas at the ends go, the one between a and b stays; a text of commas alone ends
    // up empty.
    EXPECT_EQ(StringUtils::trimCharacter(QStringLiteral(",,a,b,,")), QStringLiteral("a,b"));
    EXPECT_EQ(StringUtils::trimCharacter(QStringLiteral(",,,")), QString());
    EXPECT_EQ(StringUtils::trimCharacter(QString()), QString());
}

}  // namespace
