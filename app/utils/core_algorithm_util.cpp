/*
 * Turns raw reading results into final scores by subtracting deductions for tone, fluency, pauses
 * and noise, with switches and tables taken from the online parameters. Word and term items lose
 * tone and noise directly. Article and topic items first pass fluency, pause and tone through
 * getBaseScore(), which weighs them against a personal base score, and lose noise afterwards. That
 * base draws on a per-thread sum of earlier subject scores, so the sum must be filled on the
 * thread that scores. Most steps also add an entry to a calculation log kept on the app thread.
 */
#include "utils/core_algorithm_util.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <stdexcept>
#include <type_traits>

#include <QStringList>

#include <nlohmann/json.hpp>

#include "entity/article_pause_model.h"
#include "entity/core_algorithm_model.h"
#include "entity/kt_online_param_model.h"
#include "entity/test_char.h"
#include "generated/json/base/dart_number.h"
#include "new/model/get_info_model.h"
#include "utils/app_thread.h"
#include "utils/clog.h"
#include "utils/score_result/engine_param_numbers.h"

namespace {

// Splits at underscores, so "0.5_1_2" gives 0.5, 1 and 2. One part that is no number rejects the
// whole text with std::invalid_argument, so that bounds and factors cannot slip out of step.
std::vector<double> coreAlgorithmNumbers(const QString& text) {
    std::vector<double> numbers;
    for (const QString& part : text.split(u'_')) {
        const auto number = dart::tryParseDouble(part);
        if (!number) {
            throw std::invalid_argument("not a number in band text: " + text.toStdString());
        }
        numbers.push_back(*number);
    }
    return numbers;
}

// The whole-number counterpart, used for interval bounds; it rejects a bad part in the same way.
std::vector<int64_t> coreAlgorithmWholeNumbers(const QString& text) {
    std::vector<int64_t> numbers;
    for (const QString& part : text.split(u'_')) {
        const auto number = dart::tryParseInt(part);
        if (!number) {
            throw std::invalid_argument("not a whole number in band text: " + text.toStdString());
        }
        numbers.push_back(*number);
    }
    return numbers;
}

using CoreAlgorithmParam = EngineParamNumbers::Param;

// The deduction of the band [edges[i], edges[i + 1]) that holds the value; 0 in none, and 0
// when a table is unusable even at its built-in value.
template <typename Edge>
double coreAlgorithmBandLookup(double value, const KtOnlineParamModel& engine,
                               const CoreAlgorithmParam& edgesParam,
                               const CoreAlgorithmParam& scoresParam) {
    std::optional<std::vector<Edge>> edges;
    // The edge type picks the parser: whole numbers for the noise table, reals for the tone
    // tables.
    if constexpr (std::is_same_v<Edge, int64_t>) {
        edges =
            EngineParamNumbers::wholeNumbersOrBuiltIn(engine, edgesParam.member, edgesParam.key);
    } else {
        edges = EngineParamNumbers::realsOrBuiltIn(engine, edgesParam.member, edgesParam.key);
    }
    const auto scores =
        EngineParamNumbers::realsOrBuiltIn(engine, scoresParam.member, scoresParam.key);
    if (!edges || !scores) {
        return 0;
    }
    // N scores need N + 1 edges, and surplus entries of either table are ignored. With edges 0,
    // 60, 80 and scores 5, 3, a value of 60 gives 3, because the lower edge belongs to its band,
    // and 80 gives 0.
    for (size_t i = 0; i < scores->size() && i + 1 < edges->size(); ++i) {
        if (double((*edges)[i]) <= value && value < double((*edges)[i + 1])) {
            return (*scores)[i];
        }
    }
    return 0;
}

// Entry `index` of a deduction table; a table too short for it reads the built-in table.
double coreAlgorithmTableEntry(const KtOnlineParamModel& engine, const CoreAlgorithmParam& table,
                               size_t index) {
    return EngineParamNumbers::entryOrBuiltIn(engine, table.member, table.key, index).value_or(0);
}

QString coreAlgorithmNum(double value) {
    return dart::doubleToString(value);
}

JsonValue coreAlgorithmText(const QString& text) {
    return JsonValue(nlohmann::ordered_json(text.toStdString()));
}

// A JSON array with one entry, where coreAlgorithmText() gives a bare string.
JsonValue coreAlgorithmTextList(const QString& text) {
    return JsonValue(nlohmann::ordered_json::array({text.toStdString()}));
}

// The tone settings of one item group, carried as member pointers with their keys so that the same
// lookup code can serve both groups and fall back to the built-in values.
struct CoreAlgorithmToneParams {
    QString switchText;
    CoreAlgorithmParam paragraph;
    CoreAlgorithmParam paragraphScore;
    std::array<CoreAlgorithmParam, 3> ratios;
};

CoreAlgorithmToneParams coreAlgorithmToneParams(int64_t type, const KtOnlineParamModel& engine) {
    using K = KtOnlineParamModel;
    // Types 0 and 1 share the word and term settings; every other type uses those for articles and
    // topics.
    if (type == 0 || type == 1) {
        return {engine.toneTypeReduceByWordOrTermSwitch,
                {&K::toneTypeReduceByWordOrTermParagraph, "toneTypeReduceByWordOrTermParagraph"},
                {&K::toneTypeReduceByWordOrTermParagraphScore,
                 "toneTypeReduceByWordOrTermParagraphScore"},
                {{{&K::toneTypeReduceByWordOrTermRatio1, "toneTypeReduceByWordOrTermRatio1"},
                  {&K::toneTypeReduceByWordOrTermRatio2, "toneTypeReduceByWordOrTermRatio2"},
                  {&K::toneTypeReduceByWordOrTermRatio3, "toneTypeReduceByWordOrTermRatio3"}}}};
    }
    return {
        engine.toneTypeReduceByArticleOrTopicSwitch,
        {&K::toneTypeReduceByArticleOrTopicParagraph, "toneTypeReduceByArticleOrTopicParagraph"},
        {&K::toneTypeReduceByArticleOrTopicParagraphScore,
         "toneTypeReduceByArticleOrTopicParagraphScore"},
        {{{&K::toneTypeReduceByArticleOrTopicRatio1, "toneTypeReduceByArticleOrTopicRatio1"},
          {&K::toneTypeReduceByArticleOrTopicRatio2, "toneTypeReduceByArticleOrTopicRatio2"},
          {&K::toneTypeReduceByArticleOrTopicRatio3, "toneTypeReduceByArticleOrTopicRatio3"}}}};
}

// Mean tone score of the scored characters read with `tone`; 0 when there are none.
double coreAlgorithmToneMean(const std::vector<TestChar>& chars, int64_t tone) {
    double sum = 0;
    int count = 0;
    for (const TestChar& c : chars) {
        // Characters without a score, or with a score of 0, are left out entirely so that they do
        // not pull the mean down.
        if (c.tone == tone && c.score && *c.score > 0 && c.toneScore) {
            sum += *c.toneScore;
            ++count;
        }
    }
    return count == 0 ? 0 : sum / count;
}

}  // namespace

std::vector<ScoreLog> CoreAlgorithmUtil::calculationLog;

void CoreAlgorithmUtil::addCalculationLog(ScoreLog entry) {
    // Background workers keep no log.
    if (!runsOnAppThread()) {
        return;
    }
    calculationLog.push_back(std::move(entry));
}

// Above coreScore the item's parameter p is subtracted whole; at or below it the score is scaled
// by (coreScore - p) / coreScore and baseScore is added. With coreScore 60, p 5 and baseScore 0, a
// score of 80 gives 75, 60 gives 55 and 30 gives 27.5, so both branches meet at 60. coreScore must
// not be 0 for the lower branch.
double CoreAlgorithmUtil::getNewReducedScore(int64_t type, double score,
                                             const CoreAlgorithmModel& core, bool needLogSpecial) {
    double p = 0;
    switch (type) {
        case 0:
            p = core.wordParams;
            break;
        case 1:
            p = core.termParams;
            break;
        case 2:
            p = core.articleParams;
            break;
        case 3:
            p = core.topicParams;
            break;
        case 10:
            p = core.specialItemParams;
            break;
        // An unknown type keeps p at 0: a score above coreScore stays as it is, and a lower one
        // gains only baseScore.
        default:
            break;
    }
    const double result = score > core.coreScore
                              ? score - p
                              : (core.coreScore - p) / core.coreScore * score + core.baseScore;
    // Type 10 is logged only on request. The logged deduction stops at 0 because baseScore can
    // lift the result above the score.
    if (type != 10 || needLogSpecial) {
        addCalculationLog(
            ScoreLog(QStringLiteral("60分上下扣分"), std::max(0.0, score - result),
                     coreAlgorithmText(QStringLiteral("score=") + coreAlgorithmNum(result))));
    }
    return result;
}

// Finds a deduction for each of the four tones from its mean score, sorts them from large to
// small, and adds them up with falling ranks: the largest counts in full, the others by the three
// ratios. Deductions 2, 5, 0, 3 for tones 1 to 4 and ratios 0.5, 0.3, 0.1 give 5 + 3 * 0.5 + 2 *
// 0.3 + 0 * 0.1 = 7.1.
double CoreAlgorithmUtil::getToneReduce(const std::vector<TestChar>& chars, int64_t type,
                                        const KtOnlineParamModel& engine) {
    const CoreAlgorithmToneParams params = coreAlgorithmToneParams(type, engine);
    if (params.switchText != u"on" || chars.empty()) {
        return 0;
    }
    std::array<double, 4> means{};
    std::array<double, 4> deductions{};
    for (int k = 0; k < 4; ++k) {
        means[k] = coreAlgorithmToneMean(chars, k + 1);
        // A mean of 0 is what a tone without scored characters yields, so it is not looked up; a
        // band starting at 0 would otherwise charge for a tone that never occurred.
        deductions[k] = means[k] == 0
                            ? 0
                            : coreAlgorithmBandLookup<double>(means[k], engine, params.paragraph,
                                                              params.paragraphScore);
    }
    // Sorts indexes rather than the deductions, since the log still has to name the tone. The
    // stable sort keeps equal deductions in tone order, which makes the formula text repeatable.
    std::array<int, 4> order{};
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return deductions[a] > deductions[b]; });
    std::array<double, 3> ratios{};
    for (int i = 0; i < 3; ++i) {
        ratios[i] =
            EngineParamNumbers::realOrBuiltIn(engine, params.ratios[i].member, params.ratios[i].key)
                .value_or(0);
    }
    // The weights belong to ranks and not to tones, so they are read with i while the deductions
    // are read through order[i].
    const std::array<double, 4> weights{1, ratios[0], ratios[1], ratios[2]};
    double result = 0;
    // From here the text parts only serve the log; the result depends on the sum alone.
    QString formula = QStringLiteral("公式: ");
    QStringList labelled;
    for (int i = 0; i < 4; ++i) {
        const double d = deductions[order[i]];
        result += d * weights[i];
        const QString label = QStringLiteral("声调%1扣分:").arg(order[i] + 1) + coreAlgorithmNum(d);
        labelled.append(label);
        formula += (i == 0 ? QString() : QStringLiteral(" + ")) + label + u'*' +
                   (i == 0 ? QStringLiteral("1") : coreAlgorithmNum(weights[i]));
    }
    formula += QStringLiteral(" = ") + coreAlgorithmNum(result) + QStringLiteral("，声调分：");
    for (int k = 0; k < 4; ++k) {
        formula += (k == 0 ? QString() : QStringLiteral("，")) +
                   QStringLiteral("%1声调=").arg(k + 1) + coreAlgorithmNum(means[k]);
    }
    formula += QStringLiteral(" (按扣分从大到小排序后取前4个声调)");
    const QString values = labelled.join(u',') + u'/' + coreAlgorithmNum(ratios[0]) + u'/' +
                           coreAlgorithmNum(ratios[1]) + u'/' + coreAlgorithmNum(ratios[2]);
    addCalculationLog(
        ScoreLog(QStringLiteral("声调综合扣分公式"), result, coreAlgorithmText(formula),
                 QStringLiteral("top4ToneReduce/ratio1/ratio2/ratio3"), coreAlgorithmText(values)));
    return result;
}

double CoreAlgorithmUtil::getSnrReduce(std::optional<double> snr,
                                       const KtOnlineParamModel& engine) {
    clog(QStringLiteral("snr reduce ") +
         (snr ? dart::doubleToString(*snr) : QStringLiteral("null")));
    // A missing reading costs nothing, the same as a switch that is not "on".
    if (engine.snrReduceSwitch != u"on" || !snr) {
        return 0;
    }
    // The edges are whole numbers but the reading is compared as a real, so 19.9 still belongs to
    // a band that ends at 20.
    const double reduce = coreAlgorithmBandLookup<int64_t>(
        *snr, engine, {&KtOnlineParamModel::snrReduceParagraph, "snrReduceParagraph"},
        {&KtOnlineParamModel::snrReduceParagraphScore, "snrReduceParagraphScore"});
    clog(QStringLiteral("snr reduce ") + dart::doubleToString(reduce));
    return reduce;
}

namespace {

QString coreAlgorithmOptionalNum(std::optional<double> value) {
    return value ? coreAlgorithmNum(*value) : QStringLiteral("null");
}

QString coreAlgorithmOptionalInt(std::optional<int64_t> value) {
    return value ? QString::number(*value) : QStringLiteral("null");
}

// The noise deduction of an item, logged under `title`.
double coreAlgorithmLoggedSnrReduce(const QString& title, std::optional<double> snr,
                                    const KtOnlineParamModel& engine) {
    const double noise = CoreAlgorithmUtil::getSnrReduce(snr, engine);
    CoreAlgorithmUtil::addCalculationLog(ScoreLog(
        title, noise, coreAlgorithmText(QStringLiteral("snr=") + coreAlgorithmOptionalNum(snr)),
        QStringLiteral("snrReduceParagraph/snrReduceParagraphScore/snrReduceSwitch"),
        coreAlgorithmText(engine.snrReduceParagraph + u'/' + engine.snrReduceParagraphScore + u'/' +
                          engine.snrReduceSwitch)));
    return noise;
}

// Marks the start of an item in the log; it carries no deduction, only the incoming score.
void coreAlgorithmLogEntry(const QString& title, double score) {
    CoreAlgorithmUtil::addCalculationLog(
        ScoreLog(title, std::nullopt,
                 coreAlgorithmTextList(QStringLiteral("score=") + coreAlgorithmNum(score))));
}

// The first, second or third value of the pause table for a count P against the standard S.
double coreAlgorithmPauseBand(double pauses, double standard, bool shortTooFast,
                              const KtOnlineParamModel& engine) {
    // Tried from the widest deviation to the narrowest, so the first hit is the most severe. With
    // a standard of 50, 150 pauses take entry 0, 125 entry 1 and 100 entry 2. When shortTooFast is
    // set, too few pauses count as well: 16 take entry 0, 20 entry 1 and 25 entry 2. Counts in
    // between cost nothing.
    const double factors[] = {3, 2.5, 2};
    for (size_t i = 0; i < 3; ++i) {
        if (pauses >= factors[i] * standard || (shortTooFast && pauses <= standard / factors[i])) {
            return coreAlgorithmTableEntry(
                engine,
                {&KtOnlineParamModel::pauseReduceParagraphScore, "pauseReduceParagraphScore"}, i);
        }
    }
    return 0;
}

void coreAlgorithmLogFluencyReduce(const QString& title, double reduce, double score,
                                   std::optional<int64_t> fluency,
                                   const KtOnlineParamModel& engine) {
    CoreAlgorithmUtil::addCalculationLog(ScoreLog(
        title, reduce,
        coreAlgorithmText(QStringLiteral("score=") + coreAlgorithmNum(score) +
                          QStringLiteral(" 流利度=") + coreAlgorithmOptionalInt(fluency)),
        QStringLiteral("fluencyReduceParagraph/fluencyReduceParagraphScore/fluencyReduceSwitch"),
        coreAlgorithmText(engine.fluencyReduceParagraph + u'/' +
                          engine.fluencyReduceParagraphScore + u'/' + engine.fluencyReduceSwitch)));
}

// The benchmark parameters as the base-score log shows them.
JsonValue coreAlgorithmBenchmarkValues(const CoreAlgorithmModel& core) {
    return coreAlgorithmText(
        (core.benchmarkReduceSwitch ? QStringLiteral("true") : QStringLiteral("false")) + u'/' +
        coreAlgorithmNum(core.benchmarkScore) + u'/' +
        coreAlgorithmNum(core.benchmarkReduceMultiple) + u'/' + coreAlgorithmNum(core.baseScore));
}

}  // namespace

// Subtracts tone and noise directly, without the base score. The result is not limited here and
// can fall below 0 when the deductions exceed the score.
double CoreAlgorithmUtil::executeWordReduce(const std::vector<TestChar>& chars,
                                            std::optional<double> snr, double score,
                                            const KtOnlineParamModel& engine) {
    coreAlgorithmLogEntry(QStringLiteral("进入单字扣分"), score);
    // Kept in a local because the operands of a subtraction have no fixed order of evaluation, and
    // both deductions write to the log: tone has to come first.
    const double tone = getToneReduce(chars, 0, engine);
    return score - tone -
           coreAlgorithmLoggedSnrReduce(QStringLiteral("单字信噪比扣分"), snr, engine);
}

double CoreAlgorithmUtil::executeTermReduce(const std::vector<TestChar>& chars,
                                            std::optional<double> snr, double score,
                                            const KtOnlineParamModel& engine, bool includeSnr) {
    coreAlgorithmLogEntry(QStringLiteral("进入词语扣分"), score);
    const double tone = getToneReduce(chars, 1, engine);
    // Leaves out the noise entry in the log as well as the deduction.
    if (!includeSnr) {
        return score - tone;
    }
    return score - tone -
           coreAlgorithmLoggedSnrReduce(QStringLiteral("词语信噪比扣分"), snr, engine);
}

// Works out fluency, pause and tone first and lets getBaseScore() decide how much of their sum
// counts. Noise is taken off its result afterwards, so it applies in full even when the other
// three are dropped or rescaled.
double CoreAlgorithmUtil::executeArticleReduce(
    const std::optional<QString>& title, std::optional<int64_t> fluency,
    std::optional<int64_t> pauseCount, int64_t readSeconds, const std::vector<TestChar>& chars,
    std::optional<double> snr, double score, const ScoringInputs& inputs) {
    const KtOnlineParamModel& engine = inputs.engine;
    coreAlgorithmLogEntry(QStringLiteral("进入短文扣分"), score);
    // The three calls run ahead of the summary entries below, so the entries written inside them,
    // such as the standard pause count, stand earlier in the log.
    const double f = getFluencyReduce(fluency, engine);
    const double p = getArticlePauseReduce(title, pauseCount, readSeconds, inputs);
    const double t = getToneReduce(chars, 2, engine);
    coreAlgorithmLogFluencyReduce(QStringLiteral("短文流利度扣分"), f, score, fluency, engine);
    addCalculationLog(ScoreLog(
        QStringLiteral("短文停顿扣分"), p,
        JsonValue(nlohmann::ordered_json::array(
            {(QStringLiteral("pauseTime=") + coreAlgorithmOptionalInt(pauseCount)).toStdString(),
             (QStringLiteral("readTime=") + QString::number(readSeconds)).toStdString(),
             (QStringLiteral("title=") + title.value_or(QStringLiteral("null"))).toStdString()})),
        QStringLiteral("pauseReduceParagraphScore/pauseReduceSwitch/articleReadTime"),
        coreAlgorithmText(engine.pauseReduceParagraphScore + u'/' + engine.pauseReduceSwitch +
                          u'/' + QString::number(inputs.core.articleReadTime))));
    const double deductions = f + p + t;
    const double base = getBaseScore(score, deductions, inputs);
    // The logged amount is what the base score step really took, which can differ from the sum of
    // the three deductions.
    addCalculationLog(ScoreLog(
        QStringLiteral("基准分扣分"), std::max(0.0, score - base),
        coreAlgorithmText(QStringLiteral("【流利度】【停顿】【声调】扣分=") +
                          coreAlgorithmNum(deductions) + QStringLiteral(", 基准分扣分前=") +
                          coreAlgorithmNum(score) + QStringLiteral(" -> 前两题平均分=") +
                          coreAlgorithmNum(getSubjectAverageScore())),
        QStringLiteral("benchmarkReduceSwitch/benchmarkScore/benchmarkReduceMultiple/baseScore"),
        coreAlgorithmBenchmarkValues(inputs.core)));
    return base - coreAlgorithmLoggedSnrReduce(QStringLiteral("短文信噪比扣分"), snr, engine);
}

// Follows the same steps as executeArticleReduce(), but has no title or reading time: the expected
// number of pauses comes from the length of the text.
double CoreAlgorithmUtil::executeTopicReduce(std::optional<int64_t> fluency,
                                             std::optional<int64_t> pauseCount,
                                             const std::vector<TestChar>& chars,
                                             std::optional<double> snr, double score,
                                             const ScoringInputs& inputs) {
    const KtOnlineParamModel& engine = inputs.engine;
    // Every entry of chars counts as a word, scored or not, because this number sets the expected
    // pauses.
    const auto totalWords = static_cast<int64_t>(chars.size());
    coreAlgorithmLogEntry(QStringLiteral("进入命题说话扣分"), score);
    const double f = getFluencyReduce(fluency, engine);
    const double p = getTopicPauseReduce(totalWords, pauseCount, engine);
    const double t = getToneReduce(chars, 3, engine);
    coreAlgorithmLogFluencyReduce(QStringLiteral("命题说话流利度扣分"), f, score, fluency, engine);
    addCalculationLog(ScoreLog(
        QStringLiteral("命题说话停顿扣分"), p,
        JsonValue(nlohmann::ordered_json::array(
            {(QStringLiteral("pauseTime=") + coreAlgorithmOptionalInt(pauseCount)).toStdString(),
             (QStringLiteral("totalWords=") + QString::number(totalWords)).toStdString()})),
        QStringLiteral("pauseReduceParagraphScore/pauseReduceSwitch/topicPauseParam"),
        coreAlgorithmText(engine.pauseReduceParagraphScore + u'/' + engine.pauseReduceSwitch +
                          u'/' + engine.topicPauseParam)));
    const double deductions = f + p + t;
    const double base = getBaseScore(score, deductions, inputs);
    addCalculationLog(ScoreLog(
        QStringLiteral("基准分扣分"), std::max(0.0, score - base),
        coreAlgorithmText(QStringLiteral("baseReduce=") + coreAlgorithmNum(deductions) +
                          QStringLiteral(", score=") + coreAlgorithmNum(score) +
                          QStringLiteral(" -> result=") + coreAlgorithmNum(base) +
                          QStringLiteral(", subjectAvg=") +
                          coreAlgorithmNum(getSubjectAverageScore())),
        QStringLiteral("benchmarkReduceSwitch/benchmarkScore/benchmarkReduceMultiple/baseScore"),
        coreAlgorithmBenchmarkValues(inputs.core)));
    return base - coreAlgorithmLoggedSnrReduce(QStringLiteral("命题说话信噪比扣分"), snr, engine);
}

// Applies a deduction in full while the result stays at or above the base, and multiplied by
// benchmarkReduceMultiple once it would fall below. With a base of 85, a multiple of 0.5 and a
// score of 88, a deduction of 2 gives 86, while a deduction of 10 would give 78 and therefore
// gives 88 - 5 = 83.
double CoreAlgorithmUtil::getBaseScore(double score, double deduction,
                                       const ScoringInputs& inputs) {
    // Below benchmarkScore, or with the switch off, the score comes back whole and the deduction
    // is dropped altogether.
    if (score < inputs.core.benchmarkScore || !inputs.core.benchmarkReduceSwitch) {
        addCalculationLog(ScoreLog(QStringLiteral("小于最低生效分，不扣分 获取没有开启")));
        return score;
    }
    double base = inputs.user.baseScore;
    const double mean = getSubjectAverageScore();
    // The base is the mean of the user's own value and the subject average when both are positive,
    // so 80 and 90 give 85. If only one is positive it stands alone, and with neither the base is
    // 0.
    if (base > 0) {
        if (mean > 0) {
            base = (mean + base) / 2;
        }
    } else {
        base = mean > 0 ? mean : 0;
    }
    addCalculationLog(ScoreLog(QStringLiteral("基准分"), std::nullopt,
                               coreAlgorithmText(coreAlgorithmNum(base))));
    // Without a base there is nothing to compare with, so the deduction applies in full.
    if (base <= 0 || score - deduction >= base) {
        return score - deduction;
    }
    return score - deduction * inputs.core.benchmarkReduceMultiple;
}

double CoreAlgorithmUtil::getFluencyReduce(std::optional<int64_t> fluency,
                                           const KtOnlineParamModel& engine) {
    if (engine.fluencyReduceSwitch != u"on" || !fluency) {
        return 0;
    }
    // Unlike the band tables, this one has a score for each threshold and no lower edge.
    const auto thresholds = EngineParamNumbers::wholeNumbersOrBuiltIn(
        engine, &KtOnlineParamModel::fluencyReduceParagraph, "fluencyReduceParagraph");
    // The first threshold above the value decides, so the thresholds have to rise. With 60 and 80,
    // a fluency of 59 takes entry 0, 60 takes entry 1, and 80 or more costs nothing.
    for (size_t i = 0; thresholds && i < thresholds->size(); ++i) {
        if (*fluency < (*thresholds)[i]) {
            return coreAlgorithmTableEntry(
                engine,
                {&KtOnlineParamModel::fluencyReduceParagraphScore, "fluencyReduceParagraphScore"},
                i);
        }
    }
    return 0;
}

double CoreAlgorithmUtil::getArticlePauseReduce(const std::optional<QString>& title,
                                                std::optional<int64_t> pauseCount,
                                                int64_t readSeconds, const ScoringInputs& inputs) {
    // Only a missing title ends here; an empty one goes on and is measured against the default
    // standard.
    if (inputs.engine.pauseReduceSwitch != u"on" || !title || !pauseCount) {
        return 0;
    }
    const auto standard =
        static_cast<double>(getArticleStandardPauseCount(title, inputs.articlePauses));
    addCalculationLog(ScoreLog(
        QStringLiteral("短文标准停顿次数"), std::nullopt,
        coreAlgorithmText(QStringLiteral("basePauseTimes=") + coreAlgorithmNum(standard))));
    // Too few pauses are held against the reader only if the article was read in less than
    // articleReadTime; too many count at any speed.
    return coreAlgorithmPauseBand(static_cast<double>(*pauseCount), standard,
                                  readSeconds < inputs.core.articleReadTime, inputs.engine);
}

double CoreAlgorithmUtil::getTopicPauseReduce(int64_t totalWords, std::optional<int64_t> pauseCount,
                                              const KtOnlineParamModel& engine) {
    if (engine.pauseReduceSwitch != u"on" || !pauseCount) {
        return 0;
    }
    const std::optional<double> wordsPerPause = EngineParamNumbers::realOrBuiltIn(
        engine, &KtOnlineParamModel::topicPauseParam, "topicPauseParam");
    if (!wordsPerPause) {
        return 0;
    }
    // One pause is expected for every wordsPerPause words: 300 words at 6 words a pause make a
    // standard of 50.
    const double standard = static_cast<double>(totalWords) / *wordsPerPause;
    // No reading time is known here, so too few pauses always count, hence the fixed true.
    return coreAlgorithmPauseBand(static_cast<double>(*pauseCount), standard, true, engine);
}

// Looks the title up among the stored records and gives their param2 as the expected pauses. A
// missing, empty or unmatched title gives 50, so the result is usable as a standard in every case.
int64_t CoreAlgorithmUtil::getArticleStandardPauseCount(
    const std::optional<QString>& title, const std::vector<ArticlePauseModelData>& stored) {
    if (!title || title->isEmpty()) {
        return 50;
    }
    QString cleaned = *title;
    for (const QString& mark :
         {QStringLiteral("《"), QStringLiteral("》"), QStringLiteral("<"), QStringLiteral(">")}) {
        cleaned.remove(mark);
    }
    // Trimmed after the marks are gone, so spaces just inside them disappear too: "《 春 》" becomes
    // "春". The stored title is compared as it stands.
    cleaned = cleaned.trimmed();
    for (const ArticlePauseModelData& record : stored) {
        // A matching record without param2 is passed over, and the search goes on to a later one.
        if (record.title.isSet() && *record.title == cleaned && record.param2.isSet()) {
            // Cuts off the fraction rather than rounding: 48.9 gives 48.
            return dart::truncateToInt(*record.param2);
        }
    }
    clog(QStringLiteral("getArticleStandardPauseCount title ") + *title +
         QStringLiteral(" ,传入的短文标题异常"));
    return 50;
}

// Each thread has its own sum, starting at 0: scores added on one thread do not show in an average
// taken on another.
thread_local double CoreAlgorithmUtil::subjectScore = 0;

void CoreAlgorithmUtil::addSubjectScore(double score) {
    subjectScore += score;
    clog(QStringLiteral("addSubjectScore ") + coreAlgorithmNum(subjectScore));
}

// Needed before the next set of subjects on the same thread, since addSubjectScore() only ever
// adds to the sum.
void CoreAlgorithmUtil::clearSubjectScore() {
    subjectScore = 0;
    clog(QStringLiteral("clearSubjectScore ") + coreAlgorithmNum(subjectScore));
}

double CoreAlgorithmUtil::getSubjectAverageScore() {
    // The divisor is fixed at two subjects and does not follow the number of scores added: 80 and
    // 90 give 85, but 80 alone gives 40.
    const double mean = subjectScore / 2;
    clog(QStringLiteral("getSubjectAverageScore ") + coreAlgorithmNum(mean));
    // The limit applies to the returned value only; the log line above shows the mean before it.
    return std::clamp(mean, 0.0, 100.0);
}

// Enlarges the distance to 100 by a factor chosen from the score's interval. With deductRange
// "60_80" and deductRatio "1.5_1.2_1.1", a score of 70 takes 1.2 and becomes 100 - 30 * 1.2 = 64.
// A factor of 1 leaves the score unchanged.
double CoreAlgorithmUtil::getOrgUserReduce(double score, const UserInfo& user, bool needLog) {
    // Users without an organisation or without both texts keep their score. Once both are present
    // they must parse, otherwise std::invalid_argument reaches the caller.
    if (user.duxueUserOrg <= 0 || !user.duxueParam || user.duxueParam->deductRange.isEmpty() ||
        user.duxueParam->deductRatio.isEmpty()) {
        return score;
    }
    const double k = getScoreByParagraphAutoPad0And100(
        coreAlgorithmWholeNumbers(user.duxueParam->deductRange),
        coreAlgorithmNumbers(user.duxueParam->deductRatio), score);
    // The limits matter for low scores: 20 with a factor of 1.5 would come to -20 and is held at
    // 0.
    const double reduced = std::clamp(100 - (100 - score) * k, 0.0, 100.0);
    if (needLog) {
        const double d = score - reduced;
        const QString s = coreAlgorithmNum(score);
        const QString n = coreAlgorithmNum(reduced);
        const QString dt = coreAlgorithmNum(d);
        addCalculationLog(ScoreLog(
            QStringLiteral("机构用户地区扣分"), d,
            coreAlgorithmText(QStringLiteral("公式: newScore = 100 - (100 - ") + s +
                              QStringLiteral(") * ") + coreAlgorithmNum(k) + QStringLiteral(" = ") +
                              n + QStringLiteral("，扣分后得分: ") + s + QStringLiteral(" - ") +
                              dt + QStringLiteral(" = ") + n + QStringLiteral("，实际扣分 ") + dt +
                              QStringLiteral(" 分"))));
    }
    return reduced;
}

// Adds 0 and 100 around the bounds, so N bounds make N + 1 intervals, each closed below and open
// above. Bounds 60 and 80 give 0 to 60, 60 to 80 and 80 to 100, and a score of 80 takes the third
// factor.
double CoreAlgorithmUtil::getScoreByParagraphAutoPad0And100(const std::vector<int64_t>& bounds,
                                                            const std::vector<double>& factors,
                                                            double score) {
    std::vector<double> edges{0};
    edges.insert(edges.end(), bounds.begin(), bounds.end());
    edges.push_back(100);
    // Factors beyond the last interval have no interval to apply to.
    for (size_t i = 0; i < factors.size() && i + 1 < edges.size(); ++i) {
        if (edges[i] <= score && score < edges[i + 1]) {
            return factors[i];
        }
    }
    // Reached by a score of exactly 100, by one outside 0 to 100, and by an interval for which no
    // factor was given; 1 is the neutral factor for getOrgUserReduce().
    return 1;
}
