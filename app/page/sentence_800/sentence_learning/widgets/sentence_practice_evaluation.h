#pragma once

#include <cstdint>
#include <vector>

#include <QString>

#include "entity/test_char.h"

struct KtOnlineParamModel;

// The scoring of one recorded practice sentence: the engine's result read into characters,
// re-weighted by the engine parameters' phonetic groups, and averaged. Made once per evaluated
// recording and only read afterwards.
struct SentencePracticeEvaluation {
    QString rawResult;  // the engine's text exactly as returned
    QString audioUrl;   // the result's own "audioUrl", else the local recording
    double score = 0;   // mean of the Chinese characters' scores, unrounded
    int64_t totalChars = 0;
    int64_t totalIncorrect = 0;  // records lost or under 80
    std::vector<TestChar> testChars;

    // The evaluation of a result text that is not blank and holds no "Error:"; `defaultAudio`
    // is the recording's path. Reads the engine parameters in force at each call. Never throws:
    // any failure gives the empty evaluation.
    static SentencePracticeEvaluation _buildEvaluationResult(const QString& rawResult,
                                                             const QString& defaultAudio);

    // The characters of the result's "sentenceInfo", read without the converter: only the
    // overall score, pinyin, tone, lost flag and times. Text that is no such object gives none;
    // a value of the wrong JSON type throws.
    static std::vector<TestChar> _parseTestCharsDirectly(const QString& rawResult);

    // Re-weights the Chinese characters' sub-scores by their phonetic group and recomputes each
    // score from "test_ratio". Skipped when "test_ratio" has fewer than three parts; a record
    // without any sub-score keeps the score it was read with.
    static void _applySentence800CharScoreDeductions(std::vector<TestChar>& chars,
                                                     const KtOnlineParamModel& engine);

    // Records lost or scoring under 80 (an absent score counts 0), Chinese or not.
    static int64_t _countFallbackIncorrectChars(const std::vector<TestChar>& chars);
};
