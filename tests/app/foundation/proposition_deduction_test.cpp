/*
 * Runs AiPaper::calTopicReducedScore on made-up speaking items and checks the score, the tips,
 * both logs and the fields it leaves in the paper. Keywords and model essays come from a fake
 * source, pauses and speaking time from topicItem, and the transcript from the paper. The
 * fixture's deduct ties these together and blocks until the coroutine ends. Deductions follow a
 * fixed order: keywords, similarity, pauses, duration, fillers. Each works on the score the one
 * before it left, and an exception ends the chain with the earlier results kept.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include <QCoroTask>

#include <nlohmann/json.hpp>

#include "entity/ai_paper.h"
#include "entity/test_subject.h"
#include "entity/topic_deduction_context.h"
#include "generated/json/base/dart_number.h"

using Json = nlohmann::ordered_json;

namespace {

// Stands in for the keyword service and the essay store, so a test sets the answers as plain
// fields. No value in keywords means that the service had no answer.
class FakeTopicSources : public TopicDeductionSources {
public:
    std::optional<QString> keywords;
    QStringList essays;
    bool failKeywords = false;
    QString askedTitle;

    QCoro::Task<std::optional<QString>> getTopicKeywords(QString title) override {
        askedTitle = title;
        // Thrown inside a coroutine, the exception is stored in the task and surfaces where the
        // caller awaits it, as a failed request would.
        if (failKeywords) {
            throw std::runtime_error("keyword request failed");
        }
        std::optional<QString> answer = keywords;  // the fake answers alike every time
        co_return answer;
    }
    QStringList getTopicArticle(const QString&) const override { return essays; }
};

// A proposition-speaking item whose marks leave `pauses` gaps of 4 s and whose effective
// speaking time is `seconds`.
TestSubject topicItem(int pauses, double seconds) {
    TestSubject item;
    int64_t time = 0;
    // Makes pauses + 2 marks, hence pauses + 1 gaps, the last of them short. For 4 pauses that is
    // 6 marks with four gaps of 4000 ms and one of 100 ms. A mark lasts 500 ms, so a step of 4500
    // leaves 4000 of silence, above the built-in 3000 ms interval.
    for (int i = 0; i <= pauses + 1; ++i) {
        auto mark = std::make_shared<DyeWordPin>();
        mark->start = time;
        mark->ending = time + 500;
        time += i < pauses ? 4500 : 600;  // a gap of 4000 ms, or of 100 ms
        item.dyeWordPins.push_back(mark);
    }
    item.realReadTimeSub = seconds;
    return item;
}

// Everything one call produces. An empty error means that it ran to the end; after an exception
// score keeps its initial 0, while tips and logs hold what was written before it.
struct DeductionRun {
    double score = 0;
    QStringList tips;
    std::vector<ScoreLog> examLog;
    std::vector<ScoreLog> calculationLog;
    QString error;
};

// The references to paper, item and run have to outlive the coroutine, which deduct ensures by
// waiting. The context is a copy, so pointing its logs at run leaves the caller's context alone.
QCoro::Task<void> runDeduction(AiPaper& paper, const TestSubject& item, double score,
                               TopicDeductionContext context, DeductionRun& run,
                               bool isMachineExam) {
    context.examScoreLog = &run.examLog;
    context.calculationLog = &run.calculationLog;
    try {
        run.score =
            co_await paper.calTopicReducedScore(item, score, run.tips, context, isMachineExam);
    } catch (const std::exception& error) {
        run.error = QString::fromUtf8(error.what());
    }
}

class PropositionDeductionTest : public ::testing::Test {
protected:
    // The default transcript contains 春天 twice and 花 not at all, which makes 2 keyword hits. The
    // number in front of the title is there to be stripped before the keywords are asked for.
    PropositionDeductionTest() {
        paper.topicTitle = QStringLiteral("3.我的春天");
        paper.topicOsrText = QStringLiteral("春天来了，我喜欢春天。");
        sources.keywords = QStringLiteral("春天,花");
    }

    // The paper belongs to the fixture, so a second call within one test starts from the fields
    // the first one left; run and context are new for each call.
    DeductionRun deduct(const TestSubject& item, double score, bool isMachineExam = true,
                        TopicCourseTestOP rules = {}) {
        DeductionRun run;
        TopicDeductionContext context;
        context.sources = &sources;
        context.rules = std::move(rules);
        QCoro::waitFor(runDeduction(paper, item, score, context, run, isMachineExam));
        return run;
    }

    AiPaper paper;
    FakeTopicSources sources;
};

QStringList titlesOf(const std::vector<ScoreLog>& log) {
    QStringList titles;
    for (const auto& entry : log) {
        titles.append(entry.title);
    }
    return titles;
}

// From 80, two keyword hits take 5 (75), similarity 0 and four pauses take nothing, 150 s of
// speech takes 3.75 (71.25), and no fillers are found.
TEST_F(PropositionDeductionTest, WorkedExampleStepByStep) {
    const DeductionRun run = deduct(topicItem(4, 150.7), 80);

    ASSERT_TRUE(run.error.isEmpty()) << run.error.toStdString();
    EXPECT_EQ(sources.askedTitle, QStringLiteral("我的春天"));
    EXPECT_DOUBLE_EQ(run.score, 71.25);
    // The duration step has no tip of its own. Its 3.75 first shows in the filler tip, which is
    // why that one reads 71.25 after three of 75.0.
    EXPECT_EQ(
        run.tips,
        QStringList({QStringLiteral("关键词:2次  75.0"), QStringLiteral("范文雷同:  75.0"),
                     QStringLiteral("停顿次数:4次  75.0"), QStringLiteral("无效语料:  71.25")}));

    const QStringList steps{
        QStringLiteral("命题说话 关键词扣分"),   QStringLiteral("命题说话 范文雷同相似度扣分"),
        QStringLiteral("命题说话 停顿次数扣分"), QStringLiteral("命题说话 有效录音时长扣分"),
        QStringLiteral("命题说话 无效语料扣分"), QStringLiteral("命题说话最终得分 71.25")};
    EXPECT_EQ(titlesOf(run.examLog), steps);
    EXPECT_EQ(titlesOf(run.calculationLog), steps);
    // The closing entry states the result and deducts nothing, so it has neither an amount nor a
    // detail.
    const std::vector<std::optional<double>> deductions{5.0, 0.0, 0.0, 3.75, 0.0, std::nullopt};
    const QStringList details{QStringLiteral("关键词出现次数: 2"),
                              QStringLiteral("范文雷同相似度: 0.0"),
                              QStringLiteral("停顿次数: 4"),
                              QStringLiteral("有效录音时长: 150"),
                              QStringLiteral("无效语料出现次数 词: 0 句: 0"),
                              QString()};
    for (std::size_t i = 0; i < deductions.size(); ++i) {
        const ScoreLog& entry = run.examLog[i];
        EXPECT_EQ(entry.reduceScore, deductions[i]) << i;
        // A null detail has to be caught first, because get<std::string>() throws on a JSON null.
        const QString detail = entry.detail.isNull()
                                   ? QString()
                                   : QString::fromStdString(entry.detail.json().get<std::string>());
        EXPECT_EQ(detail, details[static_cast<qsizetype>(i)]) << i;
    }

    EXPECT_EQ(paper.topicKeyWordTimes, 2);
    EXPECT_EQ(paper.topicPauseTimes, 4);
    // The 150.7 s are cut to whole seconds, not rounded to 151.
    EXPECT_EQ(paper.topicEffectiveDuration, 150);
    EXPECT_EQ(paper.estimateType, 4);
    const Json ep = Json::parse(paper.ep->toStdString());
    EXPECT_EQ(ep["t1"], 4.0);
    EXPECT_EQ(ep["t2"], 2.0);
    EXPECT_EQ(ep["t7"], 150.0);
}

TEST_F(PropositionDeductionTest, ShortAnswerUsesTheEstimatedScore) {
    paper.wordScore = 90.0;
    paper.termScore = 80.0;
    paper.articleScore = 70.0;

    // Below 30 s the given 80 is replaced by an estimate from the three part scores: 31.5 + 28 +
    // 21 = 80.5, times 0.97 = 78.085. This adds a fifth tip after the usual four.
    const DeductionRun run = deduct(topicItem(0, 29.9), 80);

    EXPECT_EQ(paper.estimateType, 1);
    EXPECT_NEAR(run.score, (90 * 0.35 + 80 * 0.35 + 70 * 0.3) * 0.97, 1e-9);
    EXPECT_EQ(run.tips.last(), QStringLiteral("使用预估分:  ") + dart::doubleToString(run.score));
    // The filler tip still shows the result before the floor.
    EXPECT_TRUE(run.tips[3].startsWith(QStringLiteral("无效语料:  -")));
}

// Without the machine exam no estimate steps in: the deductions push the score below zero, it is
// raised to 0, and the fifth tip is absent.
TEST_F(PropositionDeductionTest, OutsideTheMachineExamTheShortAnswerScoresZero) {
    const DeductionRun run = deduct(topicItem(0, 10), 80, false);

    EXPECT_EQ(run.score, 0.0);
    EXPECT_EQ(run.tips.size(), 4);
}

TEST_F(PropositionDeductionTest, LongAnswerRaisesTheScoreButNotBeyondFullMarks) {
    sources.keywords = QStringLiteral("春天,来了,喜欢");  // three hits deduct nothing
    const struct {
        // 200 s earns 2.5 marks, so 80 becomes 82.5, while 99 would reach 101.5 and is held at
        // 100.
        double score;
        double expected;
    } cases[] = {{80, 82.5}, {99, 100}};
    for (const auto& c : cases) {
        const DeductionRun run = deduct(topicItem(0, 200), c.score);
        EXPECT_DOUBLE_EQ(run.score, c.expected) << c.score;
        // A gain is logged as a negative deduction, and in full: the row starting at 99 shows -2.5
        // although only 1 mark was added.
        EXPECT_EQ(run.examLog[3].reduceScore, -2.5);
    }
}

TEST_F(PropositionDeductionTest, KeywordAnswerIsTrimmedAndSplit) {
    paper.topicOsrText = QStringLiteral("花开的春天");
    // Outer commas go first, then the blanks around each word. With its blanks left on, 花 would
    // not be found, and one hit would cost 8 instead of 5.
    sources.keywords = QStringLiteral(",,春天,  花 ,,");

    const DeductionRun run = deduct(topicItem(0, 180), 90);

    EXPECT_EQ(paper.topicKeyWordTimes, 2);
    EXPECT_EQ(run.tips.first(), QStringLiteral("关键词:2次  85.0"));
}

TEST_F(PropositionDeductionTest, NoKeywordsSkipTheKeywordStep) {
    for (const std::optional<QString>& answer :
         {std::optional<QString>(QStringLiteral(",,,")), std::optional<QString>()}) {
        sources.keywords = answer;
        const DeductionRun run = deduct(topicItem(0, 180), 90);

        // The count reads 20, not 0, since 0 hits would mean the highest keyword deduction, 15.
        EXPECT_EQ(paper.topicKeyWordTimes, 20);
        EXPECT_EQ(run.tips.size(), 3);
        EXPECT_TRUE(run.tips.first().startsWith(QStringLiteral("范文雷同")));
        // Only the calculation log records the skipped step; the exam log starts with the
        // similarity entry.
        EXPECT_EQ(run.calculationLog.front().title,
                  QStringLiteral("命题说话 关键词为空，跳过关键词扣分"));
        EXPECT_EQ(run.examLog.front().title, QStringLiteral("命题说话 范文雷同相似度扣分"));
        EXPECT_DOUBLE_EQ(run.score, 90);
    }
}

TEST_F(PropositionDeductionTest, TranscriptCopiedFromAModelEssay) {
    // The copied essay comes second, so the match has to be sought beyond the first one. These
    // keywords and 180 s cost nothing, which leaves the 15 for similarity as the sole deduction:
    // 90 - 15 = 75.
    sources.essays = {QStringLiteral("另一篇范文的内容"), paper.topicOsrText};
    sources.keywords = QStringLiteral("春天,来了,喜欢");

    const DeductionRun run = deduct(topicItem(0, 180), 90);

    EXPECT_DOUBLE_EQ(paper.topicRepetitionRate, 100);
    EXPECT_EQ(run.examLog[1].reduceScore, 15.0);
    EXPECT_DOUBLE_EQ(run.score, 75);
}

TEST_F(PropositionDeductionTest, FillerWordsAndRepeatsAreCounted) {
    // The segments 嗯, 嗯嗯 and 呃呃 make three fillers; the two sentences about the park differ by one
    // character and make one repeated pair.
    paper.topicOsrText = QStringLiteral("嗯，嗯嗯。我们今天去公园玩。我们今天去公园玩吧。呃呃");
    sources.keywords = std::nullopt;

    const DeductionRun run = deduct(topicItem(0, 180), 90);

    EXPECT_EQ(paper.topicInvalidTimes, 3);
    EXPECT_EQ(paper.topicRepeatTimes, 1);
    // Without keywords there is no keyword entry, so the filler step sits at index 3 instead of 4.
    EXPECT_EQ(run.examLog[3].title, QStringLiteral("命题说话 无效语料扣分"));
}

// The keywords are fetched before any step is written, so a failure there leaves tips and exam log
// empty.
TEST_F(PropositionDeductionTest, FailedKeywordRequestEndsTheCall) {
    sources.failKeywords = true;

    const DeductionRun run = deduct(topicItem(0, 180), 90);

    EXPECT_EQ(run.error, QStringLiteral("keyword request failed"));
    EXPECT_TRUE(run.tips.isEmpty());
    EXPECT_TRUE(run.examLog.empty());
}

TEST_F(PropositionDeductionTest, MalformedStepListEndsTheCallKeepingEarlierSteps) {
    TopicCourseTestOP rules;
    // The middle item is no number, so looking up the step for 5 pauses throws.
    rules.pauseReduceLevel = QStringLiteral("5_x_10");

    const DeductionRun run = deduct(topicItem(5, 180), 90, true, rules);

    EXPECT_FALSE(run.error.isEmpty());
    EXPECT_EQ(run.tips.size(), 2);  // the keyword and similarity tips stay
    // The pause count is stored before the step lookup, so it survives the exception.
    EXPECT_EQ(paper.topicPauseTimes, 5);
}

}  // namespace
