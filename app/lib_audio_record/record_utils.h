#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QCoroTask>
#include <QFile>
#include <QFuture>
#include <QObject>
#include <QPromise>
#include <QString>

#include "lib_audio_record/audio_recorder.h"
#include "lib_audio_record/media_latch.h"
#include "lib_audio_record/wav_file_writer.h"

class MediaScheduler;
class RepeatingTimer;
class TaskSet;

// Records a long answer to a PCM file and, every 50 s, has the audio gathered since the last cut
// recognised as one segment, kept as a file beside the recording. At the stop the PCM file
// becomes an MP3, the cut segments still out are waited for and the rest is recognised as a
// final segment. One stream at a time.
class RecordUtils : public QObject {
    Q_OBJECT

public:
    // Called with a segment's text (empty when nothing was recognised) and its file.
    using SegmentHandler = std::function<QCoro::Task<>(QString text, QString segmentPath)>;
    // The text of base64 PCM of `length` bytes; throws when the request itself fails.
    using Recognizer = std::function<QCoro::Task<QString>(QString base64, qint64 length)>;
    using RecorderFactory = std::function<std::unique_ptr<AudioRecorder>()>;
    // Takes the recording's level in percent, every 200 ms.
    using LevelSink = std::function<void(double percent)>;

    static constexpr int kSegmentMs = 50000;
    static constexpr int kEndedSettleMs = 5000;
    static constexpr int kStopSettleMs = 200;

    // Segments go to the cloud sentence recognition unless `recognize` is given; `tasks` owns
    // the clean-ups and the recognitions started without waiting for them.
    RecordUtils(MediaScheduler& scheduler, TaskSet& tasks, Recognizer recognize = {},
                RecorderFactory makeRecorder = {}, LevelSink onLevel = {},
                QObject* parent = nullptr);
    ~RecordUtils() override;

    // Ends when the recording ends, by itself or by a stop: the MP3 path when it exists, else
    // the PCM path. Throws the recording's failure.
    QCoro::Task<QString> startRecordStream(QString pcmPath, SegmentHandler handler);
    // The MP3 path when it exists, else the PCM path; none when stopping failed. Without a
    // stream recording: the file of a plain recording, or none.
    QCoro::Task<std::optional<QString>> stopRecord(SegmentHandler onRecognizeSegment = {});
    // A plain 16 kHz mono WAV recording to `filePath`, for the compare players; no segments.
    void startRecord(const QString& filePath);

    // "<dir>/osr_segments/<stem>_segment_<n><ext or .pcm>".
    static QString segmentPath(const QString& currentPath, int number);
    static QString mp3PathOf(const QString& pcmPath);

private:
    struct Completion {
        MediaLatch settled;
        QString path;
        QString error;
    };

    void onChunk(const QByteArray& chunk);
    void onStreamEnded(const QString& error);
    void cutSegment();
    QCoro::Task<> recognizeCutSegment(QByteArray bytes, std::shared_ptr<QPromise<void>> done);
    QCoro::Task<> recognizeSegment(QByteArray bytes, SegmentHandler handler, QString failureLog);
    QString writeRecognitionSegment(const QByteArray& bytes);
    QCoro::Task<> cleanupStreamRecording(QString path, QString error);
    QCoro::Task<> convertRecording(QString path);
    void closeSink();
    std::optional<QString> stopPlainRecording();
    void cancelTimers();
    void settle(const QString& path, const QString& error);
    AudioRecorder& recorder();

    MediaScheduler& scheduler_;
    TaskSet& tasks_;
    Recognizer recognize_;
    RecorderFactory makeRecorder_;
    LevelSink onLevel_;
    std::unique_ptr<AudioRecorder> record_;
    std::shared_ptr<Completion> pending_;
    QString currentPath_;
    SegmentHandler handler_;
    bool streamSubscribed_ = false;
    std::unique_ptr<QFile> fileSink_;
    QByteArray segmentBuffer_;
    std::unique_ptr<RepeatingTimer> segmentTimer_;
    std::unique_ptr<RepeatingTimer> levelTimer_;
    bool stopping_ = false;
    int segmentCounter_ = 0;
    // The recognitions of the cut segments, finished once their text is handled.
    std::vector<QFuture<void>> segmentsOut_;
    WavFileWriter plainRecording_;
    QString plainPath_;
};
