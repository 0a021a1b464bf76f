#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <QHash>
#include <QSet>
#include <QString>

#include "network/sentence_800/sentence_models.h"

// What one learning round has gathered so far. The learning page owns and updates it; the
// submission reads it. Maps are keyed by sentence number.
struct SentenceRound {
    std::vector<sentence800::SentenceItem> sentences;
    sentence800::SentencePracticeType practiceType = sentence800::SentencePracticeType::daily;
    std::optional<QString> roundId;
    QString practiceId;            // "sentence_" + user id + "_" + sessionStartTime
    int64_t sessionStartTime = 0;  // milliseconds since the epoch
    QHash<QString, sentence800::SentencePracticeSentenceResult> results;
    QHash<QString, double> averageScores;
    QHash<QString, int64_t> readTimes;
    QSet<QString> manualMasteredNumbers;
};
