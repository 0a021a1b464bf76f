/*
 * Checks the deductions taken from a finished score: the core curve with its knee at 60, then the
 * tone, noise, fluency, pause, speed and organisation steps, first alone and then chained through
 * TrainAiPaper::reduceScores. The steps read switches and underscore-separated tables from the
 * fixture's KtOnlineParamModel, while the curve comes from the built-in CoreAlgorithmModel. What a
 * step did is read back from the static CoreAlgorithmUtil::calculationLog, except for the speed
 * step, whose entry goes to the mock exam's own list behind MachineExamLog. Most expected numbers
 * rest on the built-in tables, so a change to those tables changes them too.
 */
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <stdexcept>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "entity/article_pause_model.h"
#include "entity/core_algorithm_model.h"
#include "entity/kt_online_param_model.h"
#include "entity/test_char.h"
#include "entity/train_ai_paper.h"
#include "framework/service_settings.h"
#include "http/network_session.h"
#include "new/model/get_info_model.h"
#include "support/clog_tail.h"
#include "support/machine_exam_log.h"
#include "support/test_app_context.h"
#include "utils/core_algorithm_util.h"
#include "utils/test/test_utils.h"

namespace {

// The tone step averages toneScore, and score merely decides whether the character counts: 0 means
// unscored, so the default of 80 keeps it in the mean.
TestChar scoringChar(int64_t tone, double toneScore, double score = 80) {
    TestChar c;
    c.tone = tone;
    c.toneScore = toneScore;
    c.score = score;
    return c;
}

// Both strings are underscore lists: range holds the band edges and ratio one factor per band, so
// "60_80" goes with three factors. With duxueUserOrg at 0 the same bands would change nothing.
UserInfo scoringOrgUser(const QString& range, const QString& ratio) {
    UserInfo user;
    user.duxueUserOrg = 3;
    GetInfoDataDuxueParam param;
    param.deductRange = range;
    param.deductRatio = ratio;
    user.duxueParam = param;
    return user;
}

// Titles keep the order in which the steps logged them, so comparing the whole vector checks which
// steps ran, in what sequence, and that no other step left an entry.
std::vector<QString> scoringLogTitles() {
    std::vector<QString> titles;
    for (const ScoreLog& entry : CoreAlgorithmUtil::calculationLog) {
        titles.push_back(entry.title);
    }
    return titles;
}

class ScoringDeductionTest : public ::testing::Test {
protected:
    // The log is static and outlives a test. Emptying it here protects the exact size checks from
    // earlier entries, and emptying it again in the destructor leaves nothing for whichever test
    // runs next.
    ScoringDeductionTest() { CoreAlgorithmUtil::calculationLog.clear(); }
    ~ScoringDeductionTest() override { CoreAlgorithmUtil::calculationLog.clear(); }

    // It is const, so a test that needs a different curve has to change a copy.
    const CoreAlgorithmModel core = CoreAlgorithmModel::builtIn();
    // GoogleTest builds a fresh fixture for each test, so switches and tables set here end with
    // that test. The tone switch starts off and must be turned on before that step deducts
    // anything.
    KtOnlineParamModel engine;
};

TEST_F(ScoringDeductionTest, CoreCurveDeductsAboveTheKneeAndScalesBelowIt) {
    struct CurveCase {
        // Selects the full deduction: 6 for type 0, 7 for types 1 and 10, 5.9 for types 2 and 3,
        // and none for 42.
        int64_t type;
        double score;
        double expected;
        std::optional<double> loggedDeduction;  // none: no log entry
    };
    // From 60 upwards the full deduction applies, so 60 itself loses 6. Below 60 it shrinks with
    // the score: type 0 turns 50 into 50 - 6 * 50 / 60 = 45, and type 3 takes 5.9 * 30 / 60 = 2.95
    // from 30. The same proportion makes 0 stay 0 instead of going negative.
    const CurveCase cases[] = {
        {0, 80, 74, 6},
        {0, 50, 45, 5},
        {0, 60, 54, 6},
        {1, 90, 83, 7},
        {2, 90, 84.1, 5.9},
        {3, 30, 27.05, 2.95},
        {42, 80, 80, 0},
        {42, 50, 50, 0},
        {10, 90, 83, std::nullopt},
        {10, 30, 26.5, std::nullopt},
        {10, 0, 0, std::nullopt},
    };
    for (const auto& c : cases) {
        // Without this the entries of earlier cases would pile up and break both the size check
        // and the empty check below.
        CoreAlgorithmUtil::calculationLog.clear();
        EXPECT_NEAR(CoreAlgorithmUtil::getNewReducedScore(c.type, c.score, core), c.expected, 1e-9)
            << c.type << " " << c.score;
        if (c.loggedDeduction) {
            // This has to be an ASSERT, because front() on an empty log is undefined behaviour.
            ASSERT_EQ(CoreAlgorithmUtil::calculationLog.size(), 1u) << c.type;
            const ScoreLog& entry = CoreAlgorithmUtil::calculationLog.front();
            EXPECT_EQ(entry.title, QStringLiteral("60分上下扣分"));
            EXPECT_NEAR(entry.reduceScore.value(), *c.loggedDeduction, 1e-9);
        } else {
            EXPECT_TRUE(CoreAlgorithmUtil::calculationLog.empty()) << c.type;
        }
    }
}

TEST_F(ScoringDeductionTest, CoreCurveAddsTheBaseScoreBelowTheKneeAndLogsSpecialOnRequest) {
    CoreAlgorithmModel withBase = core;
    withBase.baseScore = 2;
    // Type 42 deducts nothing, so the result shows the base score alone: 50 + 2 = 52.
    EXPECT_DOUBLE_EQ(CoreAlgorithmUtil::getNewReducedScore(42, 50, withBase), 52);
    ASSERT_EQ(CoreAlgorithmUtil::calculationLog.size(), 1u);
    EXPECT_EQ(CoreAlgorithmUtil::calculationLog[0].reduceScore, 0.0);  // a rise is no deduction
    EXPECT_EQ(CoreAlgorithmUtil::calculationLog[0].detail.json(), "score=52.0");

    // Type 10 normally leaves no entry; the fourth argument asks for one. The log is not cleared
    // in between, so the count goes from 1 to 2.
    CoreAlgorithmUtil::getNewReducedScore(10, 90, core, true);
    EXPECT_EQ(CoreAlgorithmUtil::calculationLog.size(), 2u);
}

TEST_F(ScoringDeductionTest, ToneDeductionWeighsTheSortedToneBands) {
    // Both switches are needed because the cases mix types: 0 and 1 use the word/term tables, 2
    // and 3 the article/topic ones.
    engine.toneTypeReduceByWordOrTermSwitch = QStringLiteral("on");
    engine.toneTypeReduceByArticleOrTopicSwitch = QStringLiteral("on");
    struct ToneCase {
        std::vector<TestChar> chars;
        int64_t type;
        double expected;
    };
    // A band includes its lower edge. For types 0 and 1 a mean of 92 costs 1 and 94 costs nothing,
    // while for type 2 a mean of 92 is already free. In the first case tone 1 averages (60 + 76) /
    // 2 = 68, below the edge at 70, and costs 6; 80 lies between 75 and 85 and costs 4; 93 lies
    // between 92 and 94 and costs 1.
    const std::vector<ToneCase> cases = {
        // means 68, 80, 93 and no fourth tone: 6 + 4 * 0.25 + 1 * 0.15
        {{scoringChar(1, 60), scoringChar(1, 76), scoringChar(2, 80), scoringChar(3, 93)}, 1, 7.15},
        {{scoringChar(4, 94)}, 0, 0},
        {{scoringChar(4, 92)}, 0, 1},
        {{scoringChar(4, 92)}, 2, 0},
        {{scoringChar(4, 89)}, 3, 1},
        // an unscored character stays out of its tone's mean
        {{scoringChar(2, 92), scoringChar(2, 10, 0)}, 1, 1},
        {{}, 1, 0},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(CoreAlgorithmUtil::getToneReduce(c.chars, c.type, engine), c.expected, 1e-9)
            << c.type << " " << c.expected;
    }
}

TEST_F(ScoringDeductionTest, ToneDeductionLogsItsFormula) {
    engine.toneTypeReduceByWordOrTermSwitch = QStringLiteral("on");
    // The characters come with the smallest deduction first, so the order 6, 4, 1 in the log can
    // only come from sorting.
    CoreAlgorithmUtil::getToneReduce({scoringChar(3, 93), scoringChar(2, 80), scoringChar(1, 68)},
                                     0, engine);
    ASSERT_EQ(CoreAlgorithmUtil::calculationLog.size(), 1u);
    const ScoreLog& entry = CoreAlgorithmUtil::calculationLog[0];
    EXPECT_EQ(entry.title, QStringLiteral("声调综合扣分公式"));
    EXPECT_EQ(entry.onlineParam, QStringLiteral("top4ToneReduce/ratio1/ratio2/ratio3"));
    EXPECT_EQ(entry.onlineParamValue.json(),
              "声调1扣分:6.0,声调2扣分:4.0,声调3扣分:1.0,声调4扣分:0.0/0.25/0.15/0.1");
    // In the formula the number after 声调 is the rank after sorting, whereas 1声调 to 4声调 in the
    // second half are real tones. Here both orders coincide, since tone 1 has the largest
    // deduction. A tone with no characters is shown with mean 0.0 and deduction 0.0.
    EXPECT_EQ(entry.detail.json(),
              "公式: 声调1扣分:6.0*1 + 声调2扣分:4.0*0.25 + 声调3扣分:1.0*0.15 + "
              "声调4扣分:0.0*0.1 = 7.15，声调分：1声调=68.0，2声调=80.0，3声调=93.0，4声调=0.0 "
              "(按扣分从大到小排序后取前4个声调)");
}

TEST_F(ScoringDeductionTest, ToneDeductionIsOffWithoutItsSwitchAndReadsBadBandsAsBuiltIn) {
    const std::vector<TestChar> chars{scoringChar(1, 50)};
    // A mean of 50 would cost 6, so the 0 and the empty log are due to the switch alone.
    EXPECT_EQ(CoreAlgorithmUtil::getToneReduce(chars, 1, engine), 0);
    EXPECT_TRUE(CoreAlgorithmUtil::calculationLog.empty());

    engine.toneTypeReduceByWordOrTermSwitch = QStringLiteral("on");
    engine.toneTypeReduceByWordOrTermParagraph = QStringLiteral("0_x_75");
    // The built-in edges put a mean of 50 in the first band.
    EXPECT_EQ(CoreAlgorithmUtil::getToneReduce(chars, 1, engine), 6);
}

TEST_F(ScoringDeductionTest, MalformedOrShortTablesReadTheirBuiltInValueLoggedOncePerKey) {
    engine.toneTypeReduceByWordOrTermSwitch = QStringLiteral("on");
    engine.snrReduceSwitch = QStringLiteral("on");
    engine.fluencyReduceSwitch = QStringLiteral("on");
    engine.pauseReduceSwitch = QStringLiteral("on");
    const UserInfo user;
    const std::vector<ArticlePauseModelData> noStandards;
    struct Case {
        const char* key;
        // A pointer to member lets one loop spoil a different table in each case.
        QString KtOnlineParamModel::*member;
        const char* spoiled;
        std::function<double(const KtOnlineParamModel&)> step;
        double expected;
        const char* outcome;  // how the log line ends
    };
    // The deductions are 6 and 4, and the second is weighted by ratio1, so this one step depends
    // on the edges, the values and the ratio and can serve all three tone cases.
    const auto tone = [](const KtOnlineParamModel& e) {
        return CoreAlgorithmUtil::getToneReduce({scoringChar(1, 68), scoringChar(2, 80)}, 1, e);
    };
    // With the built-in edges -20_0_8, a value of -5 falls in the first band and costs 1, while 4
    // falls in the second and costs 0.5.
    const auto noise = [](double snr) {
        return
            [snr](const KtOnlineParamModel& e) { return CoreAlgorithmUtil::getSnrReduce(snr, e); };
    };
    // With the built-in edges 60_70_82, a value of 65 reaches the second entry of 3_2_1_0, which
    // is 2, and 75 reaches the third, which is 1.
    const auto fluency = [](int64_t value) {
        return [value](const KtOnlineParamModel& e) {
            return CoreAlgorithmUtil::getFluencyReduce(value, e);
        };
    };
    const CoreAlgorithmModel& coreSet = core;
    // Captures the locals of this test by reference, so it must not be called after the test body
    // has ended.
    const auto passagePauses = [&](const KtOnlineParamModel& e) {
        const ScoringInputs inputs{coreSet, e, user, noStandards};
        return CoreAlgorithmUtil::getArticlePauseReduce(QStringLiteral("秋"), 100, 120, inputs);
    };
    using K = KtOnlineParamModel;
    // The faults are of three kinds: text that is no number, an edge with a fraction, and a table
    // with too few entries. Some would give the same result even if the bad table were partly
    // used, so the log line is checked as well as the value.
    const std::vector<Case> cases{
        // means 68 and 80: 6 + 4 * 0.25 with the built-in tables
        {"toneTypeReduceByWordOrTermParagraph", &K::toneTypeReduceByWordOrTermParagraph, "0_x_75",
         tone, 7, "using the built-in \"0_70_75_85_92_94\""},
        {"toneTypeReduceByWordOrTermParagraphScore", &K::toneTypeReduceByWordOrTermParagraphScore,
         "6_five", tone, 7, "using the built-in \"6_5_4_2_1\""},
        {"toneTypeReduceByWordOrTermRatio1", &K::toneTypeReduceByWordOrTermRatio1, "quarter", tone,
         7, "using the built-in \"0.25\""},
        {"snrReduceParagraph", &K::snrReduceParagraph, "-20_0_8.5", noise(4), 0.5,
         "using the built-in \"-20_0_8\""},
        {"snrReduceParagraphScore", &K::snrReduceParagraphScore, "1_x", noise(-5), 1,
         "using the built-in \"1_0.5\""},
        {"fluencyReduceParagraph", &K::fluencyReduceParagraph, "60_seventy", fluency(65), 2,
         "using the built-in \"60_70_82\""},
        // the third band is reached, and the table has one value
        {"fluencyReduceParagraphScore", &K::fluencyReduceParagraphScore, "3", fluency(75), 1,
         "using the built-in \"3_2_1_0\""},
        // 100 pauses against the standard 50 reach the third band
        {"pauseReduceParagraphScore", &K::pauseReduceParagraphScore, "5_4", passagePauses, 3,
         "using the built-in \"5_4_3_0\""},
        // the built-in standard is empty, so the step deducts nothing
        {"topicPauseParam", &K::topicPauseParam, "ten",
         [](const KtOnlineParamModel& e) {
             return CoreAlgorithmUtil::getTopicPauseReduce(10, 30, e);
         },
         0, "deducting nothing"},
        {"test_speed_dividers_12", &K::test_speed_dividers_12, "35_50_100",
         [](const KtOnlineParamModel& e) { return double(TestUtils::getSpeedLevel(120, 1, 0, e)); },
         3, "using the built-in \"35_50_100_130\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // Works on a copy, so exactly one table is bad in each case and the switches set on engine
        // stay on.
        KtOnlineParamModel spoiled = engine;
        spoiled.*c.member = QString::fromUtf8(c.spoiled);
        const ClogTail log;
        // A thread logs each key's fault once: on a thread of its own, this case's line is the
        // first whatever the tests before it in this process logged.
        std::array<double, 2> steps{};
        // The lambda refers to steps, spoiled and c by reference, so the thread has to be joined
        // before this iteration ends and before steps is read.
        std::thread([&] {
            for (double& step : steps) {
                step = c.step(spoiled);
            }
        }).join();
        EXPECT_NEAR(steps[0], c.expected, 1e-9);
        // The second call must give the same value as the first, although it is not allowed to log
        // again.
        EXPECT_NEAR(steps[1], c.expected, 1e-9);
        // The space and quote after the key matter: toneTypeReduceByWordOrTermParagraph is also
        // the beginning of toneTypeReduceByWordOrTermParagraphScore, and a bare key would match
        // lines of both.
        const QStringList lines = log.linesWith(QString::fromLatin1(c.key) + QStringLiteral(" \""));
        ASSERT_EQ(lines.size(), 1);
        EXPECT_TRUE(lines[0].endsWith(QString::fromUtf8(c.outcome))) << lines[0].toStdString();
    }
}

TEST_F(ScoringDeductionTest, TermReductionSubtractsNoiseOnlyWhenAsked) {
    engine.toneTypeReduceByWordOrTermSwitch = QStringLiteral("on");
    engine.snrReduceSwitch = QStringLiteral("on");
    const std::vector<TestChar> chars{scoringChar(1, 92)};

    // The tone mean of 92 costs 1 and the noise value -20, which lies on the first edge and
    // belongs to that band, costs 1 more: 80 - 1 - 1 = 78.
    EXPECT_DOUBLE_EQ(CoreAlgorithmUtil::executeTermReduce(chars, -20, 80, engine), 78);
    EXPECT_EQ(scoringLogTitles(),
              (std::vector<QString>{"进入词语扣分", "声调综合扣分公式", "词语信噪比扣分"}));
    EXPECT_EQ(CoreAlgorithmUtil::calculationLog[2].onlineParamValue.json(), "-20_0_8/1_0.5/on");

    CoreAlgorithmUtil::calculationLog.clear();
    // Passing false leaves out the noise step and its log entry even though its switch is on, so
    // only the tone deduction remains.
    EXPECT_DOUBLE_EQ(CoreAlgorithmUtil::executeTermReduce(chars, -20, 80, engine, false), 79);
    EXPECT_EQ(scoringLogTitles(), (std::vector<QString>{"进入词语扣分", "声调综合扣分公式"}));
    // The opening entry records the score as it came in, before any deduction.
    EXPECT_EQ(CoreAlgorithmUtil::calculationLog[0].detail.json(),
              nlohmann::ordered_json::array({"score=80.0"}));
}

TEST_F(ScoringDeductionTest, OrganisationUsersScoresMoveByTheirBandFactor) {
    struct OrgCase {
        UserInfo user;
        double score;
        double expected;
    };
    const UserInfo plain;
    // Has valid bands, so an unchanged score can only be due to duxueUserOrg being 0.
    UserInfo noOrg = scoringOrgUser(QStringLiteral("60_80"), QStringLiteral("0.9_0.95_1"));
    noOrg.duxueUserOrg = 0;
    const UserInfo banded = scoringOrgUser(QStringLiteral("60_80"), QStringLiteral("0.9_0.95_1"));
    const UserInfo harsh = scoringOrgUser(QStringLiteral("60"), QStringLiteral("3_1"));
    // The factor scales the distance to 100: 50 becomes 100 - 50 * 0.9 = 55, so a factor below 1
    // raises the score. A score on an edge belongs to the upper band, which gives 60 the factor
    // 0.95 and the result 100 - 40 * 0.95 = 62. The harsh factor 3 would give 100 - 60 * 3 = -80.
    // An empty range or ratio leaves the score alone.
    const std::vector<OrgCase> cases = {
        {plain, 50, 50},
        {noOrg, 50, 50},
        {scoringOrgUser(QString(), QStringLiteral("0.9")), 50, 50},
        {scoringOrgUser(QStringLiteral("60"), QString()), 50, 50},
        {banded, 50, 55},
        {banded, 60, 62},
        {banded, 100, 100},
        {banded, 85, 85},
        {harsh, 40, 0},  // clamped at 0
        // more factors than intervals: a score in no interval keeps factor 1
        {scoringOrgUser(QStringLiteral("60"), QStringLiteral("0.5_0.5_0.5")), 100, 100},
    };
    for (const auto& c : cases) {
        // The last argument turns logging off, which the check after the loop confirms for all
        // cases together.
        EXPECT_NEAR(CoreAlgorithmUtil::getOrgUserReduce(c.score, c.user, false), c.expected, 1e-9)
            << c.score << " -> " << c.expected;
    }
    EXPECT_TRUE(CoreAlgorithmUtil::calculationLog.empty());
}

TEST_F(ScoringDeductionTest, OrganisationDeductionLogsItsFormulaAndRejectsBadBands) {
    const UserInfo banded = scoringOrgUser(QStringLiteral("60_80"), QStringLiteral("0.9_0.95_1"));
    EXPECT_DOUBLE_EQ(CoreAlgorithmUtil::getOrgUserReduce(50, banded), 55);
    ASSERT_EQ(CoreAlgorithmUtil::calculationLog.size(), 1u);
    const ScoreLog& entry = CoreAlgorithmUtil::calculationLog[0];
    EXPECT_EQ(entry.title, QStringLiteral("机构用户地区扣分"));
    // The logged value is the old score minus the new one, 50 - 55, so a rise shows up as a
    // negative deduction.
    EXPECT_DOUBLE_EQ(entry.reduceScore.value(), -5);
    EXPECT_EQ(entry.detail.json(),
              "公式: newScore = 100 - (100 - 50.0) * 0.9 = 55.0，扣分后得分: "
              "50.0 - -5.0 = 55.0，实际扣分 -5.0 分");

    // A fractional edge or a factor that is no number throws here, unlike the engine tables, which
    // fall back to their built-in values.
    EXPECT_THROW(CoreAlgorithmUtil::getOrgUserReduce(
                     50, scoringOrgUser(QStringLiteral("60.5"), QStringLiteral("1"))),
                 std::invalid_argument);
    EXPECT_THROW(CoreAlgorithmUtil::getOrgUserReduce(
                     50, scoringOrgUser(QStringLiteral("60"), QStringLiteral("a_1"))),
                 std::invalid_argument);
}

TEST_F(ScoringDeductionTest, SpeedDeductionTakesTheLevelsValueAndNeverGoesBelowZero) {
    struct SpeedCase {
        QString list;
        int64_t speed;
        double score;
        double expected;
    };
    // mix type 1: dividers 35_50_100_130
    const SpeedCase cases[] = {
        {QStringLiteral("0_0_0_0_0"), 200, 80, 80}, {QStringLiteral("0_0_0_2_5"), 200, 3, 0},
        {QStringLiteral("0_0_0_2_5"), 120, 80, 78}, {QStringLiteral("0_0_0_2_5"), 130, 80, 78},
        {QStringLiteral("0_0_0_2_5"), 131, 80, 75}, {QStringLiteral("0_0_0_2_x"), 200, 80, 80},
        {QStringLiteral("0_0_0_2"), 120, 80, 80},   {QStringLiteral("0_0_0_2_5"), 200, 0, 0},
    };
    for (const auto& c : cases) {
        engine.score_sub_speed_list = c.list;
        EXPECT_DOUBLE_EQ(TestUtils::calculateSpeedScore(c.speed, 1, 1, c.score, engine), c.expected)
            << c.list.toStdString() << " " << c.speed;
    }
}

TEST_F(ScoringDeductionTest, SpeedDeductionLogsTheListItUsedInTheMockExamList) {
    engine.score_sub_speed_list = QStringLiteral("0_0_0_2");
    // Without a provider container the state cannot be read and the score is the same.
    EXPECT_EQ(TestUtils::calculateSpeedScore(120, 1, 1, 80, engine), 80);

    // From here on the exam state can be read, so the second call leaves an entry where the first
    // could only return the score.
    const MachineExamLog examLog;
    TestUtils::calculateSpeedScore(120, 1, 1, 80, engine);
    EXPECT_TRUE(CoreAlgorithmUtil::calculationLog.empty());
    ASSERT_EQ(examLog.entries().size(), 1u);
    const ScoreLog& entry = examLog.entries()[0];
    EXPECT_EQ(entry.title, QStringLiteral("语速扣分"));
    EXPECT_EQ(entry.reduceScore, 2.0);  // logged although a four-value list deducts nothing
    EXPECT_EQ(entry.onlineParam, QStringLiteral("score_sub_speed_list"));
    EXPECT_EQ(entry.onlineParamValue.json(), "0_0_0_2");
}

TEST_F(ScoringDeductionTest, BackgroundThreadsKeepNoCalculationLog) {
    const MachineExamLog examLog;
    std::thread worker([this] {
        CoreAlgorithmUtil::getNewReducedScore(0, 80, core);
        TestUtils::calculateSpeedScore(120, 1, 1, 80, engine);
    });
    // Joining first means the empty lists below are not just a matter of the worker being slow.
    worker.join();
    EXPECT_TRUE(CoreAlgorithmUtil::calculationLog.empty());
    EXPECT_TRUE(examLog.entries().empty());
}

TEST_F(ScoringDeductionTest, EachThreadKeepsItsOwnSubjectTotal) {
    // The subject total is not part of what the fixture resets, so the test clears it before and
    // after.
    CoreAlgorithmUtil::clearSubjectScore();
    CoreAlgorithmUtil::addSubjectScore(160);
    // No average of the added scores is negative, so 20 proves that the worker wrote its result.
    // The average is half the total: 40 / 2 = 20 there and 160 / 2 = 80 here, whereas a shared
    // total would give 200 / 2 = 100.
    double workerMean = -1;
    std::thread worker([&workerMean] {
        CoreAlgorithmUtil::addSubjectScore(40);
        workerMean = CoreAlgorithmUtil::getSubjectAverageScore();
    });
    worker.join();
    EXPECT_EQ(workerMean, 20);
    EXPECT_EQ(CoreAlgorithmUtil::getSubjectAverageScore(), 80);
    CoreAlgorithmUtil::clearSubjectScore();
}

class ScoringTrainingRunTest : public ScoringDeductionTest {
protected:
    // Runs after the base constructor and before the test body, so the papers are built and
    // reduced with this session already in place.
    ScoringTrainingRunTest() {
        auto session = std::make_shared<FixedNetworkSession>();
        session->setUserId(QStringLiteral("u7"));
        TestAppContext::current().useNetworkSession(session);
    }

    // The category scores cover the curve's corners: 0, 30 below the knee, 60 on it, 61 just above
    // and 100 at the top. A speed of 200 lies in the highest level, so it costs points as soon as
    // a test sets a list with five values.
    static TrainAiPaper finishedRun(int64_t trainType) {
        TrainAiPaper::Args args;
        args.trainType = trainType;
        TrainAiPaper paper(args);
        paper.score = 90;
        paper.zcsScore = 90;
        paper.nasalScore = 30;
        paper.toneScore = 0;
        paper.nlhfScore = 61;
        paper.jqxScore = 60;
        paper.otherScore = 100;
        paper.speed = 200;
        return paper;
    }
};

TEST_F(ScoringTrainingRunTest, BuiltInParametersCurveTheTotalAndEachCategory) {
    TrainAiPaper paper = finishedRun(1);
    // The total loses 6, while the categories follow the curve that takes 7, so 61 drops to 54 and
    // 30 loses only 3.5. The category curves leave no log entries; the single curve entry belongs
    // to the total.
    paper.reduceScores(core, engine, UserInfo{});
    EXPECT_DOUBLE_EQ(paper.score, 84);
    EXPECT_DOUBLE_EQ(paper.zcsScore, 83);
    EXPECT_DOUBLE_EQ(paper.nasalScore, 26.5);
    EXPECT_DOUBLE_EQ(paper.toneScore, 0);
    EXPECT_DOUBLE_EQ(paper.nlhfScore, 54);
    EXPECT_DOUBLE_EQ(paper.jqxScore, 53);
    EXPECT_DOUBLE_EQ(paper.otherScore, 93);
    // The speed entry belongs to the mock exam's own list, which a training run has not.
    EXPECT_EQ(scoringLogTitles(), (std::vector<QString>{"60分上下扣分", "进入词语扣分"}));
}

TEST_F(ScoringTrainingRunTest, ToneSpeedAndOrganisationDeductionsFollowTheCurve) {
    engine.toneTypeReduceByWordOrTermSwitch = QStringLiteral("on");
    engine.score_sub_speed_list = QStringLiteral("0_0_0_2_5");
    const UserInfo org = scoringOrgUser(QStringLiteral("60_80"), QStringLiteral("0.9_0.95_1.1"));
    const std::vector<TestChar> chars{scoringChar(1, 92)};

    TrainAiPaper basic = finishedRun(1);
    // The order of the steps shows in the total, because the organisation factor scales what the
    // others left over. The categories get only the curve and the organisation factor, each by its
    // own band, and only the total's organisation step is logged.
    basic.reduceScores(core, engine, org, chars);
    // 90 -> 84 (curve) -> 83 (tone) -> 78 (speed level 4) -> 100 - 22 * 0.95
    EXPECT_DOUBLE_EQ(basic.score, 79.1);
    EXPECT_DOUBLE_EQ(basic.nasalScore, 33.85);  // 26.5 -> 100 - 73.5 * 0.9
    EXPECT_DOUBLE_EQ(basic.zcsScore, 81.3);     // 83 -> 100 - 17 * 1.1
    EXPECT_EQ(scoringLogTitles(), (std::vector<QString>{"60分上下扣分", "进入词语扣分",
                                                        "声调综合扣分公式", "机构用户地区扣分"}));

    CoreAlgorithmUtil::calculationLog.clear();
    TrainAiPaper intensive = finishedRun(2);
    intensive.reduceScores(core, engine, UserInfo{}, chars);
    // The same list and speed that cost 5 above have no effect for train type 2: 90 - 6 - 1 = 83.
    EXPECT_DOUBLE_EQ(intensive.score, 83);  // no speed deduction
}

TEST_F(ScoringTrainingRunTest, ResultsAreRoundedToTwoDecimals) {
    TrainAiPaper paper = finishedRun(2);
    // 70.125 has an exact binary form, so 64.125 is a true half and the check does not hinge on
    // representation error.
    paper.score = 70.125;
    paper.nasalScore = 10.0 / 3;
    paper.reduceScores(core, engine, UserInfo{});
    EXPECT_DOUBLE_EQ(paper.score, 64.13);      // 64.125, the half rounded up
    EXPECT_DOUBLE_EQ(paper.nasalScore, 2.94);  // 3.333 * 53 / 60 = 2.944
}

}  // namespace
