/*
 * Runs one scoring pass over a recording and calls the flow's steps in a fixed order. finish()
 * awaits the engine's answer, reports stopped(), scores, fits, keeps and stores the characters,
 * reports settled() and only then sends the kept recording. A failure in answering or storing
 * travels on as an exception_ptr, null meaning success, so the later reports still run.
 */
#include "utils/test/evaluation_run.h"

#include <exception>
#include <stdexcept>
#include <utility>

#include "entity/kt_online_param_model.h"
#include "utils/score_result/result_format_utils.h"

std::vector<TestChar> EvaluationSteps::scoredChars(const EngineReply& reply,
                                                   const KtOnlineParamModel& engine) {
    return EvaluationRun::scoredChars(reply, engine);
}

QString EvaluationSteps::failureText(std::exception_ptr failure) {
    try {
        std::rethrow_exception(std::move(failure));
    } catch (const std::exception& error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
        return QStringLiteral("unknown failure");
    }
}

EvaluationRun::EvaluationRun(std::shared_ptr<TrainEngine> engine, EngineModel engineModel)
    : engine_(std::move(engine)), engineModel_(std::move(engineModel)) {}

EvaluationRun EvaluationRun::withEngine(std::shared_ptr<TrainEngine> engine) const {
    return EvaluationRun(std::move(engine), engineModel_);
}

std::vector<TestChar> EvaluationRun::scoredChars(const EngineReply& reply,
                                                 const KtOnlineParamModel& engine) {
    // Only a failed reply with some text throws; one whose text is blank goes on to the parser
    // like a good answer.
    if (reply.failed() && !reply.text().trimmed().isEmpty()) {
        throw std::runtime_error("the engine failed: " + reply.error().toStdString());
    }
    return ResultFormatUtils::getTestCharListFromResult(reply.json(), engine);
}

std::vector<TestChar> EvaluationRun::scoredChars(const EngineReply& reply) const {
    return scoredChars(reply, *engineModel_());
}

QCoro::Task<std::optional<EvaluatedRecording>> EvaluationRun::finish(
    std::shared_ptr<EvaluationSteps> steps) const {
    // Copies held in the coroutine frame keep the engine and the parameter source alive if this
    // run is destroyed while the answer is awaited.
    const std::shared_ptr<TrainEngine> engine = engine_;
    const EngineModel engineModel = engineModel_;
    std::optional<EvaluatedRecording> finished;
    EvaluationSteps::Send send;
    std::exception_ptr failure;
    EvaluatedRecording evaluation;
    try {
        auto answering = steps->answer(*engine);
        evaluation.reply = co_await std::move(answering);
    } catch (...) {
        failure = std::current_exception();
    }
    steps->stopped(failure);
    if (!failure) {
        // A flow that has left gets no settled() call, and nothing is kept or stored.
        if (!steps->wanted()) {
            co_return std::nullopt;
        }
        try {
            if (steps->answered(evaluation.reply)) {
                const std::shared_ptr<const KtOnlineParamModel> parameters = engineModel();
                evaluation.chars = steps->scoredChars(evaluation.reply, *parameters);
                steps->fit(evaluation.chars, *parameters);
                // send is set before the storing, so a throw in storeAttempt() still leaves it for
                // the call after settled().
                send = steps->keepUpload(evaluation);
                auto storing = steps->storeAttempt(evaluation);
                co_await std::move(storing);
                finished = std::move(evaluation);
            }
        } catch (...) {
            failure = std::current_exception();
        }
    }
    steps->settled(failure);
    if (send) {
        co_await send();
    }
    co_return finished;
}
