#pragma once

#include <optional>

#include <QCoroTask>
#include <QString>

// The speech channel's evaluation calls that the engine facade forwards to: the host's client
// implements them, tests and benchmarks may pass their own.
class SpeechEvaluationChannel {
public:
    virtual ~SpeechEvaluationChannel() = default;
    // True once the recorder runs and the host took the reference text.
    virtual QCoro::Task<bool> start(QString refText, int questionType, QString savePath) = 0;
    virtual QCoro::Task<QString> stopWindows() = 0;
    virtual QCoro::Task<QString> getResult() = 0;
    virtual QCoro::Task<> cancelCurrentEvaluation() = 0;
    // Evaluates a file recorded another way: the result JSON, or none when the channel failed.
    virtual QCoro::Task<std::optional<QString>> startPath(QString audioPath, QString refText,
                                                          int type) = 0;
    // The microphone level while recording, 0 to 80.
    virtual double getVolumeValue() const = 0;
};
