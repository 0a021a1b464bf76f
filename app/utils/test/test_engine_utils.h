#pragma once

#include <memory>

#include <QCoroTask>
#include <QString>

#include "utils/test/engine_reply.h"
#include "utils/test/speech_evaluation_channel.h"

class KtOnlineParamModel;

// The kinds of evaluation; the host evaluates every utterance as one chapter.
enum class EngineType { chapter };

// "EngineType.chapter".
QString engineTypeText(EngineType type);

// The one entry through which the flows start, stop and cancel an evaluation and read the engine
// scoring parameters. Every spoken item goes to the local engine behind the speech channel.
class TestEngineUtils {
public:
    explicit TestEngineUtils(SpeechEvaluationChannel& channel) : channel_(channel) {}

    // The scoring parameters in force: the remote ones once loaded, else the built-in defaults;
    // on a compute worker, the worker's copy.
    static std::shared_ptr<const KtOnlineParamModel> engineModel();

    // The host starts the local engine with the speech channel; nothing is left to prepare.
    static QCoro::Task<> initEngine() { co_return; }
    // Returns at once; the start runs as a task of the application context.
    void startRecord(const QString& refText, const QString& savePath, int type = 0);
    // The same start, answering once it is over whether the recorder runs.
    QCoro::Task<bool> startRecordChecked(QString refText, QString savePath, int type = 0);
    // The engine's result JSON or its failure; never throws.
    QCoro::Task<EngineReply> stopRecord();
    QCoro::Task<> cancelRecord();
    // Stops the speech channel once more after a stop, as a clean-up.
    QCoro::Task<QString> stopWindows() { return channel_.stopWindows(); }
    // Evaluates a file recorded another way (the compare players' recordings).
    QCoro::Task<std::optional<QString>> startPath(QString path, QString refText, int type) {
        return channel_.startPath(std::move(path), std::move(refText), type);
    }
    // The recording is not uploaded by the engine.
    QString getAudioOnlineUrl() const { return _getKtRecordAudioOnlineUrl(); }
    double getVolumeValue() const { return _getKtVolumeValue(); }

private:
    QCoro::Task<QString> _stopKtRecord();
    double _getKtVolumeValue() const;
    QString _getKtRecordAudioOnlineUrl() const { return QString(); }

    SpeechEvaluationChannel& channel_;
};
