/*
 * Drives one spoken answer from the permission request to a score or a failure. A one-second timer
 * counts down the ready phase, starts the engine and then counts down the recording; stopping
 * hands the recording to a coroutine, whose AnswerSteps reports back through showScore() or
 * fail(). The phase in state_->type picks the branch tick() takes and decides whether a late
 * result is still accepted, so it has to be set before the work that depends on it starts.
 * answerGeneration_ is the second guard: it moves on with a new recording, an outcome or a close,
 * and an evaluation holding an older number is ignored.
 */
#include "new/component/recording_evaluation/recording_evaluation_logic.h"

#include <qcorofuture.h>
#include <QPointer>

#include <nlohmann/json.hpp>

#include "entity/kt_chapter_entity.h"
#include "framework/app_context.h"
#include "framework/task_set.h"
#include "framework/vodu_vodez.h"
#include "generated/json/base/bounded_json.h"
#include "lib_audio_record/media_scheduler.h"
#include "lib_permission/permission_util.h"
#include "plugins/screen_wake_lock.h"
#include "utils/clog.h"
#include "utils/repeating_timer.h"
#include "utils/test/evaluation_run.h"
#include "utils/test/test_engine_utils.h"

namespace {

const QString kAnswerFailedMessage = QStringLiteral("错误：103");

// The score of an engine answer; none for a failure or a result without a total.
std::optional<double> recordingEvaluationScoreOf(const EngineReply& reply) {
    const auto json = BoundedJson::tryParse<nlohmann::ordered_json>(reply.json().toStdString());
    // Valid JSON that is not an object, such as an array or a bare number, also counts as no
    // score.
    if (!json.is_object()) {
        return std::nullopt;
    }
    return KTChapterEntity::fromJson(json).overall;
}

}  // namespace

// The engine's answer to one recording, while the bar still waits for it: the bar shows its
// total and reads no characters; an answer without a total, or none, fails the answer.
class RecordingEvaluationLogic::AnswerSteps : public EvaluationSteps {
public:
    AnswerSteps(RecordingEvaluationLogic& logic, int generation)
        : logic_(&logic), generation_(generation) {}

    // False once the logic is destroyed, the generation has moved on or the phase has left
    // evaluating. The null test on logic_ comes first because the other two read through it.
    bool wanted() const override {
        return logic_ && generation_ == logic_->answerGeneration_ &&
               logic_->state_->type == RecordingEvaluationType::evaluating;
    }

    bool answered(const EngineReply& reply) override {
        clog(QStringLiteral("RecordingEvaluationLogic EvaluationManager onResult ") + reply.text());
        logic_->services_.wakeLock->disable();
        score_ = recordingEvaluationScoreOf(reply);
        // This tests for presence, not for the value, so a total of 0 is still a score.
        if (!score_) {
            logic_->fail();
        }
        return score_.has_value();
    }

    std::vector<TestChar> scoredChars(const EngineReply&, const KtOnlineParamModel&) override {
        return {};
    }

    // Reads score_ without a check, so it relies on answered() having returned true before.
    QCoro::Task<void> storeAttempt(EvaluatedRecording) override {
        logic_->showScore(*score_);
        co_return;
    }

    // After showScore() or fail() the generation no longer matches, so wanted() is false and an
    // outcome already shown is not replaced by a second failure.
    void settled(std::exception_ptr failure) override {
        if (failure && wanted()) {
            logic_->services_.wakeLock->disable();
            logic_->fail();
        }
    }

private:
    QPointer<RecordingEvaluationLogic> logic_;
    const int generation_;
    std::optional<double> score_;
};

// The base class is built first and reads services.tasks before services is moved from. timer_ is
// declared after services_, so it has to take the scheduler from the member and not from the
// emptied parameter. Both pointers must be set by then.
RecordingEvaluationLogic::RecordingEvaluationLogic(std::shared_ptr<RecordingEvaluationState> state,
                                                   MethodChannelLibBase& libBase,
                                                   RecordingEvaluationServices services)
    : MixinAppState(libBase, *services.tasks),
      MixinRecord(nullptr),
      state_(std::move(state)),
      services_(std::move(services)),
      timer_(services_.scheduler->createRepeating()) {}

// Defined here, where RepeatingTimer is a complete type; the header only forward-declares it, and
// unique_ptr needs the full type to delete it.
RecordingEvaluationLogic::~RecordingEvaluationLogic() = default;

// Stores the phase before calling out, so a callback that reads the state sees the new value. It
// does not emit rebuild(); callers do that once their other fields are set.
void RecordingEvaluationLogic::setType(RecordingEvaluationType type) {
    state_->type = type;
    if (state_->onTypeChanged) {
        state_->onTypeChanged(type);
    }
}

void RecordingEvaluationLogic::requestPermission() {
    // The user may answer after the bar has closed, so the callbacks hold a guarded pointer and do
    // nothing once the logic is gone.
    QPointer<RecordingEvaluationLogic> self(this);
    auto pending = PermissionUtil::requestRecordingPermission(
        [self] {
            if (self) {
                self->permissionDenied();
            }
        },
        [self] {
            if (self) {
                self->startTimer();
            }
        },
        [self] {
            if (self) {
                self->permissionDenied();
            }
        });
    services_.tasks->start(std::move(pending));
}

void RecordingEvaluationLogic::permissionDenied() {
    setType(RecordingEvaluationType::noPermission);
    emit rebuild();
    DialogTipOptions options;
    options.title = QStringLiteral("考试出错，请开启录音权限");
    options.content = QStringLiteral("开启方法：设置-Sonara-麦克风");
    options.confirmText = QStringLiteral("退出考试");
    // Copies the two functions instead of capturing this, so the button works even if the logic is
    // destroyed while the tip is open. The tip is closed before its page is left.
    options.onConfirm = [closeTip = services_.closeTip, leavePage = services_.leavePage] {
        closeTip();
        leavePage();
    };
    services_.showTip(std::move(options));
}

// With an empty refText no timer is started, so no tick runs and the phase stays as it is.
void RecordingEvaluationLogic::startTimer() {
    if (state_->refText.isEmpty()) {
        qDebug().noquote() << QStringLiteral("请输入参考文本");
        return;
    }
    // Stopping first lets this serve as a restart too. ticks_ is reset for the log; the
    // count-downs live in the state.
    timer_->stop();
    ticks_ = 0;
    timer_->start(std::chrono::milliseconds(kTickMs), [this] { tick(); });
}

void RecordingEvaluationLogic::tick() {
    ++ticks_;
    clog(QStringLiteral("RecordingEvaluationLogic type=") + toString(state_->type) +
         QStringLiteral(" ,timer ") + QString::number(ticks_));
    RecordingEvaluationState& state = *state_;
    if (state.type == RecordingEvaluationType::ready) {
        state.readyTime -= 1;
        // With readyTime 2 the first tick leaves 1 and the second reaches 0, so recording begins
        // on the second tick. The times are filled in before rebuild() so that the view draws the
        // new phase with its full count-down.
        if (state.readyTime < 1) {
            state.readyTime = 0;
            state.recordingTime = state.maxTime;
            state.remainingTime.set(state.recordingTime);
            state.type = RecordingEvaluationType::recording;
            state.canSubmitStartTime = services_.scheduler->nowMs();
            emit rebuild();
            if (state.onTypeChanged) {
                state.onTypeChanged(RecordingEvaluationType::recording);
            }
            startRecord();
        }
    } else if (state.type == RecordingEvaluationType::recording) {
        state.recordingTime = std::max(0, state.recordingTime - 1);
        state.remainingTime.set(state.recordingTime);
        // Measured on the scheduler's clock, not by counting ticks, and cut to whole seconds: with
        // canSubmitTime 170, 169999 ms gives 169 and submitting stays off, while 170000 ms turns
        // it on.
        const qint64 elapsedSeconds =
            (services_.scheduler->nowMs() - state.canSubmitStartTime) / 1000;
        state.canSubmit.set(elapsedSeconds >= state.canSubmitTime);
        // With maxTime 10 the tenth recording tick brings the remaining time to 0 and ends the
        // recording without a submit.
        if (state.remainingTime.value() < 1) {
            stopRecord();
        }
    }
}

void RecordingEvaluationLogic::startRecord() {
    clog(QStringLiteral("RecordingEvaluationLogic 开始录音 -----"));
    services_.wakeLock->enable();
    clog(QStringLiteral("RecordingEvaluationLogic EvaluationManager start"));
    // A new number for each recording makes evaluations and timeouts of an earlier one stale.
    ++answerGeneration_;
    engineRecording_ = true;
    services_.evaluationRun().engine()->startRecord(state_->refText, QString(),
                                                    static_cast<int>(EngineType::chapter));
}

void RecordingEvaluationLogic::showScore(double score) {
    // One answer per recording.
    ++answerGeneration_;
    state_->score = score;
    setType(RecordingEvaluationType::showScore);
    emit rebuild();
}

// Moving the generation on means that an engine answer arriving after the timeout can no longer
// turn the failure into a score.
void RecordingEvaluationLogic::fail() {
    ++answerGeneration_;
    state_->errorMsg = kAnswerFailedMessage;
    setType(RecordingEvaluationType::failed);
    emit rebuild();
}

void RecordingEvaluationLogic::stopRecord() {
    clog(QStringLiteral("RecordingEvaluationLogic 停止录音 -----"));
    services_.wakeLock->disable();
    timer_->stop();
    // The phase must be evaluating before evaluate() starts, because AnswerSteps::wanted() refuses
    // an answer in any other phase.
    setType(RecordingEvaluationType::evaluating);
    emit rebuild();
    // From here the evaluation run finishes the recording, so onClose() must not cancel it any
    // more.
    engineRecording_ = false;
    const int generation = answerGeneration_;
    services_.tasks->start(evaluate(generation));
    // An engine that never answers must not leave the bar evaluating.
    services_.scheduler->singleShot(kAnswerTimeoutMs, this, [this, generation] {
        // If the recording had generation 1 and its score arrived, showScore() made it 2; this
        // call then compares 1 with 2 and does nothing.
        if (generation == answerGeneration_ &&
            state_->type == RecordingEvaluationType::evaluating) {
            clog(QStringLiteral("RecordingEvaluationLogic no evaluation within 30s"));
            fail();
        }
    });
}

QCoro::Task<> RecordingEvaluationLogic::evaluate(int generation) {
    auto steps = std::make_shared<AnswerSteps>(*this, generation);
    auto finishing = services_.evaluationRun().finish(std::move(steps));
    co_await std::move(finishing);
}

// Acts on going to the background during ready or recording; an evaluation already under way
// carries on. The isBackground flag keeps a second switch away from opening another dialog over
// the first.
void RecordingEvaluationLogic::onAppState(bool isBackground) {
    const RecordingEvaluationType type = state_->type;
    if (!isBackground || state_->isBackground ||
        (type != RecordingEvaluationType::ready && type != RecordingEvaluationType::recording)) {
        return;
    }
    services_.tasks->start(showPauseDialog());
}

QCoro::Task<> RecordingEvaluationLogic::showPauseDialog() {
    state_->isBackground = true;
    services_.wakeLock->disable();
    timer_->stop();
    setType(RecordingEvaluationType::pause);
    emit rebuild();

    // The dialog can outlive the logic, so after the wait and in the confirm button members are
    // reached through this pointer, never through this.
    QPointer<RecordingEvaluationLogic> self(this);
    DialogTipOptions options;
    options.title = QStringLiteral("考试已暂停");
    options.content = QStringLiteral("应用退出到后台，请重新考试");
    options.cancelText = QStringLiteral("退出");
    options.onCancel = services_.leavePage;
    options.confirmText = QStringLiteral("重新考试");
    options.onConfirm = [self, closeTip = services_.closeTip] {
        closeTip();
        if (self) {
            self->restarting();
        }
    };
    QFuture<void> closed = services_.showTip(std::move(options));
    co_await closed;
    if (self) {
        self->state_->isBackground = false;
    }
}

void RecordingEvaluationLogic::restarting() {
    clog(QStringLiteral("RecordingEvaluationLogic restarting -----"));
    RecordingEvaluationState& state = *state_;
    // The restart value is passed to the callback but not stored as the phase; the page hears
    // restart and then recording, while the bar draws recording.
    if (state.onTypeChanged) {
        state.onTypeChanged(RecordingEvaluationType::restart);
    }
    state.canSubmitStartTime = services_.scheduler->nowMs();
    state.canSubmit.set(false);
    state.recordingTime = state.maxTime;
    // The 0 does not end the recording: tick() first sets the remaining time from recordingTime,
    // so with maxTime 10 the next tick shows 9 before testing it.
    state.remainingTime.set(0);
    setType(RecordingEvaluationType::recording);
    emit rebuild();
    startTimer();
}

void RecordingEvaluationLogic::onRecordVolume(double) {
    state_->currentVolume.set(0.0);
}

QCoro::Task<> RecordingEvaluationLogic::releaseRecorder() {
    co_await disposeRecord();
}

void RecordingEvaluationLogic::onClose() {
    clog(QStringLiteral("onClose"));
    services_.wakeLock->disable();
    timer_->stop();
    ++answerGeneration_;
    // Set directly and not through setType(), so closing does not call back into the page.
    state_->type = RecordingEvaluationType::none;
    services_.tasks->start(releaseRecorder());
    // Cancels when the recording phase was not stopped. After stopRecord() the flag is false, and
    // the evaluation is left to finish with its result ignored.
    if (engineRecording_) {
        engineRecording_ = false;
        services_.tasks->start(services_.evaluationRun().engine()->cancelRecord());
    }
    MixinAppState::onClose();
}
