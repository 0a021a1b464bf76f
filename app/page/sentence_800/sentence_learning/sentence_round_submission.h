#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <QCoroTask>
#include <QString>

#include "network/sentence_800/sentence_models.h"
#include "page/sentence_800/practice_result/practice_result_page.h"
#include "page/sentence_800/sentence_learning/sentence_round.h"

// The figures of a submitted round.
struct _SentencePracticeSummary {
    double score = 0;
    double masteryRate = 0;
    int64_t masteredCount = 0;
    int64_t totalChars = 0;
    int64_t totalIncorrect = 0;
    QString finishTime;
};

// How a submission ended. Every failure has already been told to the learner.
struct SentenceRoundSubmissionOutcome {
    enum class Kind {
        submitted,
        preparationFailed,  // a recording missing, a download or the merge failed: nothing sent
        failed,             // an upload or the server failed
    };
    Kind kind = Kind::failed;
    _SentencePracticeSummary summary;
    std::vector<sentence800::SentencePracticeSentenceResult> finalResults;
    QString audioUrl;
    sentence800::SentencePracticeFinishResponse response;
};

// Turns a round's results into the uploaded recording and summary and the finished-round
// request. The pure steps are static so the learning page and tests can use them alone.
class SentenceRoundSubmission {
public:
    // Every sentence of a daily round; the read or marked ones of free practice.
    static std::vector<sentence800::SentencePracticeSentenceResult> _buildFinalizeResults(
        const SentenceRound& round);
    // An unfinished round's read or marked results, oldest first.
    static std::vector<sentence800::SentencePracticeSentenceResult> _exitUploadResults(
        const SentenceRound& round);
    // The result of a sentence that was not evaluated on this page (or only marked).
    static sentence800::SentencePracticeSentenceResult _buildManualMasteredResult(
        const SentenceRound& round, const sentence800::SentenceItem& sentence,
        std::optional<bool> mastered = std::nullopt);

    // Merges, uploads and reports `results`; toasts any failure.
    QCoro::Task<SentenceRoundSubmissionOutcome> run(
        SentenceRound round, std::vector<sentence800::SentencePracticeSentenceResult> results);

    // What the result page is opened with after a submitted round.
    static PracticeResultArgs resultPageArgs(const SentenceRoundSubmissionOutcome& outcome,
                                             const SentenceRound& round);
};
