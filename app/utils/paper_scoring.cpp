#include "utils/paper_scoring.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "entity/ai_paper.h"
#include "entity/kt_online_param_model.h"
#include "entity/test_subject.h"
#include "entity/topic_deduction_context.h"
#include "utils/clog.h"
#include "utils/core_algorithm_util.h"
#include "utils/fix_number.h"
#include "utils/score_result/engine_param_numbers.h"
#include "utils/score_result/phoneme_utils.h"
#include "utils/test/evaluation_run.h"
#include "utils/test/test_utils.h"

namespace {

// Seconds from the first to the last spoken character's start, less the long pauses between.
double paperScoringReadSeconds(const std::vector<TestChar>& chars) {
    std::vector<int64_t> starts;
    for (const TestChar& c : chars) {
        if (c.cn && !c.cn->isEmpty() && !PhonemeUtils::isPunctuations(c.cn) && c.start) {
            starts.push_back(*c.start);
        }
    }
    if (starts.empty()) {
        return 0;
    }
    return (double(starts.back()) - double(starts.front())) / 1000 - TestUtils::calStopTime(chars);
}

}  // namespace

PaperScoring::PaperScoring(AiPaper& paper, ScoringContext context)
    : paper_(paper), context_(std::move(context)) {}

double PaperScoring::scoreReading(TestSubject& item, const EngineReply& reply) {
    std::vector<TestChar> chars = EvaluationRun::scoredChars(reply, *context_.engine);
    item.addRealReadCount(TestUtils::calReadCount(chars));
    item.addRealReadTime(paperScoringReadSeconds(chars));
    return context_.scoreChars(item, std::move(chars), paper_.testIndex);
}

double PaperScoring::scorePart(int64_t partIndex, TestSubject& item, const EngineReply& reply) {
    const double score = scoreReading(item, reply);
    if (partIndex == 2) {
        if (item.articleTitle) {
            paper_.updateArticleTitle(*item.articleTitle);
        }
        paper_.articlePauseCount = item.pauseTimes.value_or(0);
        paper_.articleStandardPause = CoreAlgorithmUtil::getArticleStandardPauseCount(
            item.articleTitle, context_.articlePauses);
        paper_.updateReadArticleEP(paper_.articlePauseCount, paper_.articleStandardPause);
    }
    return storePartScore(partIndex, item, score);
}

QCoro::Task<double> PaperScoring::scoreTopic(TestSubject& item, EngineReply reply,
                                             TopicDeductionContext topic, QStringList& tips) {
    const double score = scoreReading(item, reply);
    paper_.topicSpeakSec = item.time;
    const double reduced = co_await paper_.calTopicReducedScore(item, score, tips, topic);
    co_return storePartScore(3, item, reduced);
}

double PaperScoring::storePartScore(int64_t partIndex, TestSubject& item, double score) {
    const double part =
        FixNumber::fixNumber(CoreAlgorithmUtil::getOrgUserReduce(score, context_.user), 1);
    const int64_t speed = item.getReadSpeed();
    switch (partIndex) {
        case 0:
            paper_.wordScore = part;
            paper_.speed1 = speed;
            break;
        case 1:
            paper_.termScore = part;
            paper_.speed2 = speed;
            break;
        case 2:
            paper_.articleScore = part;
            paper_.speed3 = speed;
            break;
        default:
            paper_.topicScore = part;
            paper_.speed4 = speed;
            break;
    }
    paper_.updateSnrByType(partIndex, item.snr);
    clog(QStringLiteral("PaperScoring part ") + QString::number(partIndex) +
         QStringLiteral(" score ") + QString::number(part));
    return part;
}

void PaperScoring::finish(const std::array<DyeWordPinList, 4>& parts) {
    DyeWordPinList marks;
    for (size_t sub = 0; sub < parts.size(); ++sub) {
        for (const std::shared_ptr<DyeWordPin>& mark : parts[sub]) {
            if (mark) {
                mark->paperId = paper_.id;
                mark->index = paper_.testIndex;
                mark->sub = int64_t(sub);
                marks.push_back(mark);
            }
        }
    }
    PhonemeUtils::getSpecialScoreByDyeWordPins(marks, paper_, context_.inputs());
    // The extras are rebuilt first: the rebuild drops the noise deduction put in before saving.
    paper_.updateEP();
    paper_.updateSnrReduceBeforeSave(*context_.engine);
    const std::vector<double> ratios =
        EngineParamNumbers::realsOrBuiltIn(*context_.engine,
                                           &KtOnlineParamModel::test_xs_score_ratio_v2,
                                           "test_xs_score_ratio_v2", 4)
            .value_or(std::vector<double>{0, 0, 0, 0});
    paper_.score = FixNumber::fixNumber(
        paper_.wordScore.value_or(0) * ratios[0] + paper_.termScore.value_or(0) * ratios[1] +
            paper_.articleScore.value_or(0) * ratios[2] + paper_.topicScore.value_or(0) * ratios[3],
        1);
}
