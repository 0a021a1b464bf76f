#pragma once

#include <cstdint>
#include <exception>
#include <vector>

#include <QPointer>
#include <QString>

#include "page/sentence_800/sentence_learning/widgets/practice_action_buttons.h"
#include "page/sentence_800/sentence_learning/widgets/sentence_practice_evaluation.h"
#include "utils/test/evaluation_run.h"

// The evaluation of a sentence just read: its score and audio are kept under the sentence the
// recording was made for, then handed to the page. A stop that throws, an answer without speech
// and a failed evaluation are each told in a toast; an answer for buttons gone is dropped.
class PracticeActionButtons::RecordingSteps : public EvaluationSteps {
public:
    RecordingSteps(PracticeActionButtons& buttons, int sentenceIndex, QString recordingPath);

    void stopped(std::exception_ptr failure) override;
    bool wanted() const override;
    bool answered(const EngineReply& reply) override;
    std::vector<TestChar> scoredChars(const EngineReply& reply,
                                      const KtOnlineParamModel& engine) override;
    QCoro::Task<void> storeAttempt(EvaluatedRecording evaluation) override;
    void settled(std::exception_ptr failure) override;

private:
    QPointer<PracticeActionButtons> self_;
    const int sentenceIndex_;
    const uint64_t generation_;
    const QString recordingPath_;
    SentencePracticeEvaluation evaluation_;
    bool stopFailed_ = false;
};
