#include "page/sentence_800/sentence_learning/widgets/practice_action_buttons.h"

#include <memory>
#include <utility>

#include "framework/app_context.h"
#include "page/sentence_800/sentence_learning/widgets/practice_action_recording_steps.h"
#include "utils/test/evaluation_run.h"

QCoro::Task<> PracticeActionButtons::_evaluateRecording(int sentenceIndex, QString recordingPath,
                                                        std::shared_ptr<TrainEngine> engine) {
    auto steps = std::make_shared<RecordingSteps>(*this, sentenceIndex, std::move(recordingPath));
    const EvaluationRun run = appContext().evaluationRun().withEngine(std::move(engine));
    auto finishing = run.finish(steps);
    co_await std::move(finishing);
}
