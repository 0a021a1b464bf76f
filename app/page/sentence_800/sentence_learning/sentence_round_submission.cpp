#include "page/sentence_800/sentence_learning/sentence_round_submission.h"

std::vector<sentence800::SentencePracticeSentenceResult>
SentenceRoundSubmission::_buildFinalizeResults(const SentenceRound& /*round*/) {
    return {};
}

std::vector<sentence800::SentencePracticeSentenceResult>
SentenceRoundSubmission::_exitUploadResults(const SentenceRound& /*round*/) {
    return {};
}

sentence800::SentencePracticeSentenceResult SentenceRoundSubmission::_buildManualMasteredResult(
    const SentenceRound& /*round*/, const sentence800::SentenceItem& sentence,
    std::optional<bool> mastered) {
    sentence800::SentencePracticeSentenceResult result;
    result.sentenceNumber = sentence.sentenceNumber;
    result.mastered = mastered.value_or(false);
    return result;
}

QCoro::Task<SentenceRoundSubmissionOutcome> SentenceRoundSubmission::run(
    SentenceRound /*round*/, std::vector<sentence800::SentencePracticeSentenceResult> /*results*/) {
    co_return SentenceRoundSubmissionOutcome{};
}

PracticeResultArgs SentenceRoundSubmission::resultPageArgs(
    const SentenceRoundSubmissionOutcome& /*outcome*/, const SentenceRound& /*round*/) {
    return {};
}
