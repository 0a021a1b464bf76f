#pragma once

#include <cstdint>
#include <optional>

#include <QString>

struct AiPaper;
struct TopicCourseTestOP;

// The proposition-speaking deductions: step lookups in the rules' level and score lists.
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
};
