/*
 * Records speech to a file while cutting the same audio into segments for recognition, and also
 * makes plain recordings without recognition. A stream's chunks go both to the file and to a
 * buffer that a timer empties into segments. startRecordStream() stays suspended until the
 * recording is over; stopRecord(), or cleanupStreamRecording() when the input ends by itself,
 * closes the file, converts PCM to MP3, recognises the rest and settles the shared Completion.
 * Coroutines that touch the object after a wait check a QPointer first, as it may be gone by then.
 */
#include "lib_audio_record/record_utils.h"

#include <QCoroFuture>
#include <QDir>
#include <QFileInfo>
#include <QPointer>

#include "framework/task_set.h"
#include "lib_audio_record/media_scheduler.h"
#include "lib_base/utils/owner_only_file.h"
#include "manager/idle_timeout_manager.h"
#include "utils/clog.h"
#include "utils/ffmpeg_utils.h"
#include "utils/osr_utils.h"
#include "utils/permission_utils.h"
#include "utils/repeating_timer.h"

namespace {

// Five level reports a second.
constexpr int kStreamLevelIntervalMs = 200;

}  // namespace

RecordUtils::RecordUtils(MediaScheduler& scheduler, TaskSet& tasks, Recognizer recognize,
                         RecorderFactory makeRecorder, LevelSink onLevel, QObject* parent)
    : QObject(parent),
      scheduler_(scheduler),
      tasks_(tasks),
      recognize_(std::move(recognize)),
      makeRecorder_(std::move(makeRecorder)),
      onLevel_(std::move(onLevel)) {
    // An empty factory or recogniser is replaced by the program's own, so neither is tested again
    // later.
    if (!makeRecorder_) {
        MediaScheduler* onScheduler = &scheduler_;
        makeRecorder_ = [onScheduler] { return AudioRecorder::create(onScheduler); };
    }
    if (!recognize_) {
        recognize_ = &OSRUtils::startRecognize;
    }
}

RecordUtils::~RecordUtils() {
    // Cleared before the stop: the recorder may report its end from inside stop(), and
    // onStreamEnded() would then start a cleanup on an object being destroyed.
    streamSubscribed_ = false;
    if (record_) {
        record_->stop();
    }
}

// "/r/talk.pcm" with number 3 gives "/r/osr_segments/talk_segment_3.pcm". A path without a suffix
// gets ".pcm".
QString RecordUtils::segmentPath(const QString& currentPath, int number) {
    const QFileInfo current(currentPath);
    const QString suffix = current.suffix().isEmpty() ? QStringLiteral(".pcm")
                                                      : QStringLiteral(".") + current.suffix();
    return QDir(current.path())
        .filePath(QStringLiteral("osr_segments/") + current.completeBaseName() +
                  QStringLiteral("_segment_") + QString::number(number) + suffix);
}

// "talk.PCM" becomes "talk.mp3". Other names come back unchanged, so a caller must not take the
// result as proof of an MP3.
QString RecordUtils::mp3PathOf(const QString& pcmPath) {
    if (pcmPath.endsWith(QStringLiteral(".pcm"), Qt::CaseInsensitive)) {
        return pcmPath.left(pcmPath.size() - 4) + QStringLiteral(".mp3");
    }
    return pcmPath;
}

// Made on first use and then shared by stream and plain recordings.
AudioRecorder& RecordUtils::recorder() {
    if (!record_) {
        record_ = makeRecorder_();
    }
    return *record_;
}

// The task finishes when the recording does, not when it starts: it returns the final path or
// throws the recording's error. If an earlier stream is still unsettled, it waits for that one
// first.
QCoro::Task<QString> RecordUtils::startRecordStream(QString pcmPath, SegmentHandler handler) {
    const QPointer<RecordUtils> self(this);
    if (pending_ && !pending_->settled.isSettled()) {
        clog(QStringLiteral("已有录音在进行，等待结束..."));
        // A copy of its own, since pending_ may be reset or replaced while this waits and the
        // error is read afterwards.
        const std::shared_ptr<Completion> previous = pending_;
        co_await previous->settled;
        if (!previous->error.isEmpty()) {
            clog(QStringLiteral("上一次录音结束时出现错误（可忽略）: ") + previous->error);
        }
        if (!self) {
            throw std::runtime_error("recorder released");
        }
    }
    // Held locally as well, so the path and error can still be read once stopRecord() has reset
    // pending_.
    const auto completion = std::make_shared<Completion>();
    pending_ = completion;
    stopPlainRecording();
    stopping_ = false;
    currentPath_ = pcmPath;
    handler_ = std::move(handler);
    segmentBuffer_.clear();
    segmentsOut_.clear();
    segmentCounter_ = 0;
    // Matched by a resume() on each way out: the failed start below, cleanupStreamRecording() and
    // stopRecord().
    IdleTimeoutManager::instance().pause();
    // Set before the stream starts, because onChunk() drops audio while it is false.
    streamSubscribed_ = true;
    const bool started = recorder().startStream(
        {[self](const QByteArray& chunk) {
             if (self) {
                 self->onChunk(chunk);
             }
         },
         [self] {
             if (self) {
                 self->onStreamEnded(QString());
             }
         },
         [self](const QString& error) {
             if (self) {
                 // An empty text means a normal end to onStreamEnded(), so an error without a
                 // message is given one.
                 self->onStreamEnded(error.isEmpty() ? QStringLiteral("stream error") : error);
             }
         }});
    if (!started) {
        streamSubscribed_ = false;
        clog(QStringLiteral("启动录音流失败: no audio input"));
        IdleTimeoutManager::instance().resume();
        // Settles the latch before it is awaited below, so the wait does not suspend and the error
        // is thrown straight away.
        settle(QString(), QStringLiteral("no audio input"));
    } else {
        // The owner-only permissions passed to open() apply to a file it creates; an older file
        // left in place would keep its own.
        QFile::remove(pcmPath);
        QDir().mkpath(QFileInfo(pcmPath).absolutePath());
        auto sink = std::make_unique<QFile>(pcmPath);
        if (sink->open(QIODevice::WriteOnly | QIODevice::Truncate,
                       QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
            fileSink_ = std::move(sink);
            clog(QStringLiteral("开始保存音频到文件: ") + pcmPath);
        } else {
            clog(QStringLiteral("打开文件失败: ") + sink->errorString());
            settle(QString(), QStringLiteral("文件打开失败: ") + sink->errorString());
        }
        segmentTimer_ = scheduler_.createRepeating();
        segmentTimer_->start(std::chrono::milliseconds(kSegmentMs), [this] { cutSegment(); });
        levelTimer_ = scheduler_.createRepeating();
        levelTimer_->start(std::chrono::milliseconds(kStreamLevelIntervalMs), [this] {
            if (record_ && onLevel_) {
                onLevel_(levelDbToPercent(record_->amplitudeDb()));
            }
        });
    }
    // Resumed from inside settle(), whichever ending calls it first.
    co_await completion->settled;
    if (!completion->error.isEmpty()) {
        throw std::runtime_error(completion->error.toStdString());
    }
    co_return completion->path;
}

// Records to a file without segments or a Completion. pending_ is not set here, which is how
// stopRecord() tells the two kinds of recording apart.
void RecordUtils::startRecord(const QString& filePath) {
    if (!PermissionUtils::initAudioRecorderPermission()) {
        return;
    }
    stopPlainRecording();
    if (!plainRecording_.open(filePath)) {
        clog(QStringLiteral("startRecord error ") + plainRecording_.errorString());
        return;
    }
    const QPointer<RecordUtils> self(this);
    const auto append = [self](const QByteArray& chunk) {
        if (self && !self->plainRecording_.append(chunk)) {
            clog(QStringLiteral("startRecord write error ") + self->plainRecording_.errorString());
        }
    };
    // The end handler is left empty because stopPlainRecording() finishes the file itself.
    if (!recorder().startStream({append, {}, [](const QString& error) {
                                     clog(QStringLiteral("startRecord error ") + error);
                                 }})) {
        clog(QStringLiteral("startRecord error no audio input"));
        plainRecording_.finish();
        QFile::remove(filePath);
        return;
    }
    // Set only once the stream runs: a path here means there is a plain recording to finish.
    plainPath_ = filePath;
}

// Stops whatever runs; the file of a plain recording once its lengths are written.
std::optional<QString> RecordUtils::stopPlainRecording() {
    cancelTimers();
    // The recorder stops before the file is finished, because stopping may still deliver a last
    // chunk to append.
    if (record_) {
        record_->stop();
    }
    if (plainPath_.isEmpty()) {
        return std::nullopt;
    }
    // Taken out at once, so a second call finds no recording and returns nothing. The path is
    // returned even if finishing the file failed.
    const QString path = std::exchange(plainPath_, QString());
    if (!plainRecording_.finish()) {
        clog(QStringLiteral("stopRecord error ") + plainRecording_.errorString());
    }
    return path;
}

void RecordUtils::onChunk(const QByteArray& chunk) {
    if (!streamSubscribed_) {
        return;
    }
    segmentBuffer_ += chunk;
    // A failed write is only logged; recognition goes on from the buffer.
    if (fileSink_ && fileSink_->write(chunk) != chunk.size()) {
        clog(QStringLiteral("写入音频数据到文件失败: ") + fileSink_->errorString());
    }
}

void RecordUtils::onStreamEnded(const QString& error) {
    if (!streamSubscribed_) {
        return;
    }
    streamSubscribed_ = false;
    if (error.isEmpty()) {
        clog(QStringLiteral("音频流结束"));
    } else {
        clog(QStringLiteral("音频流错误: ") + error);
    }
    if (segmentTimer_) {
        segmentTimer_->stop();
    }
    // During stopRecord() the end of the stream is expected and that method does the closing
    // itself, so the cleanup starts only for a recording that ended on its own.
    if (!stopping_ && pending_ && !pending_->settled.isSettled()) {
        tasks_.start(cleanupStreamRecording(currentPath_, error));
    }
}

void RecordUtils::cutSegment() {
    if (segmentBuffer_.isEmpty()) {
        return;
    }
    // Emptied before recognition starts, so chunks that arrive meanwhile open the next segment.
    QByteArray bytes = std::exchange(segmentBuffer_, QByteArray());
    auto done = std::make_shared<QPromise<void>>();
    done->start();
    // Lets stopRecord() wait for this segment although the task runs on its own.
    segmentsOut_.push_back(done->future());
    tasks_.start(recognizeCutSegment(std::move(bytes), std::move(done)));
}

QCoro::Task<> RecordUtils::recognizeCutSegment(QByteArray bytes,
                                               std::shared_ptr<QPromise<void>> done) {
    co_await recognizeSegment(std::move(bytes), handler_, QStringLiteral("识别过程中出错: "));
    // Reached after a failed recognition too, as recognizeSegment() catches and logs it; otherwise
    // stopRecord() would wait on this segment without end.
    done->finish();
}

QString RecordUtils::writeRecognitionSegment(const QByteArray& bytes) {
    if (currentPath_.isEmpty()) {
        throw std::runtime_error("当前录音路径为空，无法保存识别片段");
    }
    // The counter starts at 0 for each stream, so the first segment is number 1. A segment that
    // then fails to be written still uses up its number.
    const QString path = segmentPath(currentPath_, ++segmentCounter_);
    if (const QString error = OwnerOnlyFile::makeFolder(QFileInfo(path).absolutePath());
        !error.isEmpty()) {
        throw std::runtime_error(error.toStdString());
    }
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate,
                   QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        file.write(bytes) != bytes.size() || !file.flush()) {
        throw std::runtime_error(file.errorString().toStdString());
    }
    return path;
}

// Takes the audio and handler by value because they must last across the waits. A failure in
// writing, recognition or the handler is logged and ends this segment alone.
QCoro::Task<> RecordUtils::recognizeSegment(QByteArray bytes, SegmentHandler handler,
                                            QString failureLog) {
    try {
        const QString path = writeRecognitionSegment(bytes);
        const QString text =
            co_await recognize_(QString::fromLatin1(bytes.toBase64()), bytes.size());
        if (handler) {
            co_await handler(text, path);
        }
    } catch (const std::exception& error) {
        clog(failureLog + QString::fromStdString(error.what()));
    }
}

void RecordUtils::cancelTimers() {
    if (segmentTimer_) {
        segmentTimer_->stop();
    }
    if (levelTimer_) {
        levelTimer_->stop();
    }
}

void RecordUtils::closeSink() {
    if (!fileSink_) {
        return;
    }
    if (fileSink_->flush()) {
        clog(QStringLiteral("文件关闭成功: ") + fileSink_->fileName());
    } else {
        clog(QStringLiteral("关闭文件时出错: ") + fileSink_->errorString());
    }
    fileSink_->close();
    // With the sink gone, a second call returns at the top.
    fileSink_.reset();
}

// Handles ".pcm" paths and skips missing or empty files. Success is judged by whether the MP3
// exists afterwards. After the wait only local values are used, so no guard is needed here.
QCoro::Task<> RecordUtils::convertRecording(QString path) {
    if (!path.endsWith(QStringLiteral(".pcm"), Qt::CaseInsensitive)) {
        co_return;
    }
    const QFileInfo pcm(path);
    if (!pcm.exists()) {
        clog(QStringLiteral("PCM文件不存在: ") + path);
        co_return;
    }
    clog(QStringLiteral("PCM文件大小: ") + QString::number(pcm.size()) + QStringLiteral(" bytes"));
    if (pcm.size() == 0) {
        clog(QStringLiteral("PCM文件为空，跳过转换"));
        co_return;
    }
    const QString mp3 = mp3PathOf(path);
    co_await FfmpegUtils::convertPcmToMp3(path, mp3, scheduler_, this);
    clog(
        (QFile::exists(mp3) ? QStringLiteral("PCM转MP3完成: ") : QStringLiteral("PCM转MP3失败: ")) +
        mp3);
}

// The first result wins, and later calls are ignored.
void RecordUtils::settle(const QString& path, const QString& error) {
    if (!pending_ || pending_->settled.isSettled()) {
        return;
    }
    // Both fields are filled before the latch, since settling resumes the waiter at once and it
    // reads them. The latch's own number carries no meaning here.
    pending_->path = path;
    pending_->error = error;
    pending_->settled.settle(0);
}

// A recording that ended by itself; its last buffered audio is still recognised.
QCoro::Task<> RecordUtils::cleanupStreamRecording(QString path, QString error) {
    const QPointer<RecordUtils> self(this);
    IdleTimeoutManager::instance().resume();
    cancelTimers();
    closeSink();
    if (!segmentBuffer_.isEmpty()) {
        QByteArray rest = std::exchange(segmentBuffer_, QByteArray());
        // Given to the handler of startRecordStream(), as no stop call supplied another.
        co_await recognizeSegment(std::move(rest), handler_, QStringLiteral("识别过程中出错: "));
    }
    if (!self) {
        co_return;
    }
    co_await mediaDelay(scheduler_, kEndedSettleMs, this);
    if (!self) {
        co_return;
    }
    // After a stream error the file is left unconverted, and the waiting start gets the error
    // instead of a path.
    if (error.isEmpty()) {
        co_await convertRecording(path);
    }
    if (!self) {
        co_return;
    }
    const QString mp3 = mp3PathOf(path);
    // For "talk.pcm" this gives "talk.mp3" if the conversion produced it, and otherwise the PCM
    // path.
    settle(error.isEmpty() ? (QFile::exists(mp3) ? mp3 : path) : QString(), error);
}

QCoro::Task<std::optional<QString>> RecordUtils::stopRecord(SegmentHandler onRecognizeSegment) {
    const QPointer<RecordUtils> self(this);
    // Without a stream's Completion this can only be a plain recording, or nothing at all, which
    // returns no path.
    if (!pending_) {
        const std::optional<QString> path = stopPlainRecording();
        clog(QStringLiteral("path: ") + path.value_or(QString()));
        co_return path;
    }
    // Set before the recorder stops, so that the end it reports does not start the cleanup of a
    // self-ended recording.
    stopping_ = true;
    cancelTimers();
    if (record_) {
        record_->stop();
    }
    IdleTimeoutManager::instance().resume();
    // Cleared only after the stop, so a last chunk delivered during it still reaches the buffer
    // and the file. The file is closed after that.
    streamSubscribed_ = false;
    closeSink();
    // Copied before the first wait: the result is built from this recording's path even if
    // currentPath_ changes.
    const QString path = currentPath_;
    co_await convertRecording(path);
    if (!self) {
        co_return std::nullopt;
    }
    // The talk is scored on the text of every segment, so the cut ones still out come first.
    const std::vector<QFuture<void>> segmentsOut = std::exchange(segmentsOut_, {});
    for (QFuture<void> segment : segmentsOut) {
        co_await segment;
        if (!self) {
            co_return std::nullopt;
        }
    }
    if (!segmentBuffer_.isEmpty()) {
        clog(QStringLiteral("停止录音后处理剩余未识别音频数据，长度: ") +
             QString::number(segmentBuffer_.size()));
        QByteArray rest = std::exchange(segmentBuffer_, QByteArray());
        // The rest goes to the handler given to this call, while the segments cut by the timer
        // went to the one given at the start.
        co_await recognizeSegment(std::move(rest), onRecognizeSegment,
                                  QStringLiteral("停止录音后识别剩余数据出错: "));
    }
    if (!self) {
        co_return std::nullopt;
    }
    co_await mediaDelay(scheduler_, kStopSettleMs, this);
    if (!self) {
        co_return std::nullopt;
    }
    const QString mp3 = mp3PathOf(path);
    QString result = path;
    // The second test matters for a path that is not ".pcm": mp3PathOf() returns it unchanged, and
    // it must not be logged as an MP3.
    if (QFile::exists(mp3) && mp3 != path) {
        clog(QStringLiteral("返回 MP3 路径: ") + mp3);
        result = mp3;
    } else if (QFile::exists(path)) {
        clog(QStringLiteral("返回 PCM 路径: ") + path);
    } else {
        clog(QStringLiteral("警告: 音频文件不存在"));
    }
    // A start waiting for this recording is released with the stop's path.
    settle(result, QString());
    pending_.reset();
    currentPath_.clear();
    stopping_ = false;
    clog(QStringLiteral("音频文件保存完成: ") + result);
    co_return result;
}
