// The proposition-speaking deduction of a paper.
#include <algorithm>
#include <cmath>

#include <qcoro/qcorotask.h>
#include <nlohmann/json.hpp>

#include "entity/ai_paper.h"
#include "entity/test_subject.h"
#include "entity/topic_deduction_context.h"
#include "generated/json/base/dart_number.h"
#include "utils/clog.h"
#include "utils/string_utils.h"
#include "utils/test/test_utils.h"
#include "utils/test/topic_utils.h"

namespace {

// The argument type picks the overload: counts and whole seconds print as plain integers, while
// scores and deductions go through dart::doubleToString.
QString topicDeductionNumber(double value) {
    return dart::doubleToString(value);
}

QString topicDeductionNumber(int64_t value) {
    return QString::number(value);
}

// Appends one step to the mock-exam log (when there is one) and to the calculation log.
void topicDeductionLogBoth(const TopicDeductionContext& context, const QString& title,
                           std::optional<double> reduceScore = std::nullopt,
                           const QString& detail = QString()) {
    const ScoreLog entry(
        title, reduceScore,
        detail.isEmpty() ? JsonValue() : JsonValue(nlohmann::ordered_json(detail.toStdString())));
    // Each log is optional on its own, so either one, both or neither may receive the entry.
    if (context.examScoreLog) {
        context.examScoreLog->push_back(entry);
    }
    if (context.calculationLog) {
        context.calculationLog->push_back(entry);
    }
}

QStringList topicDeductionKeywords(const QString& answer) {
    QStringList keywords;
    for (const auto& piece : StringUtils::trimCharacter(answer).trimmed().split(QLatin1Char(','))) {
        // Blank pieces are dropped, so "a, ,b" gives a and b. An answer of nothing but commas
        // gives an empty list, which the caller takes as "no keywords" and skips that deduction.
        if (const QString keyword = piece.trimmed(); !keyword.isEmpty()) {
            keywords.append(keyword);
        }
    }
    return keywords;
}

// The highest similarity in percent of the transcript to any essay, from 0.
double topicDeductionSimilarity(const QString& transcript, const QStringList& essays) {
    double highest = 0;
    for (const auto& essay : essays) {
        const auto distance = static_cast<double>(StringUtils::compare(transcript, essay));
        const auto longer = static_cast<double>(std::max(transcript.size(), essay.size()));
        // A distance of 30 between texts of 120 and 100 characters gives 100 * (1 - 30 / 120) =
        // 75.
        const double similarity = 100 * (1 - distance / longer);
        // Two empty texts make longer 0, and 0 / 0 is not a number; such a pair is left out of the
        // maximum.
        if (!std::isnan(similarity)) {
            highest = std::max(highest, similarity);
        }
    }
    return highest;
}

// Below 30 s the answer is too short to score; longer answers lose less, and past 180 s the
// deduction turns into a bonus.
double topicDeductionForDuration(int64_t seconds) {
    if (seconds < 30) {
        // Far larger than a score on the 0 to 100 scale, so the caller's clamp normally brings the
        // result down to 0.
        return 999;
    }
    const auto t = static_cast<double>(seconds);
    // The two lines meet at 120 s, where both give 7.5, so there is no jump. 60 s costs 12.5, 180
    // s costs 0, and 200 s gives -2.5, which the caller subtracts and so adds 2.5 points.
    return seconds < 120 ? 17.5 - t / 12 : 22.5 - t / 8;
}

}  // namespace

// Takes five deductions from score, for keywords, similarity, pauses, duration and invalid words,
// and records each finding in the paper, the logs and tips. This is a coroutine that may suspend
// at the keyword lookup: the paper, item and tips are held by reference and must outlive the task.
// context is a copy, but the sources and logs it points to must stay alive as well.
QCoro::Task<double> AiPaper::calTopicReducedScore(const TestSubject& item, double score,
                                                  QStringList& tips, TopicDeductionContext context,
                                                  bool isMachineExam) {
    const TopicCourseTestOP& rules = context.rules;
    const std::optional<QString> invalidWords =
        TopicUtils::topicInvalidWords(context.topicTestInvalidWords);
    // Keeps what follows the last dot, so "3.我的家乡" is looked up as "我的家乡" and a title without a
    // dot stays whole. The same key serves the keywords and the essays.
    const QString title = getTopicTitleStr().split(QLatin1Char('.')).last();

    const QString answer = (co_await context.sources->getTopicKeywords(title)).value_or(QString());
    clog(QStringLiteral("keywordList ") + title);
    clog(QStringLiteral("keywordList ") + answer);
    clog(QStringLiteral("keywordList"));
    QStringList keywords = topicDeductionKeywords(answer);
    double keywordReduce = 0;
    if (!keywords.isEmpty()) {
        const int64_t hits = StringUtils::countKeywordsOptimized(topicOsrText, keywords);
        topicKeyWordTimes = hits;
        keywordReduce = TopicUtils::reduceKeyWordScore(rules, hits);
        clog(QStringLiteral("命题说话 关键词出现次数: ") + topicDeductionNumber(hits));
        // Every tip shows the score left after the deductions so far. From 80, a keyword deduction
        // of 3 and a similarity deduction of 5 show 77 here and 72 in the next tip.
        tips.append(QStringLiteral("关键词:") + topicDeductionNumber(hits) +
                    QStringLiteral("次  ") + topicDeductionNumber(score - keywordReduce));
        topicDeductionLogBoth(context, QStringLiteral("命题说话 关键词扣分"), keywordReduce,
                              QStringLiteral("关键词出现次数: ") + topicDeductionNumber(hits));
    } else {
        // keywordReduce stays 0 on this path, and the skip is entered in the calculation log only,
        // not in the mock-exam log.
        topicKeyWordTimes = 20;
        const QString skipped = QStringLiteral("命题说话 关键词为空，跳过关键词扣分");
        if (context.calculationLog) {
            context.calculationLog->push_back(ScoreLog(skipped));
        }
        clog(skipped);
    }

    const double similarity =
        topicDeductionSimilarity(topicOsrText, context.sources->getTopicArticle(title));
    // The paper keeps the rate with its fraction, while the deduction works on whole percents, so
    // 79.9 is charged as 79. getTopicWarning and the evaluation texts compare this stored rate
    // with 80, so they need this step to have run.
    topicRepetitionRate = similarity;
    const double similarityReduce =
        TopicUtils::reduceSimilarityScore(rules, dart::truncateToInt(similarity));
    topicDeductionLogBoth(context, QStringLiteral("命题说话 范文雷同相似度扣分"), similarityReduce,
                          QStringLiteral("范文雷同相似度: ") + topicDeductionNumber(similarity));
    clog(QStringLiteral("命题说话 范文雷同相似度: ") + topicDeductionNumber(similarity));
    tips.append(QStringLiteral("范文雷同:  ") +
                topicDeductionNumber(score - (keywordReduce + similarityReduce)));

    const int64_t pauses = TestUtils::calStopCount(item, context.topicTestInvalidWords);
    topicPauseTimes = pauses;
    const double pauseReduce = TopicUtils::reducePauseScore(rules, pauses);
    topicDeductionLogBoth(context, QStringLiteral("命题说话 停顿次数扣分"), pauseReduce,
                          QStringLiteral("停顿次数: ") + topicDeductionNumber(pauses));
    clog(QStringLiteral("命题说话 停顿次数: ") + topicDeductionNumber(pauses));
    tips.append(QStringLiteral("停顿次数:") + topicDeductionNumber(pauses) +
                QStringLiteral("次  ") +
                topicDeductionNumber(score - (keywordReduce + similarityReduce + pauseReduce)));

    // Truncation comes before the limit: 29.9 s becomes 29 and counts as under 30.
    const int64_t seconds = dart::truncateToInt(item.realReadTimeSub);
    clog(QStringLiteral("命题说话时长: ") + topicDeductionNumber(seconds));
    clog(QStringLiteral("topicEffectiveDuration: ") + topicDeductionNumber(seconds));
    clog(QStringLiteral("命题说话 有效录音时长: ") + topicDeductionNumber(seconds));
    topicEffectiveDuration = seconds;
    const double durationReduce = topicDeductionForDuration(seconds);
    if (seconds < 30) {
        // Marks the paper for the estimate branch further down. Longer answers do not reset the
        // field, so a 1 or 3 set earlier still leads there.
        estimateType = 1;
    }
    topicDeductionLogBoth(context, QStringLiteral("命题说话 有效录音时长扣分"), durationReduce,
                          QStringLiteral("有效录音时长: ") + topicDeductionNumber(seconds));

    const auto invalid = StringUtils::isInvalidWords(topicOsrText, invalidWords);
    // Both counts are stored before reduceInvalidWordScore runs, because it is handed the paper
    // itself and not the counts.
    topicInvalidTimes = invalid.fillerSegmentCount;
    topicRepeatTimes = invalid.repeatPairCount;
    const double invalidReduce = TopicUtils::reduceInvalidWordScore(rules, *this);
    topicDeductionLogBoth(
        context, QStringLiteral("命题说话 无效语料扣分"), invalidReduce,
        QStringLiteral("无效语料出现次数 词: ") + topicDeductionNumber(invalid.fillerSegmentCount) +
            QStringLiteral(" 句: ") + topicDeductionNumber(invalid.repeatPairCount));
    clog(QStringLiteral("命题说话 无效语料出现次数 词: ") +
         topicDeductionNumber(invalid.fillerSegmentCount));
    clog(QStringLiteral("命题说话 无效语料出现次数 句: ") +
         topicDeductionNumber(invalid.repeatPairCount));

    double result =
        score - (keywordReduce + similarityReduce + pauseReduce + durationReduce + invalidReduce);
    // This tip covers the duration deduction too, which has no tip of its own. It is written
    // before the clamp and can lie outside 0 to 100: a score of 95 with a net bonus of 10 shows
    // 105, while the result becomes 100.
    tips.append(QStringLiteral("无效语料:  ") + topicDeductionNumber(result));
    // A part score stays a score, however large the duration bonus.
    result = std::clamp(result, 0.0, 100.0);

    if (estimateType == 1 || estimateType == 3) {
        clog(QStringLiteral("命题说话 使用了预估分"));
        // Only a machine exam swaps the deducted score for the estimate; otherwise the clamped
        // result stands. calTopicEstimateScore throws on bad ratios or a missing part score, and
        // that exception reaches whoever awaits this task, after the paper's fields and tips have
        // already been changed.
        if (isMachineExam) {
            result = calTopicEstimateScore(context.estimateTypeRatio, context.estimateRatio);
            tips.append(QStringLiteral("使用预估分:  ") + topicDeductionNumber(result));
        }
    } else {
        clog(QStringLiteral("命题说话 未使用预估分"));
    }

    // Comes after the counts, rate, duration and estimateType are stored, so that it works on this
    // run's values, and before ep is logged.
    updateTopicSpeakingEP();
    clog(QStringLiteral("命题说话 ep: ") + ep.value_or(QString()));
    clog(QStringLiteral("命题说话 final score: ") + topicDeductionNumber(result));
    topicDeductionLogBoth(context,
                          QStringLiteral("命题说话最终得分 ") + topicDeductionNumber(result));
    co_return result;
}
