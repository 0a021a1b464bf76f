/*
 * Runs hand-made characters through the scoring steps and checks both the score and the titles
 * that the steps write to the calculation log. The early tests call single deductions on
 * `CoreAlgorithmUtil`; the later ones go through `TestSubject::overSub`, which chains them. The
 * log and the running subject total are shared static state, so the fixture empties both around
 * each test, and a test that needs a clean start midway clears them itself. Switches and tables
 * are set on the fixture's members, and `inputs()` is called afresh for each scoring call so that
 * it carries their latest values.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include <nlohmann/json.hpp>

#include "entity/article_pause_model.h"
#include "entity/core_algorithm_model.h"
#include "entity/dye_word_pin.h"
#include "entity/kt_online_param_model.h"
#include "entity/test_subject.h"
#include "new/model/get_info_model.h"
#include "support/machine_exam_log.h"
#include "utils/core_algorithm_util.h"

namespace {

std::vector<QString> pipelineLogTitles() {
    std::vector<QString> titles;
    for (const ScoreLog& entry : CoreAlgorithmUtil::calculationLog) {
        titles.push_back(entry.title);
    }
    return titles;
}

// Goes through `fromJson` so that a test can hand in a fractional count. `param2` is the field
// that the pause tests read back as the standard.
ArticlePauseModelData pipelineStandard(const char* title, double pauses) {
    return ArticlePauseModelData::fromJson(nlohmann::ordered_json{
        {"id", 1}, {"param1", 0.0}, {"param2", pauses}, {"segmentationUrl", ""}, {"title", title}});
}

// Gives all three parts the same score so that the raw score comes out at that number: parts of 90
// give a raw 90. The tone is 1, which is neither of the tones (third and neutral) that the exam's
// own tone step names in its log title.
TestChar pipelineSpoken(const char* cn, double part) {
    TestChar c;
    c.cn = QString::fromUtf8(cn);
    c.consonantScore = part;
    c.rhymeScore = part;
    c.toneScore = part;
    c.tone = 1;
    return c;
}

class ScoringItemPipelineTest : public ::testing::Test {
protected:
    // Clearing before the test as well as after it keeps out whatever other tests in the same
    // program left in the static log and total.
    ScoringItemPipelineTest() {
        CoreAlgorithmUtil::calculationLog.clear();
        CoreAlgorithmUtil::clearSubjectScore();
    }
    ~ScoringItemPipelineTest() override {
        CoreAlgorithmUtil::calculationLog.clear();
        CoreAlgorithmUtil::clearSubjectScore();
    }

    // The braces fill `ScoringInputs` by position, so the order here has to follow the order it
    // expects.
    ScoringInputs inputs() const { return {core, engine, user, standards}; }

    CoreAlgorithmModel core = CoreAlgorithmModel::builtIn();
    KtOnlineParamModel engine;
    UserInfo user;
    std::vector<ArticlePauseModelData> standards;
};

// The base compared against is half the subject total, averaged with the learner's own base when
// both are there; if only one is there, it stands alone. A score that the full deduction would
// push below that base loses only 0.8 of the deduction. The last two rows differ in the learner's
// base alone: 78 is under 85 and costs 8, but it is over 75 and costs the full 10.
TEST_F(ScoringItemPipelineTest, BenchmarkSoftensDeductionsBelowTheLearnersBase) {
    struct BaseCase {
        bool benchmarkOn;
        double userBase;
        double subjectTotal;
        double score;
        double deduction;
        double expected;
    };
    const BaseCase cases[] = {
        {false, 0, 170, 90, 13, 90},  // switch off: nothing deducted
        {true, 0, 170, 39, 10, 39},   // below "benchmarkScore"
        {true, 0, 170, 88, 10, 80},   // 78 < mean 85: 88 - 10 * 0.8
        {true, 0, 170, 98, 10, 88},   // 88 >= 85: in full
        {true, 0, 0, 88, 10, 78},     // no base at all
        {true, 90, 0, 88, 10, 80},    // the learner's own base
        {true, 90, 160, 88, 10, 80},  // (80 + 90) / 2 = 85
        {true, 70, 160, 88, 10, 78},  // (80 + 70) / 2 = 75
    };
    for (const auto& c : cases) {
        core.benchmarkReduceSwitch = c.benchmarkOn;
        user.baseScore = c.userBase;
        // `addSubjectScore` adds to what is there, so the previous row's total must go first.
        // Without this the second row would see 340 instead of 170.
        CoreAlgorithmUtil::clearSubjectScore();
        CoreAlgorithmUtil::addSubjectScore(c.subjectTotal);
        EXPECT_DOUBLE_EQ(CoreAlgorithmUtil::getBaseScore(c.score, c.deduction, inputs()),
                         c.expected)
            << c.score << " base " << c.userBase << " total " << c.subjectTotal;
    }
}

// The scores add up to 250, half of which is 125, and the result is capped at 100. A total of -10
// would give -5 and is raised to 0.
TEST_F(ScoringItemPipelineTest, SubjectAverageIsHalfTheTotalWithinBounds) {
    CoreAlgorithmUtil::addSubjectScore(120);
    CoreAlgorithmUtil::addSubjectScore(130);
    EXPECT_EQ(CoreAlgorithmUtil::getSubjectAverageScore(), 100);
    CoreAlgorithmUtil::clearSubjectScore();
    CoreAlgorithmUtil::addSubjectScore(-10);
    EXPECT_EQ(CoreAlgorithmUtil::getSubjectAverageScore(), 0);
}

// The bands are: below 60 costs 3, 60 to 69 costs 2, 70 to 81 costs 1, and from 82 nothing. The
// rows sit on both sides of each edge. A missing fluency costs nothing, although a very low one
// costs the most.
TEST_F(ScoringItemPipelineTest, FluencyDeductionStepsDownToZero) {
    EXPECT_EQ(CoreAlgorithmUtil::getFluencyReduce(10, engine), 0);  // switch off
    engine.fluencyReduceSwitch = QStringLiteral("on");
    const std::pair<std::optional<int64_t>, double> cases[] = {
        {59, 3}, {60, 2}, {69, 2}, {70, 1}, {81, 1}, {82, 0}, {std::nullopt, 0}};
    for (const auto& [fluency, expected] : cases) {
        EXPECT_EQ(CoreAlgorithmUtil::getFluencyReduce(fluency, engine), expected)
            << fluency.value_or(-1);
    }
    // A table too short for the band reached reads the built-in table.
    engine.fluencyReduceParagraphScore = QStringLiteral("3_2");
    // 75 falls in the third band, for which "3_2" has no entry, so the 1 comes from the built-in
    // table. 65 falls in the second band, which the short table still covers.
    EXPECT_EQ(CoreAlgorithmUtil::getFluencyReduce(75, engine), 1);
    EXPECT_EQ(CoreAlgorithmUtil::getFluencyReduce(65, engine), 2);
}

// The deduction follows the ratio of pauses to the standard: three times costs 5, two and a half
// times 4, twice 3. Too few pauses count as well, but only when the reading was short: 10 against
// a standard of 50 costs 5 at 60 seconds and nothing at 120.
TEST_F(ScoringItemPipelineTest, PassagePausesAreJudgedAgainstTheStoredStandard) {
    engine.pauseReduceSwitch = QStringLiteral("on");
    // The fraction is dropped, so 10.7 counts as 10. That puts 30, 25 and 20 pauses at exactly 3,
    // 2.5 and 2 times the standard, while 19 stays just under the lowest step.
    standards = {pipelineStandard("春", 10.7)};
    struct PauseCase {
        std::optional<QString> title;
        std::optional<int64_t> pauses;
        int64_t readSeconds;
        double expected;
    };
    const PauseCase cases[] = {
        {QStringLiteral("秋"), 150, 120, 5},  // unknown title: standard 50
        {QStringLiteral("秋"), 10, 60, 5},    // few pauses read fast
        {QStringLiteral("秋"), 10, 120, 0},   // few pauses read slowly
        {QStringLiteral(" 《春》 "), 30, 120, 5},
        {QStringLiteral("春"), 25, 120, 4},
        {QStringLiteral("春"), 20, 120, 3},
        {QStringLiteral("春"), 19, 120, 0},
        {QStringLiteral("春"), 4, 60, 4},  // 4 <= 10 / 2.5
        {std::nullopt, 150, 120, 0},
        {QStringLiteral("春"), std::nullopt, 120, 0},
    };
    // Titles are matched after spaces and title marks are taken off, so " 《春》 " finds the entry
    // for 春. A missing title or pause count gives 0 rather than a deduction against the default
    // standard.
    for (const auto& c : cases) {
        EXPECT_EQ(
            CoreAlgorithmUtil::getArticlePauseReduce(c.title, c.pauses, c.readSeconds, inputs()),
            c.expected)
            << c.title.value_or("null").toStdString() << " " << c.pauses.value_or(-1);
    }
    EXPECT_EQ(CoreAlgorithmUtil::getArticleStandardPauseCount(QStringLiteral("<春>"), standards),
              10);
    // An empty title matches no entry and gets the default of 50, the same as an unknown one.
    EXPECT_EQ(CoreAlgorithmUtil::getArticleStandardPauseCount(QString(), standards), 50);
}

TEST_F(ScoringItemPipelineTest, TopicPausesAreJudgedAgainstTheWordCount) {
    engine.pauseReduceSwitch = QStringLiteral("on");
    engine.topicPauseParam = QStringLiteral("10");
    // 100 words at 10 words a pause make a standard of 10. Unlike passages, topics take no reading
    // time, so too few pauses always count: 5 is half the standard and costs 3, and 3 is less than
    // a third of it and costs 5.
    const std::pair<int64_t, double> cases[] = {{30, 5}, {3, 5}, {25, 4}, {20, 3}, {10, 0}, {5, 3}};
    for (const auto& [pauses, expected] : cases) {
        EXPECT_EQ(CoreAlgorithmUtil::getTopicPauseReduce(100, pauses, engine), expected) << pauses;
    }
    // Without a usable standard (the built-in one is empty) nothing is deducted.
    engine.topicPauseParam.clear();
    EXPECT_EQ(CoreAlgorithmUtil::getTopicPauseReduce(100, 3, engine), 0);
    // A table too short for the band reached reads the built-in table.
    engine.pauseReduceParagraphScore = QStringLiteral("5_4");
    engine.topicPauseParam = QStringLiteral("10");
    // 20 pauses are twice the standard and reach the third entry, which "5_4" lacks. 25 pauses
    // reach the second entry, which it has.
    EXPECT_EQ(CoreAlgorithmUtil::getTopicPauseReduce(100, 20, engine), 3);
    EXPECT_EQ(CoreAlgorithmUtil::getTopicPauseReduce(100, 25, engine), 4);
}

// Fluency and pauses are added up and go through the benchmark together, 7 points at 0.8. The
// signal-to-noise deduction comes after it and is taken in full, which is why its title stands
// last in the log.
TEST_F(ScoringItemPipelineTest, PassageReductionAppliesItsDeductionsThroughTheBenchmark) {
    engine.fluencyReduceSwitch = QStringLiteral("on");
    engine.pauseReduceSwitch = QStringLiteral("on");
    engine.snrReduceSwitch = QStringLiteral("on");
    CoreAlgorithmUtil::addSubjectScore(170);  // mean 85
    // The list can stay empty because the tone switches are left alone; the titles below show no
    // tone step.
    const std::vector<TestChar> chars;
    // fluency 65: 2, 150 pauses against 50: 5; 88 - 7 = 81 < 85: 88 - 5.6; snr 4: 0.5
    EXPECT_NEAR(CoreAlgorithmUtil::executeArticleReduce(QStringLiteral("秋"), 65, 150, 120, chars,
                                                        4, 88, inputs()),
                81.9, 1e-9);
    EXPECT_EQ(pipelineLogTitles(),
              (std::vector<QString>{"进入短文扣分", "短文标准停顿次数", "短文流利度扣分",
                                    "短文停顿扣分", "基准分", "基准分扣分", "短文信噪比扣分"}));
    CoreAlgorithmUtil::calculationLog.clear();
    // Ten characters at 1 a pause make a standard of 10, so 30 pauses cost 5. 98 - 7 = 91 stays
    // above the mean of 85, so this time the 7 points are taken in full.
    engine.topicPauseParam = QStringLiteral("1");
    EXPECT_NEAR(
        CoreAlgorithmUtil::executeTopicReduce(65, 30, std::vector<TestChar>(10), 4, 98, inputs()),
        98 - 2 - 5 - 0.5, 1e-9);
    EXPECT_EQ(pipelineLogTitles().back(), QStringLiteral("命题说话信噪比扣分"));
}

TEST_F(ScoringItemPipelineTest, PassageItemRunsTheWholePipelineAndStaysOutOfTheTotal) {
    TestSubject passage(TestSubjectSetup{.type = 2, .count = 1});
    std::vector<TestChar> chars{pipelineSpoken("我", 90)};
    // raw 90, curve 90 - 5.9, no deduction switched on
    EXPECT_DOUBLE_EQ(passage.overSub(chars, inputs(), 2), 84.1);
    // The total is still 0 after scoring, so a passage adds nothing to the mean that later
    // deductions are measured against.
    EXPECT_EQ(CoreAlgorithmUtil::getSubjectAverageScore(), 0);
    const std::vector<QString> titles = pipelineLogTitles();
    // Has to be a fatal check: `front()` and `back()` below are undefined on an empty list.
    ASSERT_GE(titles.size(), 4u);
    EXPECT_EQ(titles.front(), QStringLiteral("overSub开始"));
    EXPECT_EQ(CoreAlgorithmUtil::calculationLog.front().detail.json(),
              nlohmann::ordered_json::array({"type=2(短文朗读)"}));
    EXPECT_EQ(titles.back(), QStringLiteral("最终得分"));
    EXPECT_EQ(CoreAlgorithmUtil::calculationLog.back().detail.json(), "score=84.1");
}

// An unknown type still passes through the steps shared by all types, but none of the type's own
// steps run between them. The good character does not count: parts of 90 still end at 0.
TEST_F(ScoringItemPipelineTest, UnknownItemTypesScoreZeroAndAreNamedInTheLog) {
    TestSubject odd(TestSubjectSetup{.type = 7});
    std::vector<TestChar> chars{pipelineSpoken("我", 90)};
    EXPECT_EQ(odd.overSub(chars, inputs()), 0);
    EXPECT_EQ(pipelineLogTitles(),
              (std::vector<QString>{"overSub开始", "初始得分", "60分上下扣分", "专项扣分后得分",
                                    "语速扣分后得分", "最终得分"}));
    EXPECT_EQ(CoreAlgorithmUtil::calculationLog.front().detail.json(),
              nlohmann::ordered_json::array({"type=7(未知(7))"}));
}

// The speed table has one deduction per level, the slowest first. One reading in 60 seconds picks
// the 9, so the 84.1 of the plain passage becomes 75.1.
TEST_F(ScoringItemPipelineTest, SpeedDeductionUsesTheLastReading) {
    engine.score_sub_speed_list = QStringLiteral("9_0_0_0_0");
    TestSubject passage(TestSubjectSetup{.type = 2, .count = 1});
    passage.addRealReadCount(1);
    passage.addRealReadTime(60);  // 1 per minute: the slowest level
    std::vector<TestChar> chars{pipelineSpoken("我", 90)};
    EXPECT_DOUBLE_EQ(passage.overSub(chars, inputs()), 75.1);
}

std::vector<QString> pipelineTitlesOf(const std::vector<ScoreLog>& entries) {
    std::vector<QString> titles;
    for (const ScoreLog& entry : entries) {
        titles.push_back(entry.title);
    }
    return titles;
}

// Each type has its own steps between a shared head and tail, so the expected log is built from
// three pieces. The exam log is separate and has its own list of titles. The subject total is
// cleared for each row, so there is no base to soften the passage and topic deductions and they
// apply in full: 90 - 5.9 - 2 - 5 - 1 - 0.5 = 75.6.
TEST_F(ScoringItemPipelineTest, EachItemTypeRunsItsStepsInOrder) {
    engine.toneTypeReduceByWordOrTermSwitch = QStringLiteral("on");
    engine.toneTypeReduceByArticleOrTopicSwitch = QStringLiteral("on");
    engine.snrReduceSwitch = QStringLiteral("on");
    engine.fluencyReduceSwitch = QStringLiteral("on");
    engine.pauseReduceSwitch = QStringLiteral("on");
    engine.topicPauseParam = QStringLiteral("1");
    const std::vector<QString> head{"overSub开始", "初始得分", "60分上下扣分"};
    const std::vector<QString> tail{"专项扣分后得分", "语速扣分后得分", "最终得分"};
    struct TypeCase {
        int64_t type;
        std::vector<const char*> words;
        std::vector<QString> steps;
        std::vector<QString> examSteps;
        double expected;
    };
    const std::vector<QString> multiExam{"单字 声调扣分（三声，轻声）", "词语 声调扣分（连续三声）",
                                         "本题单字总分，字数，平均分", "语速扣分"};
    const std::vector<QString> artExam{"短文/命题说话 声调扣分（三声，轻声）",
                                       "本题单字总分，字数，平均分", "语速扣分"};
    // Every character scores 90 with tone 1: the tone mean 90 costs 2 for characters and words
    // and 1 for passages and topics, snr 4 costs 0.5, fluency 65 costs 2 and the pauses 5.
    const std::vector<TypeCase> cases{
        {0,
         {"我", "们"},
         {"进入单字扣分", "声调综合扣分公式", "单字信噪比扣分"},
         multiExam,
         90 - 6 - 2 - 0.5},
        {1,
         {"我们", "你们"},
         {"进入词语扣分", "声调综合扣分公式", "词语信噪比扣分"},
         multiExam,
         90 - 7 - 2 - 0.5},
        {2,
         {"我", "们"},
         {"进入短文扣分", "短文标准停顿次数", "声调综合扣分公式", "短文流利度扣分", "短文停顿扣分",
          "基准分", "基准分扣分", "短文信噪比扣分"},
         artExam,
         90 - 5.9 - 2 - 5 - 1 - 0.5},
        {3,
         {"我", "们"},
         {"进入命题说话扣分", "声调综合扣分公式", "命题说话流利度扣分", "命题说话停顿扣分",
          "基准分", "基准分扣分", "命题说话信噪比扣分"},
         artExam,
         90 - 5.9 - 2 - 5 - 1 - 0.5},
    };
    for (const TypeCase& c : cases) {
        SCOPED_TRACE(c.type);
        CoreAlgorithmUtil::calculationLog.clear();
        CoreAlgorithmUtil::clearSubjectScore();
        // Created anew for each row, before scoring, so that its entries belong to this type
        // alone.
        const MachineExamLog examLog;
        globalProvider().readNotifier(machineExamProvider).setState(MachineExamModel{});
        DyeWordPinList pins;
        std::vector<TestChar> chars;
        int64_t at = 0;
        for (const char* word : c.words) {
            pins.push_back(
                std::make_shared<DyeWordPin>(DyeWordPin::fromWord(QString::fromUtf8(word))));
            // A word is one pin but yields one `TestChar` per character, so the word row has two
            // pins and four characters.
            for (const QChar cn : QString::fromUtf8(word)) {
                TestChar spoken = pipelineSpoken("", 90);
                spoken.cn = QString(cn);
                spoken.start = at;
                // Moves `at` on and stores the new value as the end, so the characters follow each
                // other without a gap: 0 to 300, then 300 to 600.
                spoken.end = at += 300;
                chars.push_back(spoken);
            }
        }
        TestSubject item(TestSubjectSetup{.type = c.type, .count = 1, .dwps = pins});
        item.snr = 4;
        item.fluency = 65;
        item.articleTitle = QStringLiteral("秋");  // no stored standard: 50 pauses
        item.pauseTimes = c.type == 2 ? 150 : 6;   // against 50, or the 2 words at 1 a pause
        EXPECT_NEAR(item.overSub(chars, inputs()), c.expected, 1e-9);

        std::vector<QString> steps = head;
        steps.insert(steps.end(), c.steps.begin(), c.steps.end());
        steps.insert(steps.end(), tail.begin(), tail.end());
        EXPECT_EQ(pipelineLogTitles(), steps);
        EXPECT_EQ(pipelineTitlesOf(examLog.entries()), c.examSteps);
        // Only character and word items count towards the first two parts' mean.
        EXPECT_EQ(CoreAlgorithmUtil::getSubjectAverageScore() > 0, c.type < 2);
    }
}

}  // namespace
