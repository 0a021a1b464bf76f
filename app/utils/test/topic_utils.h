#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include <QString>
#include <QStringList>

struct AiPaper;
struct TestChar;
struct TopicCourseTestOP;

// The proposition-speaking deductions (step lookups in the rules' level and score lists), the
// warning tips of a result and the pause analysis of a transcript.
class TopicUtils {
public:
    // The analysis parameters of the remote text "topic_test_invalid_words".
    struct TopicTestScoreOP {
        int64_t pauseInterval = 0;            // the shortest gap that counts as a pause, ms
        std::optional<QString> invalidWords;  // filler words joined by "-"
    };

    // Reads the parameter text, the built-in one when it is empty. Throws JsonConvertError
    // when it is not a JSON object or a value is not of its kind.
    static TopicTestScoreOP topicTestOP(const QString& topicTestInvalidWords);
    // Only the filler words of that text, whatever its pause interval holds.
    static std::optional<QString> topicInvalidWords(const QString& topicTestInvalidWords);

    // The score of the first level step (levels and scores "_"-separated) that holds the
    // value; 0 below the first level or when the lists differ in length. Throws
    // std::invalid_argument for a level that is not an integer or a score that is no number.
    static double getScoreOfRange(int64_t value, const QString& levels, const QString& scores);

    static double reduceKeyWordScore(const TopicCourseTestOP& rules, int64_t keywordHits);
    static double reducePauseScore(const TopicCourseTestOP& rules, int64_t pauses);
    static double reduceSimilarityScore(const TopicCourseTestOP& rules, int64_t similarity);
    // Filler pieces and repeated sentence pairs of the paper, both switches on or nothing.
    static double reduceInvalidWordScore(const TopicCourseTestOP& rules, const AiPaper& paper);

    // The warnings of a proposition-speaking result, in their fixed order, each behind its
    // switch: off topic, too short, too much filler, halting, alike. The counts come from the
    // paper's `ep` where it holds them, else from its fields; `topicRepeatRateLevel` is the
    // remote similarity bound ("10" when empty). Throws JsonConvertError for an `ep` that is
    // not a JSON object, std::invalid_argument for a bound that is no number.
    static QStringList getTipList(const AiPaper& paper, const TopicCourseTestOP& rules,
                                  const QString& topicRepeatRateLevel);

    // Counts the gaps between neighbouring characters longer than the remote pause interval
    // and sums them, then calls `onDone` exactly once, also for an empty transcript or
    // character list (nothing counted) and after a failure (logged, nothing counted).
    static void calculateInfo(const QString& transcript, const std::vector<TestChar>& chars,
                              const std::function<void()>& onDone,
                              const QString& topicTestInvalidWords);
    // The counters of the last analysis, 0 before any.
    static int64_t pauseCount();
    static int64_t pauseTime();  // ms
    static void reset();
};
