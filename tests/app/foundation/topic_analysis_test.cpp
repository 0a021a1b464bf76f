/*
 * Checks the analysis of a spoken answer and the counters for read-aloud text.
 * TopicUtils::calculateInfo measures pauses between timed characters, leaves the count and total
 * in static state and reports through a callback; each run must replace what the previous one
 * left. TopicUtils::getTipList then compares a paper's figures with a set of rules and returns
 * tips in a fixed order. TestUtils has separate counters for stop time and characters read, and
 * its pause limit works differently from the one in calculateInfo.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <vector>

#include "entity/ai_paper.h"
#include "entity/test_char.h"
#include "entity/topic_course_test_op.h"
#include "generated/json/base/json_value.h"
#include "utils/test/test_utils.h"
#include "utils/test/topic_utils.h"

namespace {

// Times are in milliseconds. A missing time is passed as nullopt, which is not the same input as
// 0.
TestChar analysisChar(const char* cn, std::optional<int64_t> start, std::optional<int64_t> end,
                      std::optional<double> score = 80) {
    TestChar c;
    c.cn = QString::fromUtf8(cn);
    c.start = start;
    c.end = end;
    c.score = score;
    return c;
}

// Gaps of 4000 ms (a pause), 3000 ms (none) and 3001 ms (a pause), then characters whose
// times cannot bound a pause.
std::vector<TestChar> analysisTranscriptChars() {
    return {
        analysisChar("我", 100, 500),
        analysisChar("们", 4500, 4800),
        analysisChar("的", 7800, 8000),
        analysisChar("家", 11001, 11200),
        analysisChar("乡", 11300, 0),
        analysisChar("在", 20000, 20100),  // end 0
        analysisChar("北", std::nullopt, 30000),
        analysisChar("方", 40000, std::nullopt),
    };
}

class TopicAnalysisTest : public ::testing::Test {
protected:
    // Runs the analysis and returns how often the callback came.
    int analyse(const QString& transcript, const std::vector<TestChar>& chars,
                const QString& parameters = QString()) {
        // The counter is a local captured by reference and read as soon as calculateInfo returns,
        // so the callback has to come before that.
        int calls = 0;
        TopicUtils::calculateInfo(
            transcript, chars, [&calls] { ++calls; }, parameters);
        return calls;
    }
};

TEST_F(TopicAnalysisTest, GapsLongerThanTheIntervalArePausesAndAddUp) {
    // The default interval is exclusive at 3000 ms: 4500 - 500 = 4000 and 11001 - 8000 = 3001
    // count, 7800 - 4800 = 3000 does not. The 10000 ms from the end of 北 to the start of 方 are not
    // counted either: 北 lacks a start and 方 an end.
    EXPECT_EQ(analyse(QStringLiteral("我们的家乡"), analysisTranscriptChars()), 1);
    EXPECT_EQ(TopicUtils::pauseCount(), 2);
    EXPECT_EQ(TopicUtils::pauseTime(), 4000 + 3001);

    // Lowering the interval by 1 ms lets the gap of exactly 3000 in, for a total of 10001.
    EXPECT_EQ(analyse(QStringLiteral("我们的家乡"), analysisTranscriptChars(),
                      QStringLiteral(R"({"pauseInterval":2999})")),
              1);
    EXPECT_EQ(TopicUtils::pauseCount(), 3);
    EXPECT_EQ(TopicUtils::pauseTime(), 4000 + 3000 + 3001);
}

TEST_F(TopicAnalysisTest, EveryAnalysisCallsBackOnceAndLeavesNoEarlierCounts) {
    const struct {
        const char* transcript;
        std::vector<TestChar> chars;
        const char* parameters;
    } cases[] = {
        {"", analysisTranscriptChars(), ""},
        {"我们的家乡", {}, ""},
        {"", {}, ""},
        {"我们的家乡", analysisTranscriptChars(), "{"},                         // not JSON
        {"我们的家乡", analysisTranscriptChars(), R"({"pauseInterval":"3"})"},  // not a number
    };
    for (const auto& c : cases) {
        // A good run first fills the static counters with 7001 ms, so the zeros below prove that
        // the next run cleared them. Without it a run that did nothing would pass as well.
        analyse(QStringLiteral("我们的家乡"), analysisTranscriptChars());
        ASSERT_EQ(TopicUtils::pauseTime(), 7001);
        EXPECT_EQ(
            analyse(QString::fromUtf8(c.transcript), c.chars, QString::fromUtf8(c.parameters)), 1)
            << c.transcript << " " << c.parameters;
        EXPECT_EQ(TopicUtils::pauseCount(), 0) << c.transcript << " " << c.parameters;
        EXPECT_EQ(TopicUtils::pauseTime(), 0) << c.transcript << " " << c.parameters;
    }
}

TEST_F(TopicAnalysisTest, AFailingCallbackIsNotCalledAgain) {
    int calls = 0;
    // The callback's own exception must reach the caller. If calculateInfo took it for a failed
    // analysis and called back again, the count would be 2.
    EXPECT_THROW(TopicUtils::calculateInfo(
                     QStringLiteral("我们"), analysisTranscriptChars(),
                     [&calls] {
                         ++calls;
                         throw std::runtime_error("caller failed");
                     },
                     QString()),
                 std::runtime_error);
    EXPECT_EQ(calls, 1);
}

TEST_F(TopicAnalysisTest, ResetClearsTheCounters) {
    analyse(QStringLiteral("我们的家乡"), analysisTranscriptChars());
    TopicUtils::reset();
    EXPECT_EQ(TopicUtils::pauseCount(), 0);
    EXPECT_EQ(TopicUtils::pauseTime(), 0);
}

// A paper just inside every bound of the default rules: no tip.
AiPaper analysisQuietPaper() {
    // Each figure sits exactly on its limit. Invalid and repeated times share one limit as a sum:
    // 3 + 2 = 5, which is not above 5.
    AiPaper paper;
    paper.topicKeyWordTimes = 3;
    paper.topicEffectiveDuration = 160;
    paper.topicInvalidTimes = 3;
    paper.topicRepeatTimes = 2;
    paper.topicPauseTimes = 5;
    paper.topicRepetitionRate = 10;
    return paper;
}

TEST(TopicTipListTest, EachBoundCrossedAddsItsTipInOrder) {
    const TopicCourseTestOP rules;
    const QString off = QStringLiteral("离题或偏离主题");
    const QString shortTime = QStringLiteral("录音有效时长过短");
    const QString invalid = QStringLiteral("无效语料过多");
    const QString halting = QStringLiteral("语言不连贯");
    const QString alike = QStringLiteral("内容雷同");

    EXPECT_EQ(TopicUtils::getTipList(analysisQuietPaper(), rules, QString()), QStringList());

    AiPaper loud = analysisQuietPaper();
    // Each value goes just past its limit: key words and duration fall below theirs, the others
    // rise above. Raising the repeats to 3 makes the shared sum 6, so the invalid count itself can
    // stay at 3.
    loud.topicKeyWordTimes = 2;
    loud.topicEffectiveDuration = 159;
    loud.topicRepeatTimes = 3;
    loud.topicPauseTimes = 6;
    loud.topicRepetitionRate = 10.5;
    EXPECT_EQ(TopicUtils::getTipList(loud, rules, QString()),
              (QStringList{off, shortTime, invalid, halting, alike}));
    // The third argument replaces the repetition limit from the rules: 10.5 is above 10 but not
    // above 11, so the last tip goes.
    EXPECT_EQ(TopicUtils::getTipList(loud, rules, QStringLiteral("11")),
              (QStringList{off, shortTime, invalid, halting}));

    // Each switch silences its own tip, even though the figures still cross the limits.
    TopicCourseTestOP silent;
    silent.keyWordSwitch = false;
    silent.effectiveTimeSwitch = false;
    silent.invalidSwitch = false;
    silent.pauseSwitch = false;
    silent.repeatSwitch = false;
    EXPECT_EQ(TopicUtils::getTipList(loud, silent, QString()), QStringList());

    // In a blank paper the missing key words and duration count as too low, while the missing
    // counts with upper limits raise nothing.
    EXPECT_EQ(TopicUtils::getTipList(AiPaper(), rules, QString()), (QStringList{off, shortTime}));
}

TEST(TopicTipListTest, CountsOfTheExtrasComeFirst) {
    const TopicCourseTestOP rules;
    // The rows show which figure each key replaces. For instance, t3 set to 4 gives 4 + 2 = 6 with
    // the paper's repeats, which is above 5.
    const struct {
        const char* ep;
        QStringList tips;
    } cases[] = {
        {R"({"t2":0})", {QStringLiteral("离题或偏离主题")}},
        {R"({"t7":100})", {QStringLiteral("录音有效时长过短")}},
        {R"({"t3":4})", {QStringLiteral("无效语料过多")}},
        {R"({"t4":2.9})", {}},  // read as a whole number: 3 + 2 is not above 5
        {R"({"t1":6})", {QStringLiteral("语言不连贯")}},
        {R"({"t1":null,"t2":-1})", {}},  // unset values leave the fields
        {"", {}},
        {"{}", {}},
    };
    for (const auto& c : cases) {
        AiPaper paper = analysisQuietPaper();
        // With 5 in the paper's own field, the off-topic tip for a t2 of 0 can come only from the
        // extras.
        paper.topicKeyWordTimes = 5;
        paper.ep = QString::fromUtf8(c.ep);
        EXPECT_EQ(TopicUtils::getTipList(paper, rules, QString()), c.tips) << c.ep;
    }
}

TEST(TopicTipListTest, MalformedExtrasAndBoundsReachTheCaller) {
    AiPaper paper = analysisQuietPaper();
    // An array, cut-off JSON and a number given as text are errors here, whereas empty text and {}
    // are accepted above.
    for (const char* ep : {"[]", "{", R"({"t2":"3"})"}) {
        paper.ep = QString::fromUtf8(ep);
        EXPECT_THROW(TopicUtils::getTipList(paper, TopicCourseTestOP(), QString()),
                     JsonConvertError)
            << ep;
    }
    // The extras must be removed first, or their error would be thrown before the bound "ten" is
    // looked at.
    paper.ep.reset();
    EXPECT_THROW(TopicUtils::getTipList(paper, TopicCourseTestOP(), QStringLiteral("ten")),
                 std::invalid_argument);
}

TEST(ReadingCountersTest, StopTimeSumsLongGapsBetweenSpokenCharacters) {
    const std::vector<TestChar> chars{
        analysisChar("我", 0, 100),
        analysisChar("，", 200, 300),            // punctuation: not a neighbour
        analysisChar("们", 3100, 3200),          // 3000 ms after 我: a pause
        analysisChar("", 3300, 6000),            // empty: not a neighbour
        analysisChar("去", 6199, 6300),          // 2999 ms: none
        analysisChar("吧", std::nullopt, 9400),  // no start: the pair is skipped
        analysisChar("啊", 12400, 12500),        // 3000 ms after 吧's end
        analysisChar("//", 20000, 20100),
    };
    // The two gaps of 3000 ms give 6.0, so the result is in seconds and the limit includes 3000,
    // unlike in calculateInfo. An end time counts even if that character has no start, as with 吧.
    // The 7500 ms before "//" are ignored because it is not a spoken character.
    EXPECT_DOUBLE_EQ(TestUtils::calStopTime(chars), 6.0);
    EXPECT_DOUBLE_EQ(TestUtils::calStopTime({}), 0.0);
    EXPECT_DOUBLE_EQ(TestUtils::calStopTime({analysisChar("我", 0, 100)}), 0.0);
    // Times from outside at the ends of the 64-bit range give a figure, never an overflow.
    const double extreme = TestUtils::calStopTime(
        {analysisChar("我", INT64_MIN, INT64_MIN), analysisChar("们", INT64_MAX, INT64_MAX),
         analysisChar("去", INT64_MIN, INT64_MAX), analysisChar("吧", INT64_MAX, 0)});
    // The first pair spans the whole 64-bit range, about 1.8447e19 ms or 1.8447e16 s, which a
    // signed 64-bit difference cannot hold. The later pairs do not take the sum back below the
    // bound.
    EXPECT_GT(extreme, 1.8e16);
}

TEST(ReadingCountersTest, ReadCountTakesSpokenCharactersScoredAboveZero) {
    const std::vector<TestChar> chars{
        analysisChar("我", 0, 1, 80),
        analysisChar("，", 0, 1, 90),
        analysisChar("们", 0, 1, 0),
        analysisChar("", 0, 1, 50),
        analysisChar("去", 0, 1, std::nullopt),
        analysisChar("吧", 0, 1, 0.5),
        analysisChar("//", 0, 1, 70),
        analysisChar("。", 0, 1, 70),
    };
    // Only 我 with 80 and 吧 with 0.5 count. A score of zero, a missing score, empty text,
    // punctuation and "//" are left out, whatever score the last three carry.
    EXPECT_EQ(TestUtils::calReadCount(chars), 2);
    TestChar unnamed = analysisChar("我", 0, 1, 80);
    // A character whose text is absent, not just empty, is left out too, although its score is 80.
    unnamed.cn.reset();
    EXPECT_EQ(TestUtils::calReadCount({unnamed}), 0);
}

}  // namespace
