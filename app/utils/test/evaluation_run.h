#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QCoroTask>
#include <QString>

#include "entity/test_char.h"
#include "utils/test/engine_reply.h"
#include "utils/test/train_engine.h"

struct KtOnlineParamModel;

// What one evaluated recording gave: the engine's answer and the characters scored from it.
struct EvaluatedRecording {
    EngineReply reply;
    std::vector<TestChar> chars;
};

// The steps of a scored attempt that differ between the flows; each is left out unless a flow
// has it.
class EvaluationSteps {
public:
    // How a kept recording is sent once the attempt is stored.
    using Send = std::function<QCoro::Task<void>()>;

    virtual ~EvaluationSteps() = default;
    // The engine's answer to the attempt: its stop of the recording, unless the flow has the
    // engine evaluate a recording it made another way.
    virtual QCoro::Task<EngineReply> answer(TrainEngine& engine) { return engine.stopRecord(); }
    // The answer has come: `failure` is what failed it, if anything did.
    virtual void stopped(std::exception_ptr /*failure*/) {}
    // Whether the flow still waits for the answer: a flow left meanwhile gets nothing more.
    virtual bool wanted() const { return true; }
    // Whether the answer is scored: a flow that tells an unusable answer its own way declines
    // it here, which settles the attempt without a failure.
    virtual bool answered(const EngineReply& /*reply*/) { return true; }
    // The characters of the answer, as the run scores them unless the flow reads them its own
    // way.
    virtual std::vector<TestChar> scoredChars(const EngineReply& reply,
                                              const KtOnlineParamModel& engine);
    // Fits the scored characters to the text that was read (a word group's polyphones).
    virtual void fit(std::vector<TestChar>& /*chars*/, const KtOnlineParamModel& /*engine*/) {}
    // Keeps the recording for its upload before anything is stored, so that a program closed
    // meanwhile leaves it for the retry.
    virtual Send keepUpload(const EvaluatedRecording& /*evaluation*/) { return {}; }
    // Scores and stores the attempt.
    virtual QCoro::Task<void> storeAttempt(EvaluatedRecording /*evaluation*/) { co_return; }
    // The attempt is over, before its kept recording is sent: `failure` is what stopped it,
    // from the engine's stop to the storing, if anything did.
    virtual void settled(std::exception_ptr /*failure*/) {}

    // What stopped an attempt, for the logs.
    static QString failureText(std::exception_ptr failure);
};

// One evaluation of a recording, as every flow that scores one runs it: the engine records
// and answers, the answer becomes characters scored with the engine parameters in force, and
// the flow's steps store the attempt and send what the upload queue keeps of it.
class EvaluationRun {
public:
    using EngineModel = std::function<std::shared_ptr<const KtOnlineParamModel>()>;

    EvaluationRun(std::shared_ptr<TrainEngine> engine, EngineModel engineModel);

    // The same run over another engine.
    EvaluationRun withEngine(std::shared_ptr<TrainEngine> engine) const;
    const std::shared_ptr<TrainEngine>& engine() const { return engine_; }

    // The characters of an answer. An empty answer gives none (the learner is told to read
    // again); any other failure throws, as does a result that cannot be read.
    static std::vector<TestChar> scoredChars(const EngineReply& reply,
                                             const KtOnlineParamModel& engine);
    std::vector<TestChar> scoredChars(const EngineReply& reply) const;

    // Takes the engine's answer (by default its stop of the recording), scores it and runs the
    // steps on it; never throws. None when the flow no longer waits, declined the answer or a step
    // failed; a kept recording is sent even then, once the attempt has settled.
    QCoro::Task<std::optional<EvaluatedRecording>> finish(
        std::shared_ptr<EvaluationSteps> steps) const;

private:
    std::shared_ptr<TrainEngine> engine_;
    EngineModel engineModel_;
};
