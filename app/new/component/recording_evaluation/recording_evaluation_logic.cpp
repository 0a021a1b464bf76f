#include "new/component/recording_evaluation/recording_evaluation_logic.h"

#include <qcorofuture.h>
#include <QPointer>

#include <nlohmann/json.hpp>

#include "common/manager/evaluation_manager.h"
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

namespace {

const QString kAnswerFailedMessage = QStringLiteral("错误：103");

// The score of an engine result; none when the text is no result with a total.
std::optional<double> recordingEvaluationScoreOf(const QString& result) {
    const auto json = BoundedJson::tryParse<nlohmann::ordered_json>(result.toStdString());
    if (!json.is_object()) {
        return std::nullopt;
    }
    return KTChapterEntity::fromJson(json).overall;
}

}  // namespace

RecordingEvaluationLogic::RecordingEvaluationLogic(std::shared_ptr<RecordingEvaluationState> state,
                                                   MethodChannelLibBase& libBase,
                                                   RecordingEvaluationServices services)
    : MixinAppState(libBase, *services.tasks),
      MixinRecord(nullptr),
      state_(std::move(state)),
      services_(std::move(services)),
      timer_(services_.scheduler->createRepeating()) {}

RecordingEvaluationLogic::~RecordingEvaluationLogic() = default;

void RecordingEvaluationLogic::setType(RecordingEvaluationType type) {
    state_->type = type;
    if (state_->onTypeChanged) {
        state_->onTypeChanged(type);
    }
}

void RecordingEvaluationLogic::requestPermission() {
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
    options.onConfirm = [closeTip = services_.closeTip, leavePage = services_.leavePage] {
        closeTip();
        leavePage();
    };
    services_.showTip(std::move(options));
}

void RecordingEvaluationLogic::startTimer() {
    if (state_->refText.isEmpty()) {
        qDebug().noquote() << QStringLiteral("请输入参考文本");
        return;
    }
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
        const qint64 elapsedSeconds =
            (services_.scheduler->nowMs() - state.canSubmitStartTime) / 1000;
        state.canSubmit.set(elapsedSeconds >= state.canSubmitTime);
        if (state.remainingTime.value() < 1) {
            stopRecord();
        }
    }
}

void RecordingEvaluationLogic::startRecord() {
    clog(QStringLiteral("RecordingEvaluationLogic 开始录音 -----"));
    services_.wakeLock->enable();
    clog(QStringLiteral("RecordingEvaluationLogic EvaluationManager start"));
    const int generation = ++answerGeneration_;
    QPointer<RecordingEvaluationLogic> self(this);
    EvaluationRequest request;
    request.refText = state_->refText;
    request.onGetVolume = [self](double level) {
        if (self) {
            self->state_->currentVolume.set(level);
        }
    };
    request.onResult = [self, generation](const QString& result) {
        if (self && generation == self->answerGeneration_) {
            self->onEvaluationResult(result);
        }
    };
    request.onError = [self, generation](const QString&) {
        if (self && generation == self->answerGeneration_) {
            self->services_.wakeLock->disable();
            self->fail();
        }
    };
    services_.startEvaluation(request);
}

void RecordingEvaluationLogic::onEvaluationResult(const QString& result) {
    clog(QStringLiteral("RecordingEvaluationLogic EvaluationManager onResult ") + result);
    services_.wakeLock->disable();
    if (state_->type != RecordingEvaluationType::evaluating) {
        return;
    }
    const std::optional<double> score = recordingEvaluationScoreOf(result);
    if (!score) {
        fail();
        return;
    }
    // One answer per recording.
    ++answerGeneration_;
    state_->score = score;
    setType(RecordingEvaluationType::showScore);
    emit rebuild();
}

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
    setType(RecordingEvaluationType::evaluating);
    emit rebuild();
    services_.stopEvaluation();
    // A manager that never answers must not leave the bar evaluating.
    const int generation = answerGeneration_;
    services_.scheduler->singleShot(kAnswerTimeoutMs, this, [this, generation] {
        if (generation == answerGeneration_ &&
            state_->type == RecordingEvaluationType::evaluating) {
            clog(QStringLiteral("RecordingEvaluationLogic no evaluation within 30s"));
            fail();
        }
    });
}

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
    if (state.onTypeChanged) {
        state.onTypeChanged(RecordingEvaluationType::restart);
    }
    state.canSubmitStartTime = services_.scheduler->nowMs();
    state.canSubmit.set(false);
    state.recordingTime = state.maxTime;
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
    state_->type = RecordingEvaluationType::none;
    services_.tasks->start(releaseRecorder());
    services_.forgetEvaluation();
    MixinAppState::onClose();
}
