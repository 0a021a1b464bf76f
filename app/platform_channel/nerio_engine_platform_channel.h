#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QCoroTask>
#include <QFile>
#include <QObject>
#include <QPointer>
#include <QString>

#include "codec/encodable_value.h"
#include "lib_audio_record/audio_recorder.h"
#include "lib_audio_record/media_latch.h"
#include "utils/test/speech_evaluation_channel.h"

namespace runtime {
class BinaryMessenger;
class MethodChannel;
}  // namespace runtime

class MediaScheduler;
class RepeatingTimer;
class TaskSet;

// The host answered a speech call with an error, or nothing handles the channel.
class NerioChannelError : public std::runtime_error {
public:
    NerioChannelError(const std::string& message, bool missingHandler)
        : std::runtime_error(message), missingHandler(missingHandler) {}
    const bool missingHandler;
};

// The client of the host's speech channel "com.kavro.nerio": records the learner, keeps a PCM
// copy of the recording, feeds every chunk to the host, and at the end turns the copy into an
// MP3, ends the evaluation, polls it and hands back the engine's result JSON or an "Error:" text.
// One recording at a time.
class NerioEnginePlatformChannel : public QObject, public SpeechEvaluationChannel {
    Q_OBJECT

public:
    using RecorderFactory = std::function<std::unique_ptr<AudioRecorder>()>;

    // Recorders come from `makeRecorder` (the input of the machine when empty); waits, polls and
    // time limits run on `scheduler`; `tasks` owns the finishing of a recorded file.
    NerioEnginePlatformChannel(runtime::BinaryMessenger& messenger, MediaScheduler& scheduler,
                               TaskSet& tasks, RecorderFactory makeRecorder = {},
                               QObject* parent = nullptr);
    ~NerioEnginePlatformChannel() override;

    static constexpr int kStepLimitSeconds = 30;
    static constexpr int kPollLimitMs = 30000;
    static constexpr int kPollIntervalMs = 1000;
    static constexpr int kStopSettleMs = 300;
    static constexpr int kLevelIntervalMs = 50;

    // True once the recorder runs and the host took the reference text.
    QCoro::Task<bool> start(QString refText, int questionType, QString savePath) override;
    QCoro::Task<QString> startWindows(QString refText, std::optional<QString> savePath);
    QCoro::Task<bool> hasWindowsAudioInputDevice();
    QCoro::Task<QString> stopWindows() override;
    QCoro::Task<QString> getResult() override;
    QCoro::Task<> cancelCurrentEvaluation() override;
    QCoro::Task<> cancelWindowsEvaluation();
    QCoro::Task<std::optional<QString>> startPath(QString audioPath, QString refText,
                                                  int type) override;
    QCoro::Task<> disposeWindowsRecorder();
    double getVolumeValue() const override { return volumeValue_ * 0.8; }
    // The level shared with the stream recorder, in percent.
    void setVolumeValue(double percent) { volumeValue_ = percent; }

    static double convertDbToPercent(double db);
    // The PCM file of a save path: its ".mp3" suffix (any case) becomes ".pcm"; other paths hold
    // the PCM data themselves.
    static QString pcmPathFor(const QString& savePath);

private:
    QCoro::Task<std::optional<QString>> invokeText(std::string method,
                                                   runtime::EncodableValue arguments = {});
    template <class T>
    QCoro::Task<T> limited(QString label, QCoro::Task<T> step);

    // The start itself: false when nothing records (no text, no input, a failed start).
    QCoro::Task<bool> startStream(QString refText, std::optional<QString> savePath);
    void openPcmSink(const QString& savePath);
    void subscribe();
    void onChunk(const QByteArray& chunk);
    void onStreamEnded();
    void cancelSubscriptions();
    QCoro::Task<> stopRecorder();
    QCoro::Task<> endRecording();
    QCoro::Task<> cleanupWindowsStartFailure();
    QCoro::Task<QString> pollForResult();
    MediaLatch finalizeWindowsAudioFile();
    QCoro::Task<> doFinalizeWindowsAudioFile(MediaLatch done);
    QCoro::Task<> awaitFinalization(QString failureLog);
    QCoro::Task<> finalizeRunningRecording();
    AudioRecorder& recorder();

    runtime::BinaryMessenger& messenger_;
    MediaScheduler& scheduler_;
    TaskSet& tasks_;
    RecorderFactory makeRecorder_;
    std::unique_ptr<runtime::MethodChannel> channel_;
    std::unique_ptr<AudioRecorder> audioRecorder_;
    bool streamSubscribed_ = false;
    std::unique_ptr<RepeatingTimer> amplitudeSubscription_;
    std::unique_ptr<QFile> pcmSink_;
    std::optional<QString> pcmPath_;
    std::optional<QString> mp3Path_;
    std::optional<MediaLatch> audioFinalizeFuture_;
    bool finalizeAwaited_ = false;
    double volumeValue_ = 0.0;
    // FFmpeg children of the current finalization, killed when it runs out of time.
    std::unique_ptr<QObject> finalizeProcesses_;
};
