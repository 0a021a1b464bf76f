#pragma once

#include <functional>
#include <memory>

#include <QFuture>

#include "lib_audio_record/mixin_record.h"
#include "lib_base/base/mixin_app_state.h"
#include "new/component/recording_evaluation/recording_evaluation_state.h"
#include "new/dialog/dialog_tip.h"

class EvaluationRun;
class MediaScheduler;
class RepeatingTimer;
class ScreenWakeLock;
class TaskSet;

// What the logic works with; the composition root fills the application's.
struct RecordingEvaluationServices {
    MediaScheduler* scheduler = nullptr;
    // Owns the steps started without waiting for them.
    TaskSet* tasks = nullptr;
    // Records the answer with its engine and has the engine evaluate it.
    std::function<const EvaluationRun&()> evaluationRun;
    ScreenWakeLock* wakeLock = nullptr;
    // Shows a tip dialog; the future finishes once it has closed.
    std::function<QFuture<void>(DialogTipOptions)> showTip;
    std::function<void()> closeTip;
    std::function<void()> leavePage;
};

// Runs one timed answer: the ready count-down, the recording phase with its 1 s ticks, the
// evaluation, and the pause when the application goes to the background.
// The evaluation run's engine records the answer, so the record mixin holds no recorder of its
// own.
class RecordingEvaluationLogic : public MixinAppState<BaseGetXController>, public MixinRecord {
    Q_OBJECT
public:
    // How long an evaluation may take before the answer counts as failed.
    static constexpr qint64 kAnswerTimeoutMs = 30000;
    static constexpr int kTickMs = 1000;

    RecordingEvaluationLogic(std::shared_ptr<RecordingEvaluationState> state,
                             MethodChannelLibBase& libBase, RecordingEvaluationServices services);
    ~RecordingEvaluationLogic() override;

    const std::shared_ptr<RecordingEvaluationState>& state() const { return state_; }

    void requestPermission();
    void permissionDenied();
    void startTimer();
    void startRecord();
    void stopRecord();
    void onAppState(bool isBackground) override;
    void restarting();

signals:
    // The view redraws its phase.
    void rebuild();

protected:
    void onReady() override { requestPermission(); }
    void onClose() override;
    void onRecordVolume(double volume) override;

private:
    class AnswerSteps;

    void tick();
    void setType(RecordingEvaluationType type);
    void fail();
    QCoro::Task<> evaluate(int generation);
    void showScore(double score);
    QCoro::Task<> showPauseDialog();
    QCoro::Task<> releaseRecorder();

    std::shared_ptr<RecordingEvaluationState> state_;
    RecordingEvaluationServices services_;
    std::unique_ptr<RepeatingTimer> timer_;
    int ticks_ = 0;
    // Ends the wait for the evaluation of an earlier answer.
    int answerGeneration_ = 0;
    // The engine records: from the start of the recording phase to its stop.
    bool engineRecording_ = false;
};
