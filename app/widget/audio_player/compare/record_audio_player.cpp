/*
 * Runs a recording from the first tap to the evaluated result. The first tap starts the recorder;
 * the second stops it, publishes allDisable and hands the file to the evaluation. On success the
 * path goes out through onRecorded, and after a short wait the controls are freed and the scored
 * characters follow. A failure ends in evaluationFailed(), which frees the controls and logs the
 * error. The evaluation can outlast the widget, so the code checks a guarded pointer after each
 * wait before touching members.
 */
#include "widget/audio_player/compare/record_audio_player.h"

#include <optional>
#include <stdexcept>
#include <utility>

#include <QPointer>
#include <QVBoxLayout>

#include "framework/task_set.h"
#include "lib_audio_record/media_scheduler.h"
#include "lib_base/click/custom_click.h"
#include "utils/clog.h"
#include "utils/test/evaluation_run.h"

// The engine's evaluation of the recorded file without a reference text. No answer fails the
// evaluation; an empty one scores no characters but keeps the recording.
class RecordAudioPlayer::RecordingSteps : public EvaluationSteps {
public:
    RecordingSteps(RecordAudioPlayer& player, QString path)
        : player_(&player), path_(std::move(path)) {}

    QCoro::Task<EngineReply> answer(TrainEngine& engine) override {
        auto asking = engine.startPath(path_, QString(), 0);
        const std::optional<QString> result = co_await std::move(asking);
        if (!result) {
            // Thrown so that a missing answer counts as a failure, unlike an answer with empty
            // text, which scoredChars() accepts.
            throw std::runtime_error("the engine gave no result");
        }
        co_return EngineReply::read(*result);
    }

    // Turns false by itself once the widget is deleted, because the guarded pointer is then null.
    bool wanted() const override { return bool(player_); }

    std::vector<TestChar> scoredChars(const EngineReply& reply,
                                      const KtOnlineParamModel& engine) override {
        if (reply.text().isEmpty()) {
            return {};
        }
        return EvaluationRun::scoredChars(reply, engine);
    }

    void settled(std::exception_ptr failure) override {
        if (failure && player_) {
            player_->evaluationFailed(failureText(std::move(failure)));
        }
    }

private:
    QPointer<RecordAudioPlayer> player_;
    const QString path_;
};

RecordAudioPlayer::RecordAudioPlayer(Fields fields, CompareAudioServices services, QWidget* parent)
    : QWidget(parent),
      fields_(std::move(fields)),
      services_(std::move(services)),
      column_(new QVBoxLayout(this)) {
    column_->setContentsMargins(0, 0, 0, 0);
    // The dimming is set on the whole widget, not on the button, so it survives each rebuild().
    followCompareEnabled(this, fields_.enabled);
    rebuild();
}

void RecordAudioPlayer::rebuild() {
    if (button_) {
        button_->hide();
        // rebuild() can run inside this button's own click handler, by way of tap() and
        // startRecord(), so the button must not be deleted at once.
        button_->deleteLater();
    }
    QPointer<RecordAudioPlayer> self(this);
    button_ = onCustomClick(compareRecordFace(isRecording_), [self] {
        if (self) {
            self->tap();
        }
    });
    button_->setObjectName(QStringLiteral("record_button"));
    column_->addWidget(button_, 0, Qt::AlignHCenter);
}

void RecordAudioPlayer::tap() {
    // The flag also covers the stopping tap: while it is off, a running recording cannot be ended
    // from here.
    if (!fields_.enabled->value()) {
        return;
    }
    if (isRecording_) {
        services_.tasks->start(stopRecord());
        return;
    }
    // Runs before the recorder starts, so the owner can react first, and it has already run if the
    // start then fails.
    if (fields_.onStart) {
        fields_.onStart();
    }
    startRecord();
}

void RecordAudioPlayer::startRecord() {
    try {
        // Making the path can throw as well as starting the recorder. Either way isRecording_
        // stays false and the next tap tries again.
        services_.startRecord(services_.newRecordingPath());
    } catch (const std::exception& error) {
        clog(QStringLiteral("startRecord error ") + QString::fromUtf8(error.what()));
        return;
    }
    isRecording_ = true;
    rebuild();
}

QCoro::Task<> RecordAudioPlayer::stopRecord() {
    // Published before the first wait, so the controls are already set for the evaluation while
    // the recorder is still stopping.
    fields_.onStatus(CompareAudioPlayStatus::allDisable);
    isRecording_ = false;
    rebuild();
    auto evaluating = evaluate();
    co_await std::move(evaluating);
}

QCoro::Task<> RecordAudioPlayer::evaluate() {
    QPointer<RecordAudioPlayer> self(this);
    QString path;
    try {
        auto stopping = services_.stopRecord();
        // A recorder that returns no path gives an empty string, which still goes on to the
        // evaluation.
        path = (co_await std::move(stopping)).value_or(QString());
    } catch (const std::exception& error) {
        if (self) {
            evaluationFailed(QString::fromUtf8(error.what()));
        }
        co_return;
    }
    if (!self) {
        co_return;
    }
    auto finishing =
        services_.evaluationRun().finish(std::make_shared<RecordingSteps>(*this, path));
    std::optional<EvaluatedRecording> evaluation = co_await std::move(finishing);
    // Without an evaluation the path is not handed on, so the learner's earlier audio stays in
    // place.
    if (!self || !evaluation) {
        co_return;
    }
    // Handed on before the controls are freed: the owner gives its audio button the new file, and
    // the 200 ms wait comes before allEnable.
    fields_.onRecorded(path);
    co_await mediaDelay(*services_.scheduler, 200, this);
    if (!self) {
        co_return;
    }
    fields_.onStatus(CompareAudioPlayStatus::allEnable);
    if (fields_.onResult) {
        fields_.onResult(std::move(evaluation->chars));
    }
}

void RecordAudioPlayer::evaluationFailed(const QString& error) {
    // Undoes the allDisable from stopRecord(); without it the controls would stay locked after a
    // failed evaluation.
    fields_.onStatus(CompareAudioPlayStatus::allEnable);
    clog(QStringLiteral("stopRecord error ") + error);
}
