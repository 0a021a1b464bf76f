#pragma once

#include <memory>

#include <QCoroTask>
#include <QString>

// The engine calls of a training run: the context's TestEngineUtils unless a test gave others.
class TrainEngine {
public:
    virtual ~TrainEngine() = default;
    virtual void startRecord(const QString& refText, const QString& savePath, int type) = 0;
    // The engine's result text.
    virtual QCoro::Task<QString> stopRecord() = 0;
    virtual QString getAudioOnlineUrl() const = 0;
};

// The engine facade of the installed application context.
std::shared_ptr<TrainEngine> contextTrainEngine();
