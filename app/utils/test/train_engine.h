#pragma once

#include <optional>

#include <QCoroTask>
#include <QString>

#include "utils/test/engine_reply.h"

// The engine calls of a training run: the context's TestEngineUtils unless a test gave others.
class TrainEngine {
public:
    virtual ~TrainEngine() = default;
    virtual void startRecord(const QString& refText, const QString& savePath, int type) = 0;
    // Starts like startRecord and answers once the recorder runs: false when it could not start
    // (the engine has told the learner why).
    virtual QCoro::Task<bool> startRecordChecked(QString refText, QString savePath, int type) {
        startRecord(refText, savePath, type);
        co_return true;
    }
    // The engine's answer to the recording.
    virtual QCoro::Task<EngineReply> stopRecord() = 0;
    // The engine's result for a file recorded another way, read against `refText`; none when the
    // speech channel gave no text, and always none unless the engine has a channel.
    virtual QCoro::Task<std::optional<QString>> startPath(QString /*path*/, QString /*refText*/,
                                                          int /*type*/) {
        co_return std::nullopt;
    }
    // Stops the recording and drops its evaluation; nothing to cancel unless the engine has a
    // channel.
    virtual QCoro::Task<> cancelRecord() { co_return; }
    // Stops the speech channel once more after a stop, as a clean-up; nothing to stop here
    // unless the engine has a channel.
    virtual QCoro::Task<QString> stopWindows() { co_return QString(); }
    virtual QString getAudioOnlineUrl() const = 0;
    // The microphone level while recording; none without a channel.
    virtual double getVolumeValue() const { return 0.0; }
};
