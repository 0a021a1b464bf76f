/*
 * Carries one recorded part from the engine's answer to a verdict for the stop that waits on it.
 * answer() obtains the reply, wanted() tells whether the run is still the one it was made for, and
 * answered() saves the reply and sorts it: true for usable figures, false for a failed topic, an
 * exception for a failed reading part. A failure handed to settled() is kept until
 * rethrowFailure() raises it in the caller.
 */
#include "page/exam/machine_exam/machine_test/machine_test_part_evaluation_steps.h"

#include <exception>
#include <optional>
#include <stdexcept>
#include <utility>

#include <QFileInfo>
#include <QString>

#include "framework/task_set.h"
#include "platform_channel/nerio_engine_platform_channel.h"
#include "utils/clog.h"
#include "utils/score_result/result_format_utils.h"

// The generation and the paper are taken here, before any waiting, so a later clear or initData
// can't move this evaluation onto another run's paper.
MachineTestProvider::PartEvaluationSteps::PartEvaluationSteps(MachineTestProvider& test,
                                                              bool isTopic)
    : test_(test),
      isTopic_(isTopic),
      alive_(test.timerContext_.get()),
      run_(test.runGeneration_),
      paper_(test.state().aiPaper) {}

// A reading part's answer comes from stopping `engine`; for the topic `engine` is left untouched
// and the recorded file is evaluated instead.
QCoro::Task<EngineReply> MachineTestProvider::PartEvaluationSteps::answer(TrainEngine& engine) {
    if (isTopic_) {
        return evaluateTopicRecording();
    }
    test_.machineExamFlowClog(QStringLiteral("04-stopRecording-engineResult-start"));
    return engine.stopRecord();
}

QCoro::Task<EngineReply> MachineTestProvider::PartEvaluationSteps::evaluateTopicRecording() {
    QString audio = test_.state().topicAudioLocalPath;
    // The engine gets the pcm file next to the mp3: "x/topic.mp3" becomes "x/topic.pcm". A path
    // without ".mp3" stays as it is.
    audio.replace(QStringLiteral(".mp3"), QStringLiteral(".pcm"));
    const QFileInfo file(audio);
    const QString transcript = paper_->topicOsrText;
    test_.machineExamFlowClog(
        QStringLiteral("04-stopRecording-engineResult-start"),
        MachineExamFlowLog::pair("exists", file.exists()) +
            MachineExamFlowLog::pair("size", static_cast<int64_t>(file.size())) +
            MachineExamFlowLog::pair("textLength", static_cast<int64_t>(transcript.size())));
    auto evaluating = test_.services_.nerioEngine().startPath(audio, transcript, 1);
    // No answer is read as an empty text, so answered() still receives a reply to judge.
    const std::optional<QString> answer = co_await std::move(evaluating);
    co_return EngineReply::read(answer.value_or(QString()));
}

bool MachineTestProvider::PartEvaluationSteps::wanted() const {
    return test_.sameRun(alive_, run_);
}

bool MachineTestProvider::PartEvaluationSteps::answered(const EngineReply& reply) {
    test_.machineExamFlowClog(
        QStringLiteral("04-stopRecording-engineResult-end"),
        MachineExamFlowLog::pair("length", static_cast<int64_t>(reply.text().size())));
    const int partIndex = test_.state().currentTestIndex;
    // Saving comes before the failure check, so error replies are written too. A std::exception
    // from saving is only logged and doesn't cost the user the evaluation.
    try {
        ResultFormatUtils::saveEngineResultToLocalFile(reply.text(),
                                                       engineResultPath(paper_->id, partIndex));
    } catch (const std::exception& error) {
        clog(QStringLiteral("engine result not saved: ") + QString::fromUtf8(error.what()));
    }
    test_.machineExamFlowClog(QStringLiteral("04-stopRecording-saveEngineResult-end"));
    if (!reply.failed()) {
        test_.readEngineFigures(reply.json(), partIndex);
        return true;
    }
    test_.shell_->dismissFinishLoading();
    test_.machineExamFlowClog(QStringLiteral("04-stopRecording-engineResult-error"),
                              MachineExamFlowLog::pair("isTopic", isTopic_));
    if (isTopic_) {
        // The topic is scored by estimate; the stop gives no characters.
        paper_->estimateType = kEstimateByReadingParts;
        test_.state().topicTest->dyeWordPins.clear();
        test_.lastTestChars_.clear();
        return false;
    }
    // Started as a task of its own, because the throw below ends this method while the log line
    // may still wait for the device code.
    test_.services_.tasks.start(test_._clogDesktopSpeechRetry(reply.error()));
    test_.showSpeechErrorDialog();
    throw std::runtime_error(reply.error().toStdString());
}

QCoro::Task<void> MachineTestProvider::PartEvaluationSteps::storeAttempt(
    EvaluatedRecording evaluation) {
    test_.machineExamFlowClog(
        QStringLiteral("04-stopRecording-testCharListReady"),
        MachineExamFlowLog::pair("count", static_cast<int64_t>(evaluation.chars.size())));
    co_return;
}

void MachineTestProvider::PartEvaluationSteps::settled(std::exception_ptr failure) {
    failure_ = std::move(failure);
}

void MachineTestProvider::PartEvaluationSteps::rethrowFailure() const {
    if (failure_) {
        std::rethrow_exception(failure_);
    }
}
