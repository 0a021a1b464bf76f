#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <QHash>
#include <QString>
#include <QStringList>

#include "utils/score_result/ai_paper_phoneme_6v.h"
#include "utils/score_result/letters.h"
#include "utils/score_result/pair.h"
#include "utils/score_result/sub_score.h"

struct AiPaper;
struct AiPaperPhonemeSubClass;
struct CoreAlgorithmModel;
struct DyeWordPin;
struct PhonemeStatistics;
struct SpecialScoreRequest;
struct SpecialScoreResult;
struct KtOnlineParamModel;
struct ScoringInputs;
struct SingleTrainParamsEntity;
struct UserInfo;
class JsonValue;

using DyeWordPinList = std::vector<std::shared_ptr<DyeWordPin>>;

// The remote values the machine-exam summaries read.
struct MachineExamTextParams {
    const KtOnlineParamModel& engine;
    int64_t articleReadTime = 90;  // the core parameters' standard passage time, seconds
    QString paperPauseEvaluation;  // "paper_pause_evaluation_param", JSON text
    const SingleTrainParamsEntity* singleTrainParams = nullptr;  // "single_train_params"
};

// The statistics of a machine-exam result that its problem summaries are written from.
struct MachineExamStatistics {
    const std::vector<AiPaperPhonemeSubClass>& initials;
    const std::vector<AiPaperPhonemeSubClass>& finals;
    const std::vector<AiPaperPhonemeSubClass>& tones;
    const AiPaperPhoneme6V& summary;
    const std::vector<Letters>& letters;  // initials and finals with their scores
};

// The weak and the wrong marks of a paper's first two questions.
struct WeaknessAndWrongWords {
    DyeWordPinList weaknessWords;
    DyeWordPinList errorWords;
};

// Phoneme and speed classifications of the scoring code.
class PhonemeUtils {
public:
    // Whether the text is one of the punctuation and passage-mark entries; false for none.
    static bool isPunctuations(const std::optional<QString>& text);
    // Whether any single character of the text is one of those entries; false for none.
    static bool containsPunctuations(const std::optional<QString>& text);
    // Level 0 to `count` of a value against `count` ascending dividers joined by "_"
    // ("31_36_67_80"): 0 for a value of 0 or at most the first, `count` above the last; parts
    // after them are not read. Throws std::invalid_argument for a divider text that does not
    // start with `count` whole numbers.
    static int getSpeed(int64_t value, const QString& dividers, int count = 4);
    // The same against dividers already read; above the last gives their count.
    static int getSpeed(int64_t value, const std::vector<int64_t>& dividers);
    // Level 0 to 4 of a result part's speed: question index 1 to 3 against the engine's
    // "test_speed_dividers_2" to "_4", any other index against "test_speed_dividers_1".
    static int getSpeedLevel(int64_t speed, int64_t questionIndex,
                             const KtOnlineParamModel& engine);

    // The fixed vocabulary of syllables, in entry order (lookups depend on it). Finals appear
    // in three spellings that are never mixed: the group spelling with "v" ("van", "vn",
    // "uen"), the finals-table spelling with "ü" ("üan", "ün"), and the raw written final.
    static const QStringList& punctuations();
    static const QStringList& tone0s();
    // Tone-marked vowels: entry j is tone0s()[j / 4] with tone j % 4 + 1.
    static const QStringList& toneList();
    static const QStringList& sm0();
    static const QStringList& sm1();
    static const QStringList& sm2();
    static const QStringList& sm3();
    static const QStringList& sm4();
    static const QStringList& sm5();
    static const QStringList& ym0();
    static const QStringList& ym1();
    static const QStringList& ym2();
    static const QStringList& ym3();
    static const QStringList& ym4();
    static const QStringList& ym5();
    static const QStringList& shengMu();
    static const QStringList& yunMu();
    static const QStringList& phmZcs();
    static const QStringList& phmNasal();
    static const QStringList& phmNlhf();
    static const QStringList& phmJqx();
    static const QStringList& phmOther();
    static const QStringList& simpleFinals();

    // Whether any character of the text is punctuation, by the table or by the Unicode
    // punctuation blocks; false for none or a text that is blank after trimming.
    static bool isPunctuationMark(const std::optional<QString>& text);
    // Articulation group 0 to 11 of every initial and final of sm0..sm5 and ym0..ym5.
    static QHash<QString, int> getPhMap();
    // Special-item group 0 to 4 of every phoneme of the five special-item tables.
    static const QHash<QString, int>& getPhmMap();
    // The initial by the last match of shengMu, "zh"/"ch"/"sh" winning over "z"/"c"/"s".
    static QString getConsonantFromPinyin(const std::optional<QString>& syllable);
    // The initial by the first match of shengMu, "zh"/"ch"/"sh" winning over "z"/"c"/"s".
    static QString parseConsonant(const QString& syllable);
    // The final in the group spelling with "v"; "" for none.
    static QString getRhymeFromPinyin(const std::optional<QString>& syllable);
    // The syllable without its initial, as written.
    static QString getRawRhymeFromPinyin(const QString& syllable);
    // [initial, final in the group spelling with "v"].
    static QStringList getConsonantRhymePair(const QString& syllable);
    // The final in the finals-table spelling with "ü".
    static QString parseRhyme(const QString& syllable, const QString& initial);
    // The text with its tone marks removed and ü written "v".
    static QString pinWipeTone(const QString& pinyin);
    // "hǎo" -> "hao3", "lǜ" -> "lv4", "de" -> "de0"; "" stays "".
    static QString pinTone2num(const QString& syllable);
    // The numbered syllables of the pin's comma-joined pinyin, joined without separator.
    static QString getPinyinWithNumberFromDyeWordPin(const DyeWordPin* pin);
    static QString getPinyinWithNumberFromPinyin(const QString& pinyin);
    static bool isSimpleFinals(const QString& syllable);
    // "偏慢", "较慢", "适中", "较快", "偏快" for levels 0 to 4. Throws std::out_of_range for
    // any other level.
    static QString getSpeedLabelByLevel(int level);

    // Special-item scores.

    // Group 0 (zcs) to 4 (other) of the initials and finals that count in a paper's
    // special-item scores; other texts belong to no group.
    static QHash<QString, int> getSpecialType();
    // Whether a mark counts as not read: its score below "test_phoneme_score_loss" (a passage
    // mark scored 0 by its initial score); marks of no part, or without a score, are read.
    static bool isLowScore(const DyeWordPin& pin, const KtOnlineParamModel& engine);
    // A raw special-item average as the learner sees it: the special-item curve, the tone
    // coefficient for tones, the organisation deduction, two decimals. Logs each step.
    static double calcPhonemeScore2Float(bool isTone, const QString& scoreName, double average,
                                         const CoreAlgorithmModel& core, const UserInfo& user);
    // The same as a whole number 0 to 100, initials and finals weighted by their coefficient.
    static int64_t calcPhonemeScore(bool isTone, double average, const CoreAlgorithmModel& core,
                                    const UserInfo& user, bool needLog = false);
    // The paper's six special-item scores from the marks of its four parts. A character mark
    // whose scores are not numbers throws std::invalid_argument and leaves the paper unchanged.
    static void getSpecialScoreByDyeWordPins(const std::vector<std::shared_ptr<DyeWordPin>>& pins,
                                             AiPaper& paper, const ScoringInputs& inputs);

    // Result statistics. A pass's sums live in the PhonemeStatistics it fills.

    // The statistics pass: initials and finals, tones, then volume, speed and fluency; slots 0
    // to 2 of syntheticAvgScores converted to special-item scores, 3 to 5 plain means. Throws
    // std::invalid_argument for a tone score that is not a number.
    static PhonemeStatistics classifyAll(const AiPaper& paper, const DyeWordPinList& pins,
                                         bool needAllSub, const ScoringInputs& inputs);
    // Whether the mark's part feeds the statistics: every part with needAllSub, else parts 0
    // and 1 ("result_phoneme_sub" "sub"), 0 to 2 ("sub3") or all (any other mode).
    static bool countsInResultParts(const DyeWordPin& pin, bool needAllSub,
                                    const KtOnlineParamModel& engine);
    // Adds the initial and final scores; a malformed mark ends this classifier only, logged.
    static void classifyPhoneme(PhonemeStatistics& statistics, const DyeWordPinList& pins,
                                bool needAllSub, const KtOnlineParamModel& engine);
    static void classifyTone(PhonemeStatistics& statistics, const DyeWordPinList& pins,
                             bool needAllSub, const KtOnlineParamModel& engine);
    static void classifyTrainPhoneme(PhonemeStatistics& statistics, const AiPaper& paper,
                                     const KtOnlineParamModel& engine);
    // The mean of volumeScore over the part volumes; 0 for none.
    static double totalVolumeScore(const std::vector<int64_t>& volumes,
                                   const KtOnlineParamModel& engine);
    // One volume against the good band "volume_grade_new", never below the low score.
    static double volumeScore(int64_t volume, const KtOnlineParamModel& engine);
    // The share of characters read, in percent with one decimal: lost characters weighted by
    // the coefficient (a number or a numeric text; 3 otherwise).
    static double calculateCompleteness(const DyeWordPinList& pins, const JsonValue& coefficient);
    // The special-item score of the finals of the multi-character marks.
    static double getErRhymeScore(const DyeWordPinList& pins, const ScoringInputs& inputs);
    // "轻声", "一声" to "四声": the tone of the mark with the lowest tone score; "" for none.
    static QString getLowestToneScoreTone(const DyeWordPinList& pins);
    // Up to three different initials or finals, weakest first: each the weaker side of one
    // syllable of the marks, a word's syllables weighed one by one.
    static QStringList getLowestSYScoreLetters(const DyeWordPinList& pins);

    // Average scores of single initials and finals.

    // The plain mean of the letter's scores over the marks the statistics count ("ü" compared
    // as "v"); 0 for none, and for "y" and "w" unless includeZeroInitial.
    static double getAverageScoreByLetters(const QString& letter, const DyeWordPinList& pins,
                                           const KtOnlineParamModel& engine,
                                           bool includeZeroInitial = false);
    // The special-item score of the letter over the scored marks ("ün" compared as "vn", any
    // other "ü" as "u"); 0 for none or for a mark that cannot be read, logged.
    static double getAverageScoreByLettersByCompare(const QString& letter,
                                                    const DyeWordPinList& pins,
                                                    const ScoringInputs& inputs);

    // Weak-phoneme groups and the statistics map.

    // The statistics pass, the seventeen groups, the neutral-tone score, the finals of the
    // multi-character marks and the completeness. Throws for marks the pass cannot read.
    static SpecialScoreResult getSpecialScoreAndAiPaperPhonemeSub(
        const SpecialScoreRequest& request, const ScoringInputs& inputs);
    // The six initial, six final and five tone groups from a pass's sums.
    static std::vector<AiPaperPhonemeSubClass> getAiPaperPhonemeSubBySM(
        const SpecialScoreRequest& request, const PhonemeStatistics& statistics,
        const ScoringInputs& inputs);
    static std::vector<AiPaperPhonemeSubClass> getAiPaperPhonemeSubByYM(
        const SpecialScoreRequest& request, const PhonemeStatistics& statistics,
        const ScoringInputs& inputs);
    static std::vector<AiPaperPhonemeSubClass> getAiPaperPhonemeSubByTone(
        const SpecialScoreRequest& request, const PhonemeStatistics& statistics,
        const ScoringInputs& inputs);
    // The marks in which one of the letters scored below 80, each once; none with needAllSub.
    // Throws std::invalid_argument for a mark without a word or a score that is not a number.
    static DyeWordPinList getPhonemeByLettersByCompare(const QStringList& letters,
                                                       const DyeWordPinList& pins, bool needAllSub);
    // The marks in which a syllable of the tone digit scored below 80, each once.
    static DyeWordPinList getPhonemeByTone(const QString& toneDigit, const DyeWordPinList& pins,
                                           bool needAllSub);
    // All marks with needAllSub, else those of the first two questions.
    static DyeWordPinList getMutableList(const DyeWordPinList& pins, bool needAllSub);
    // The passage marks that are scored: up to and including the first end mark or "//".
    static DyeWordPinList getScoredPassageMarks(const DyeWordPinList& passage);
    // A passage's pause marks combined in place: a "/" right after another "/" (from the third
    // mark on) becomes "//", every other "/" goes.
    static void combinePauseSlashes(DyeWordPinList& passage);

    // Machine-exam problem summaries. A band text that cannot be read gives no sentence.

    // The result page's summary list: initials, finals, tones, speed, then the questions; the
    // empty texts left out.
    static QStringList getProblemSummaries(const AiPaper& paper, const DyeWordPinList& pins,
                                           const MachineExamStatistics& statistics,
                                           const MachineExamTextParams& params);
    static QString getQuestionTypesEvaluate(const AiPaper& paper, const DyeWordPinList& pins,
                                            const KtOnlineParamModel& engine);
    // The weakest question below "low_score_grade", the earlier of equal ones.
    static std::optional<SubScore> getLowScoreTypes(const AiPaper& paper,
                                                    const KtOnlineParamModel& engine);
    static QString getVolumeAndSpeakSpeedEvaluate(const AiPaper& paper, const DyeWordPinList& pins,
                                                  const MachineExamTextParams& params);
    static QString getPauseEvaluate(const AiPaper& paper, const DyeWordPinList& pins,
                                    const MachineExamTextParams& params);
    static QString getToneEvaluate(const std::vector<AiPaperPhonemeSubClass>& tones,
                                   const AiPaperPhoneme6V& summary,
                                   const KtOnlineParamModel& engine);
    // Level 0 to 3 of a question's volume; 2 when its dividers cannot be read.
    static int getVolumeLevelByIndex(int64_t volume, int64_t questionIndex,
                                     const KtOnlineParamModel& engine);
    static int64_t frequencyOfElement(const std::vector<int>& values, int value);
    static QString evaluateVolume(const std::vector<int>& levels);
    static QString evaluateSpeed(const std::vector<int>& levels);
    // None when no mark of the first two questions is weak or wrong.
    static std::optional<WeaknessAndWrongWords> getWeaknessAndWrongWords(
        const DyeWordPinList& pins);
    static void getPronounceAnalysisIssueData(
        const std::vector<AiPaperPhonemeSubClass>& categories);

    // Initial, final and articulation advice. Kind 0 is initials, 1 finals.

    static QString getConsonantEvaluate(const std::vector<AiPaperPhonemeSubClass>& categories,
                                        const AiPaperPhoneme6V& summary,
                                        const std::vector<Letters>& letters,
                                        const KtOnlineParamModel& engine,
                                        const SingleTrainParamsEntity* singleTrainParams);
    static QString getRhymeEvaluate(const std::vector<AiPaperPhonemeSubClass>& categories,
                                    const AiPaperPhoneme6V& summary,
                                    const std::vector<Letters>& letters,
                                    const KtOnlineParamModel& engine,
                                    const SingleTrainParamsEntity* singleTrainParams);
    static QString getEvaluateByScore(int kind, double score, const KtOnlineParamModel& engine);
    static QString getEvaluateBySort(const std::vector<Letters>& letters, int kind);
    static QString getEvaluateBySortDetails(const std::vector<AiPaperPhonemeSubClass>& categories,
                                            int kind, const KtOnlineParamModel& engine);
    // The category's six texts, best first; none for a name outside the categories.
    static QStringList getConsonantOrRhymeScoreEvaluate(const QString& name);
    static QString getPhonemeEvaluate(int64_t score, const QString& name,
                                      const KtOnlineParamModel& engine);

    // The review sentence of a normal-exam passage or topic.
    static QString getNormalExamResultReview(const DyeWordPinList& pins, int speedLevel,
                                             const QString& contentId, const QString& title,
                                             double syScore, double toneScore, double erhuaScore,
                                             double tone0Score);

private:
    static Pair<QString, QString> _processPin(const QString& syllable);
    static double _toFloatOrDefault(const QString& text);
    static DyeWordPinList _distinctDyeWordPins(const DyeWordPinList& pins);
};
