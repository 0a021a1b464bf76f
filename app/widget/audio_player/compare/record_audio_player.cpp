#include "widget/audio_player/compare/record_audio_player.h"

#include <QPointer>
#include <QVBoxLayout>

#include "framework/task_set.h"
#include "lib_audio_record/media_scheduler.h"
#include "lib_base/click/custom_click.h"
#include "utils/clog.h"

RecordAudioPlayer::RecordAudioPlayer(Fields fields, CompareAudioServices services, QWidget* parent)
    : QWidget(parent),
      fields_(std::move(fields)),
      services_(std::move(services)),
      column_(new QVBoxLayout(this)) {
    column_->setContentsMargins(0, 0, 0, 0);
    followCompareEnabled(this, fields_.enabled);
    rebuild();
}

void RecordAudioPlayer::rebuild() {
    if (button_) {
        button_->hide();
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
    if (!fields_.enabled->value()) {
        return;
    }
    if (isRecording_) {
        services_.tasks->start(stopRecord());
        return;
    }
    if (fields_.onStart) {
        fields_.onStart();
    }
    startRecord();
}

void RecordAudioPlayer::startRecord() {
    try {
        services_.startRecord(services_.newRecordingPath());
    } catch (const std::exception& error) {
        clog(QStringLiteral("startRecord error ") + QString::fromUtf8(error.what()));
        return;
    }
    isRecording_ = true;
    rebuild();
}

QCoro::Task<> RecordAudioPlayer::stopRecord() {
    fields_.onStatus(CompareAudioPlayStatus::allDisable);
    isRecording_ = false;
    rebuild();
    auto evaluating = evaluate();
    co_await std::move(evaluating);
}

QCoro::Task<> RecordAudioPlayer::evaluate() {
    QPointer<RecordAudioPlayer> self(this);
    std::vector<TestChar> chars;
    try {
        auto stopping = services_.stopRecord();
        const QString path = (co_await std::move(stopping)).value_or(QString());
        if (!self) {
            co_return;
        }
        auto asking = services_.startPath(path, QString(), 0);
        const std::optional<QString> result = co_await std::move(asking);
        if (!self) {
            co_return;
        }
        if (!result) {
            throw std::runtime_error("the engine gave no result");
        }
        if (!result->isEmpty()) {
            chars = services_.testChars(EngineReply::read(*result));
        }
        fields_.onRecorded(path);
    } catch (const std::exception& error) {
        if (self) {
            fields_.onStatus(CompareAudioPlayStatus::allEnable);
            clog(QStringLiteral("stopRecord error ") + QString::fromUtf8(error.what()));
        }
        co_return;
    }
    co_await mediaDelay(*services_.scheduler, 200, this);
    if (!self) {
        co_return;
    }
    fields_.onStatus(CompareAudioPlayStatus::allEnable);
    if (fields_.onResult) {
        fields_.onResult(std::move(chars));
    }
}
