#pragma once

#include <cstdint>
#include <exception>
#include <memory>

#include <QPointer>

#include "entity/ai_paper.h"
#include "page/exam/machine_exam/machine_test/machine_test_provider.h"
#include "utils/test/evaluation_run.h"

// The evaluation of a part just recorded: the engine's answer (for the topic, its evaluation of
// the streamed recording against the transcript) is saved beside the paper; an engine error
// estimates the topic or, on a reading part, is told and fails the stop; otherwise the answer's
// figures go into the part's record and its characters back to the stop, which keeps them for
// the completeness check and the part's score. An answer for a run cleared meanwhile is dropped.
class MachineTestProvider::PartEvaluationSteps : public EvaluationSteps {
public:
    // The paper's estimate type once the engine failed on the topic: the total is estimated
    // from the reading parts.
    static constexpr int64_t kEstimateByReadingParts = 3;

    PartEvaluationSteps(MachineTestProvider& test, bool isTopic);

    QCoro::Task<EngineReply> answer(TrainEngine& engine) override;
    bool wanted() const override;
    bool answered(const EngineReply& reply) override;
    QCoro::Task<void> storeAttempt(EvaluatedRecording evaluation) override;
    void settled(std::exception_ptr failure) override;

    // Throws what failed the part's evaluation, if anything did.
    void rethrowFailure() const;

private:
    QCoro::Task<EngineReply> evaluateTopicRecording();

    MachineTestProvider& test_;
    const bool isTopic_;
    QPointer<QObject> alive_;
    const uint64_t run_;
    const std::shared_ptr<AiPaper> paper_;
    std::exception_ptr failure_;
};
