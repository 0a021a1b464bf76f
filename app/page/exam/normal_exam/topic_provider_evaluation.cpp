/*
 * Hands the recording's steps to the shared evaluation run and returns the scored characters, or
 * an empty list when the run yields nothing. A failure the steps kept is rethrown before that.
 */
#include "page/exam/normal_exam/topic_provider.h"

#include <memory>
#include <optional>
#include <utility>

#include "page/exam/normal_exam/normal_exam_services.h"
#include "page/exam/normal_exam/topic_recording_steps.h"
#include "utils/test/evaluation_run.h"

QCoro::Task<std::vector<TestChar>> TopicProvider::evaluateRecording(QString path) {
    auto steps = std::make_shared<RecordingSteps>(*this, path);
    auto finishing = services_.evaluationRun().finish(steps);
    std::optional<EvaluatedRecording> evaluated = co_await std::move(finishing);
    steps->rethrowFailure();
    co_return evaluated ? std::move(evaluated->chars) : std::vector<TestChar>{};
}
