/*
 * Carries one finished recording through stop, scoring and storing on behalf of the buttons
 * widget. The evaluation built while scoring stays in a member until it is stored, so scoring has
 * to come before storing. The widget is held weakly and can vanish while the run is suspended.
 */
#include "page/sentence_800/sentence_learning/widgets/practice_action_recording_steps.h"

#include <utility>

PracticeActionButtons::RecordingSteps::RecordingSteps(PracticeActionButtons& buttons,
                                                      int sentenceIndex, QString recordingPath)
    : self_(&buttons),
      sentenceIndex_(sentenceIndex),
      generation_(buttons.sentenceGeneration_),
      recordingPath_(std::move(recordingPath)) {}

// Remembers a failed stop so that settled() does not report a second error for the same recording.
void PracticeActionButtons::RecordingSteps::stopped(std::exception_ptr failure) {
    if (!failure) {
        return;
    }
    stopFailed_ = true;
    if (self_) {
        self_->toast(QStringLiteral("录音测评异常: ") + failureText(std::move(failure)));
    }
}

bool PracticeActionButtons::RecordingSteps::wanted() const {
    return bool(self_);
}

bool PracticeActionButtons::RecordingSteps::answered(const EngineReply& reply) {
    if (reply.failed()) {
        self_->toast(QStringLiteral("未检测到语音输入，请检查麦克风或重试"));
        return false;
    }
    return true;
}

// The engine argument is ignored because the evaluation fetches the parameters itself. The
// characters are returned as a copy, since storeAttempt() still needs the full evaluation.
std::vector<TestChar> PracticeActionButtons::RecordingSteps::scoredChars(
    const EngineReply& reply, const KtOnlineParamModel&) {
    evaluation_ = SentencePracticeEvaluation::_buildEvaluationResult(reply.json(), recordingPath_);
    return evaluation_.testChars;
}

QCoro::Task<void> PracticeActionButtons::RecordingSteps::storeAttempt(EvaluatedRecording) {
    PracticeActionButtons& buttons = *self_;
    buttons._audioByIndex[sentenceIndex_] = evaluation_.audioUrl;
    buttons._scoreByIndex[sentenceIndex_] = evaluation_.score;
    // Scores and audio stay filed under the original index, but the current audio path changes
    // only if the generation still equals the one copied at construction.
    if (buttons.sentenceGeneration_ == generation_) {
        buttons._currentAudioPath = evaluation_.audioUrl;
    }
    buttons.refresh();
    if (buttons.callbacks_.onEvaluationCompleted) {
        auto completing =
            buttons.callbacks_.onEvaluationCompleted(std::move(evaluation_), sentenceIndex_);
        co_await std::move(completing);
    }
    // The widget may have been destroyed during the await, so the weak pointer is tested again and
    // the earlier reference is not reused.
    if (self_) {
        self_->notify(self_->callbacks_.onEvaluationFinished);
    }
}

void PracticeActionButtons::RecordingSteps::settled(std::exception_ptr failure) {
    if (!failure || stopFailed_ || !self_) {
        return;
    }
    self_->toast(QStringLiteral("结束录音失败: ") + failureText(std::move(failure)));
}
