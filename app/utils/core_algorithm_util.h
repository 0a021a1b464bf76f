#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <QString>

#include "entity/score_log.h"

struct ArticlePauseModelData;
struct CoreAlgorithmModel;
struct KtOnlineParamModel;
struct TestChar;
struct UserInfo;

// What a scoring run reads besides the item: the parameter sets fixed at its start, the
// signed-in learner and the stored pause standards of the passages.
struct ScoringInputs {
    const CoreAlgorithmModel& core;
    const KtOnlineParamModel& engine;
    const UserInfo& user;
    const std::vector<ArticlePauseModelData>& articlePauses;
};

// Deductions of the scoring pipeline. A band or factor text of the engine set that is malformed,
// or too short for the band a step reaches, reads the built-in value of its key; a step whose
// table is unusable even then deducts nothing.
class CoreAlgorithmUtil {
public:
    // The steps of the current scoring calculation; the flows that start a run clear it.
    // Entries are kept only on the application's main thread.
    static std::vector<ScoreLog> calculationLog;

    // The core curve of a question type (0 characters, 1 words, 2 passage, 3 topic, 10 special
    // item; p = 0 for any other): x - p above the knee, else a proportional share of x plus
    // the base score. Type 10 logs only with `needLogSpecial`.
    static double getNewReducedScore(int64_t type, double score, const CoreAlgorithmModel& core,
                                     bool needLogSpecial = false);
    // The combined tone deduction over the characters: the largest of the four tone bands'
    // deductions in full, the next three weighted by the type's ratios.
    static double getToneReduce(const std::vector<TestChar>& chars, int64_t type,
                                const KtOnlineParamModel& engine);
    // The noise deduction of one signal-to-noise value: 0 while "snrReduceSwitch" is not "on"
    // or without a value, else the deduction of the band of "snrReduceParagraph" it falls in.
    static double getSnrReduce(std::optional<double> snr, const KtOnlineParamModel& engine);
    // The sum of the noise deductions of the paper's four parts (an AiPaper's snr1 to snr4).
    template <typename Paper>
    static double getTotalSnrReduce(const Paper& paper, const KtOnlineParamModel& engine) {
        return getSnrReduce(paper.snr1, engine) + getSnrReduce(paper.snr2, engine) +
               getSnrReduce(paper.snr3, engine) + getSnrReduce(paper.snr4, engine);
    }
    // A single-character item's score less its tone and noise deductions.
    static double executeWordReduce(const std::vector<TestChar>& chars, std::optional<double> snr,
                                    double score, const KtOnlineParamModel& engine);
    // A term item's score less its tone deduction and, with `includeSnr`, its noise deduction.
    static double executeTermReduce(const std::vector<TestChar>& chars, std::optional<double> snr,
                                    double score, const KtOnlineParamModel& engine,
                                    bool includeSnr = true);
    // A passage's score after its fluency, pause and tone deductions (as the benchmark allows)
    // and its noise deduction.
    static double executeArticleReduce(const std::optional<QString>& title,
                                       std::optional<int64_t> fluency,
                                       std::optional<int64_t> pauseCount, int64_t readSeconds,
                                       const std::vector<TestChar>& chars,
                                       std::optional<double> snr, double score,
                                       const ScoringInputs& inputs);
    // The same for proposition speaking, its pause standard taken from the word count.
    static double executeTopicReduce(std::optional<int64_t> fluency,
                                     std::optional<int64_t> pauseCount,
                                     const std::vector<TestChar>& chars, std::optional<double> snr,
                                     double score, const ScoringInputs& inputs);
    // `score` less `deduction`, the deduction softened when it would fall below the learner's
    // base score; no deduction at all below "benchmarkScore" or with the benchmark switch off.
    static double getBaseScore(double score, double deduction, const ScoringInputs& inputs);
    static double getFluencyReduce(std::optional<int64_t> fluency,
                                   const KtOnlineParamModel& engine);
    static double getArticlePauseReduce(const std::optional<QString>& title,
                                        std::optional<int64_t> pauseCount, int64_t readSeconds,
                                        const ScoringInputs& inputs);
    static double getTopicPauseReduce(int64_t totalWords, std::optional<int64_t> pauseCount,
                                      const KtOnlineParamModel& engine);
    // The stored standard pause count of the passage (book-title marks ignored); 50 unknown.
    static int64_t getArticleStandardPauseCount(const std::optional<QString>& title,
                                                const std::vector<ArticlePauseModelData>& stored);

    // The running total of the character and word items' scores on this thread.
    static void addSubjectScore(double score);
    static void clearSubjectScore();
    static double subjectScoreTotal() { return subjectScore; }
    // Half the total, within 0 to 100: the mean of an exam's first two parts.
    static double getSubjectAverageScore();

    // The regional deduction of a supervised-study organisation's users; anyone else, or an
    // organisation without both band texts, keeps the score. Throws std::invalid_argument for
    // band texts that are not numbers.
    static double getOrgUserReduce(double score, const UserInfo& user, bool needLog = true);
    // The factor of the interval [edge i, edge i + 1) holding the score, the edges being 0,
    // the bounds and 100; 1 when no interval with a factor holds it.
    static double getScoreByParagraphAutoPad0And100(const std::vector<int64_t>& bounds,
                                                    const std::vector<double>& factors,
                                                    double score);

    static void addCalculationLog(ScoreLog entry);

private:
    // Each thread keeps its own total, so a worker never reads the main thread's.
    static thread_local double subjectScore;
};
