/*
 * Records the microphone, streams the PCM chunks to the speech engine over a method channel and,
 * when a path is given, writes them to a file that is converted to MP3 if asked. A recording runs
 * from startStream() through onChunk() to stopWindows() or cancelWindowsEvaluation(), which share
 * endRecording(). The file is finished by one background task per recording, and a latch lets
 * several callers wait for it. Coroutines hold a QPointer to this object and test it after a
 * suspension before using members again.
 */
#include "platform_channel/nerio_engine_platform_channel.h"

#include <QDir>
#include <QFileInfo>

#include "channel/method_channel.h"
#include "framework/task_set.h"
#include "framework/ui_presenter.h"
#include "lib_audio_record/media_scheduler.h"
#include "manager/idle_timeout_manager.h"
#include "utils/clog.h"
#include "utils/ffmpeg_utils.h"
#include "utils/repeating_timer.h"
#include "utils/step_timeout.h"

namespace {

constexpr char kChannel[] = "com.kavro.nerio";

// Wraps the latch in a task, the form limited() takes.
QCoro::Task<> waitFor(MediaLatch latch) {
    co_await latch;
}

QString describe(const std::exception& error) {
    return QString::fromStdString(error.what());
}

}  // namespace

NerioEnginePlatformChannel::NerioEnginePlatformChannel(runtime::BinaryMessenger& messenger,
                                                       MediaScheduler& scheduler, TaskSet& tasks,
                                                       RecorderFactory makeRecorder,
                                                       QObject* parent)
    : QObject(parent),
      messenger_(messenger),
      scheduler_(scheduler),
      tasks_(tasks),
      makeRecorder_(std::move(makeRecorder)),
      channel_(std::make_unique<runtime::MethodChannel>(messenger, kChannel)) {
    // The default factory captures the scheduler's address rather than this object, so the
    // scheduler must outlive the recorders made with it.
    if (!makeRecorder_) {
        MediaScheduler* onScheduler = &scheduler_;
        makeRecorder_ = [onScheduler] { return AudioRecorder::create(onScheduler); };
    }
}

NerioEnginePlatformChannel::~NerioEnginePlatformChannel() {
    // Cleared before stop(), because the stream callbacks can still reach this object while its
    // destructor runs: the QPointer they hold is not null yet. With the flag down, a late end or
    // error starts no finalization.
    streamSubscribed_ = false;
    if (audioRecorder_) {
        audioRecorder_->stop();
    }
}

double NerioEnginePlatformChannel::convertDbToPercent(double db) {
    return levelDbToPercent(db);
}

// "a/b.MP3" gives "a/b.pcm"; a path with any other ending is itself the PCM file.
QString NerioEnginePlatformChannel::pcmPathFor(const QString& savePath) {
    if (savePath.endsWith(QStringLiteral(".mp3"), Qt::CaseInsensitive)) {
        return savePath.left(savePath.size() - 4) + QStringLiteral(".pcm");
    }
    return savePath;
}

// The recorder is created on first use and then kept for later recordings, until
// disposeWindowsRecorder() replaces it.
AudioRecorder& NerioEnginePlatformChannel::recorder() {
    if (!audioRecorder_) {
        audioRecorder_ = makeRecorder_();
    }
    return *audioRecorder_;
}

// Bounds one awaited step; when the time runs out a StepTimeout carrying the label is thrown at
// the caller.
template <class T>
QCoro::Task<T> NerioEnginePlatformChannel::limited(QString label, QCoro::Task<T> step) {
    return withStepTimeout(scheduler_, std::move(label), kStepLimitSeconds, std::move(step));
}

// Separates two failures by the flag on the exception: true when nobody handles the method, false
// when the handler answered with an error. A successful reply that is not a string gives nullopt,
// so callers can tell it from an empty text.
QCoro::Task<std::optional<QString>> NerioEnginePlatformChannel::invokeText(
    std::string method, runtime::EncodableValue arguments) {
    const runtime::MethodResponse response =
        co_await channel_->invoke(method, std::move(arguments));
    if (response.isNotImplemented()) {
        throw NerioChannelError("MissingPluginException(No implementation found for method " +
                                    method + " on channel " + kChannel + ")",
                                true);
    }
    if (response.isError()) {
        throw NerioChannelError("PlatformException(" + response.error.code + ", " +
                                    response.error.message.value_or(std::string()) + ")",
                                false);
    }
    if (const auto* text = response.value.getIf<std::string>()) {
        co_return QString::fromStdString(*text);
    }
    co_return std::nullopt;
}

QCoro::Task<bool> NerioEnginePlatformChannel::start(QString refText, int questionType,
                                                    QString savePath) {
    Q_UNUSED(questionType);
    clog(QStringLiteral("start refText: ") + refText + QStringLiteral(" savePath: ") + savePath);
    try {
        std::optional<QString> path;
        // An empty path becomes nullopt, which makes startStream() skip the audio file and only
        // feed the engine.
        if (!savePath.isEmpty()) {
            path = savePath;
        }
        co_return co_await startStream(refText, path);
    } catch (const NerioChannelError& error) {
        if (error.missingHandler) {
            throw;
        }
    }
    co_return false;
}

QCoro::Task<bool> NerioEnginePlatformChannel::hasWindowsAudioInputDevice() {
    try {
        const runtime::MethodResponse response = co_await channel_->invoke("hasAudioInputDevice");
        if (!response.isSuccess()) {
            clog(QStringLiteral("check Windows audio input failed: ") +
                 (response.isError() ? QString::fromStdString(response.error.code)
                                     : QStringLiteral("no handler")));
            co_return false;
        }
        // A reply of another type leaves the pointer null and counts as no device.
        const bool* present = response.value.getIf<bool>();
        co_return present&&* present;
    } catch (const std::exception& error) {
        clog(QStringLiteral("check Windows audio input failed: ") + describe(error));
        co_return false;
    }
}

// The empty text is returned whether or not the recording started; callers that need the outcome
// have it from start().
QCoro::Task<QString> NerioEnginePlatformChannel::startWindows(QString refText,
                                                              std::optional<QString> savePath) {
    co_await startStream(std::move(refText), std::move(savePath));
    co_return QString();
}

// Checks the text and the microphone, closes any earlier recording, then opens the file, the
// stream and the engine session in that order. Returns true only if the steps succeeded and this
// object still exists.
QCoro::Task<bool> NerioEnginePlatformChannel::startStream(QString refText,
                                                          std::optional<QString> savePath) {
    const QPointer<NerioEnginePlatformChannel> self(this);
    clog(QStringLiteral("invoke startWindows"));
    if (refText.isEmpty()) {
        uiPresenter().toast(QStringLiteral("测试数据为空！"));
        co_return false;
    }
    const bool hasInput = co_await hasWindowsAudioInputDevice();
    if (!self) {
        co_return false;
    }
    if (!hasInput) {
        uiPresenter().toast(QStringLiteral("未检测到可用的麦克风，请连接耳机或麦克风后重试"));
        co_return false;
    }
    // A recording still running is finalized first, so its PCM file is converted and closed.
    co_await finalizeRunningRecording();
    if (!self) {
        co_return false;
    }
    // These members describe the previous recording, so they are cleared only after its
    // finalization has been awaited. Dropping the latch is what allows finalizeWindowsAudioFile()
    // to start a new run for this recording.
    pcmSink_.reset();
    pcmPath_.reset();
    mp3Path_.reset();
    audioFinalizeFuture_.reset();
    finalizeAwaited_ = false;
    bool failed = false;
    try {
        clog(QStringLiteral("microphone permission: true"));
        if (savePath) {
            openPcmSink(*savePath);
        }
        // Held off while recording; the paths that end a recording, and the failure cleanup,
        // resume it.
        IdleTimeoutManager::instance().pause();
        cancelSubscriptions();
        // Has to come before startStream(), since onChunk() drops whatever arrives while the
        // subscription flag is down.
        subscribe();
        // The callbacks hold the QPointer instead of this, so one delivered after destruction does
        // nothing. The end and error callbacks also test the flag, so a stream that was cancelled
        // on purpose does not count as ending by itself.
        if (!recorder().startStream({[self](const QByteArray& chunk) {
                                         if (self) {
                                             self->onChunk(chunk);
                                         }
                                     },
                                     [self] {
                                         if (self && self->streamSubscribed_) {
                                             clog(QStringLiteral("流结束"));
                                             self->onStreamEnded();
                                         }
                                     },
                                     [self](const QString& error) {
                                         if (self && self->streamSubscribed_) {
                                             clog(QStringLiteral("流错误: ") + error);
                                             self->onStreamEnded();
                                         }
                                     }})) {
            throw std::runtime_error("the audio input could not be started");
        }
        clog(QStringLiteral("麦克风流已启动，开始录音"));
        runtime::EncodableMap arguments{{"text", refText.toStdString()}};
        co_await invokeText("startRecord", std::move(arguments));
        if (self) {
            clog(QStringLiteral("引擎初始化完成"));
        }
    } catch (const std::exception& error) {
        clog(QStringLiteral("startWindows error: ") + describe(error));
        failed = true;
    }
    // Runs after the handler because C++ does not allow co_await inside a catch block.
    if (failed && self) {
        co_await cleanupWindowsStartFailure();
    }
    co_return !failed && !self.isNull();
}

// Only an ".mp3" request sets mp3Path_, and that is what later triggers the conversion. If the
// file cannot be opened, pcmSink_ stays null and the recording goes on without one.
void NerioEnginePlatformChannel::openPcmSink(const QString& savePath) {
    if (savePath.endsWith(QStringLiteral(".mp3"), Qt::CaseInsensitive)) {
        mp3Path_ = savePath;
    }
    pcmPath_ = pcmPathFor(savePath);
    // Removing an old file first matters for the permissions below: they apply when the file is
    // created, so an existing file would keep its own.
    QFile::remove(*pcmPath_);
    QDir().mkpath(QFileInfo(*pcmPath_).absolutePath());
    auto sink = std::make_unique<QFile>(*pcmPath_);
    if (!sink->open(QIODevice::WriteOnly | QIODevice::Truncate,
                    QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        clog(QStringLiteral("open pcmSink error ") + sink->errorString());
        return;
    }
    pcmSink_ = std::move(sink);
    clog(QStringLiteral("open pcmSink successfully"));
}

void NerioEnginePlatformChannel::subscribe() {
    streamSubscribed_ = true;
    amplitudeSubscription_ = scheduler_.createRepeating();
    // The timer uses this directly, so it must not outlive the object; it is owned here and
    // stopped in cancelSubscriptions().
    amplitudeSubscription_->start(std::chrono::milliseconds(kLevelIntervalMs), [this] {
        if (audioRecorder_) {
            volumeValue_ = convertDbToPercent(audioRecorder_->amplitudeDb());
        }
    });
}

// Each accepted chunk goes to the file, if one is open, and then to the engine. A failed write is
// only logged, so the evaluation continues even when the file is incomplete.
void NerioEnginePlatformChannel::onChunk(const QByteArray& chunk) {
    if (!streamSubscribed_) {
        return;
    }
    if (pcmSink_ && pcmSink_->write(chunk) != chunk.size()) {
        clog(QStringLiteral("pcm sink write error: ") + pcmSink_->errorString());
    }
    runtime::EncodableMap arguments{{"data", std::vector<uint8_t>(chunk.begin(), chunk.end())}};
    // The reply handler captures nothing, so it can run after this object is gone.
    channel_->invokeMethod("feed", std::move(arguments), [](runtime::MethodResponse response) {
        if (!response.isSuccess()) {
            clog(QStringLiteral("feed audio data error: ") +
                 QString::fromStdString(response.isError() ? response.error.code
                                                           : std::string("no handler")));
        }
    });
}

// Handles a stream that ended or failed by itself. The subscription flag stays up, so a following
// startStream() still finds the recording and waits for its file.
void NerioEnginePlatformChannel::onStreamEnded() {
    IdleTimeoutManager::instance().resume();
    finalizeWindowsAudioFile();
}

// Lowering the flag makes onChunk() ignore further audio. The recorder itself is not stopped here;
// callers do that separately.
void NerioEnginePlatformChannel::cancelSubscriptions() {
    streamSubscribed_ = false;
    if (amplitudeSubscription_) {
        amplitudeSubscription_->stop();
        amplitudeSubscription_.reset();
    }
}

QCoro::Task<> NerioEnginePlatformChannel::stopRecorder() {
    if (audioRecorder_) {
        audioRecorder_->stop();
    }
    co_return;
}

QCoro::Task<> NerioEnginePlatformChannel::finalizeRunningRecording() {
    // Both conditions are needed: disposeWindowsRecorder() cancels the subscription without
    // finalizing, which can leave an open sink behind with the flag already down.
    if (!streamSubscribed_ && !pcmSink_) {
        co_return;
    }
    clog(QStringLiteral("startWindows: finalizing the recording still running"));
    if (audioRecorder_) {
        audioRecorder_->stop();
    }
    cancelSubscriptions();
    IdleTimeoutManager::instance().resume();
    finalizeWindowsAudioFile();
    // The non-empty log text makes a time-out a log entry here, so it does not keep the new
    // recording from starting.
    co_await awaitFinalization(QStringLiteral("startWindows finalize error: "));
}

// Undoes a start that failed at any step, so it cannot assume the engine session was opened:
// stopRecord is sent anyway and its error only logged.
QCoro::Task<> NerioEnginePlatformChannel::cleanupWindowsStartFailure() {
    const QPointer<NerioEnginePlatformChannel> self(this);
    if (audioRecorder_) {
        audioRecorder_->stop();
    }
    cancelSubscriptions();
    try {
        co_await invokeText("stopRecord");
    } catch (const std::exception& error) {
        clog(QStringLiteral("cleanup stopRecord error: ") + describe(error));
    }
    if (!self) {
        co_return;
    }
    // Without a sink there is no file to finish. With one, the cleanup waits until it is closed
    // and any conversion has ended.
    if (pcmSink_) {
        co_await waitFor(finalizeWindowsAudioFile());
    }
    if (self) {
        IdleTimeoutManager::instance().resume();
    }
}

// The first call starts the work and later calls get the same latch, so a stream end followed by a
// stop converts the file once. The latch stays set until the next startStream() clears it.
MediaLatch NerioEnginePlatformChannel::finalizeWindowsAudioFile() {
    if (!audioFinalizeFuture_) {
        MediaLatch done;
        // Stored before the task starts, because QCoro tasks run at once until their first
        // suspension; a call made in that time must already find the latch.
        audioFinalizeFuture_ = done;
        tasks_.start(doFinalizeWindowsAudioFile(done));
    }
    return *audioFinalizeFuture_;
}

QCoro::Task<> NerioEnginePlatformChannel::doFinalizeWindowsAudioFile(MediaLatch done) {
    const QPointer<NerioEnginePlatformChannel> self(this);
    // The sink is moved out and the paths copied before any suspension, so a new recording that
    // resets the members does not disturb this conversion.
    std::unique_ptr<QFile> sink = std::move(pcmSink_);
    const std::optional<QString> pcmPath = pcmPath_;
    const std::optional<QString> mp3Path = mp3Path_;
    if (!sink) {
        clog(QStringLiteral("error pcmSink is null"));
        // Settled even with nothing to write, otherwise those waiting on the latch would sit until
        // their time limit.
        done.settle(0);
        co_return;
    }
    if (!sink->flush()) {
        clog(QStringLiteral("close pcmSink error: ") + sink->errorString());
    }
    // Closed before the conversion, since FFmpeg reads the PCM from disk and needs the buffered
    // tail written out.
    sink->close();
    if (pcmPath && mp3Path) {
        // Serves as the owner of the FFmpeg child, which gives awaitFinalization() something to
        // find the process by when the time runs out.
        finalizeProcesses_ = std::make_unique<QObject>();
        QObject* owner = finalizeProcesses_.get();
        co_await FfmpegUtils::convertPcmToMp3(*pcmPath, *mp3Path, scheduler_, owner);
        const QFileInfo mp3(*mp3Path);
        clog(QStringLiteral("mp3 exists: ") +
             (mp3.exists() ? QStringLiteral("true") : QStringLiteral("false")) +
             QStringLiteral(" length: ") + QString::number(mp3.exists() ? mp3.size() : 0));
    }
    done.settle(0);
    // The latch is a local copy and can be settled without this object, whereas the member needs
    // the check.
    if (self) {
        self->finalizeProcesses_.reset();
    }
}

// Waits for the finalization once; one that runs out of time has its FFmpeg child killed. The
// time-out is logged with `failureLog`, or passed on when that is empty.
QCoro::Task<> NerioEnginePlatformChannel::awaitFinalization(QString failureLog) {
    if (!audioFinalizeFuture_ || finalizeAwaited_) {
        co_return;
    }
    // Set before waiting, so a second call for the same finalization returns at once. When the
    // wait in stopWindows() times out and throws, the call after its catch block therefore does
    // not wait a second full limit.
    finalizeAwaited_ = true;
    const QPointer<NerioEnginePlatformChannel> self(this);
    std::optional<StepTimeout> timedOut;
    try {
        co_await limited<void>(QStringLiteral("audioFinalizeFuture"),
                               waitFor(*audioFinalizeFuture_));
    } catch (const StepTimeout& timeout) {
        timedOut = timeout;
    }
    if (!timedOut) {
        co_return;
    }
    if (self) {
        FfmpegUtils::killRunning(self->finalizeProcesses_.get());
    }
    if (failureLog.isEmpty()) {
        throw *timedOut;
    }
    clog(failureLog + describe(*timedOut));
}

// The first steps of a stop or a cancel: the recorder stops, the last chunks settle, the
// finalization starts.
QCoro::Task<> NerioEnginePlatformChannel::endRecording() {
    const QPointer<NerioEnginePlatformChannel> self(this);
    co_await limited<void>(QStringLiteral("audioRecorder.stop"), stopRecorder());
    if (!self) {
        co_return;
    }
    // The subscription is still up during this pause, so chunks delivered late by the recorder
    // reach both the file and the engine.
    co_await mediaDelay(scheduler_, kStopSettleMs, this);
    if (!self) {
        co_return;
    }
    // Must precede the finalization, so that no chunk is accepted once the sink is being closed.
    // If the stream had already ended by itself, the next call only joins the finalization in
    // progress.
    cancelSubscriptions();
    finalizeWindowsAudioFile();
    // Lets the stop or cancel wait for the file even if the latch was awaited before.
    finalizeAwaited_ = false;
    IdleTimeoutManager::instance().resume();
}

// Ends the recording, tells the engine to stop, polls for the evaluation and waits for the audio
// file. Failures caught on the way come back as text beginning with "Error:" instead of being
// thrown.
QCoro::Task<QString> NerioEnginePlatformChannel::stopWindows() {
    const QPointer<NerioEnginePlatformChannel> self(this);
    QString failure;
    try {
        co_await endRecording();
        if (!self) {
            co_return QStringLiteral("Error: stopWindows failed: released");
        }
        const std::optional<QString> reply =
            co_await limited(QStringLiteral("stopRecord"), invokeText("stopRecord"));
        if (!self) {
            co_return reply.value_or(QString());
        }
        clog(QStringLiteral("stopRecord reply: ") + reply.value_or(QString()));
        // The engine refused the stop, so there is no evaluation to poll for; its message is
        // returned unchanged once the file is finished.
        if (reply && reply->startsWith(QStringLiteral("Error:"))) {
            clog(*reply);
            co_await awaitFinalization(QStringLiteral("stopWindows finalize error: "));
            co_return *reply;
        }
        const QString result = co_await pollForResult();
        if (!self) {
            co_return result;
        }
        // The empty log text makes a time-out throw, so a conversion that takes too long turns the
        // stop into an error even though the evaluation has arrived.
        co_await awaitFinalization(QString());
        clog(QStringLiteral("stopWindows result: ") + result);
        co_return result;
    } catch (const std::exception& error) {
        failure = describe(error);
    }
    if (self) {
        co_await awaitFinalization(QStringLiteral("stopWindows finalize error: "));
    }
    clog(QStringLiteral("stopWindows 发生错误: ") + failure);
    co_return QStringLiteral("Error: stopWindows failed: ") + failure;
}

// Asks for the status until it is one of three final words, then fetches the result, which happens
// for "error" and "timeout" as well. A reply without text matches none of them and leads to
// another round.
QCoro::Task<QString> NerioEnginePlatformChannel::pollForResult() {
    const QPointer<NerioEnginePlatformChannel> self(this);
    // Adds up only the pauses between polls; the channel calls are bounded one by one through
    // limited().
    qint64 waitedMs = 0;
    QString result;
    while (waitedMs < kPollLimitMs) {
        try {
            const std::optional<QString> status = co_await limited(
                QStringLiteral("getEvaluationStatus"), invokeText("getEvaluationStatus"));
            if (!self) {
                co_return QStringLiteral("Error: evaluation timeout");
            }
            if (status == QStringLiteral("completed") || status == QStringLiteral("error") ||
                status == QStringLiteral("timeout")) {
                const std::optional<QString> reply =
                    co_await limited(QStringLiteral("getResult"), invokeText("getResult"));
                result = reply.value_or(QString());
                break;
            }
        } catch (const StepTimeout& timeout) {
            // A step that timed out is reported under its own text. This handler has to stand
            // before the general one, which would otherwise catch it and end in the generic
            // time-out message.
            clog(QStringLiteral("轮询评测结果时出错: ") + describe(timeout));
            co_return QStringLiteral("Error: ") + describe(timeout);
        } catch (const std::exception& error) {
            clog(QStringLiteral("轮询评测结果时出错: ") + describe(error));
            // The result is still empty at this point, so the caller receives the evaluation
            // time-out text while the real cause goes to the log.
            break;
        }
        co_await mediaDelay(scheduler_, kPollIntervalMs, this);
        if (!self) {
            co_return QStringLiteral("Error: evaluation timeout");
        }
        waitedMs += kPollIntervalMs;
    }
    if (!result.isEmpty()) {
        co_return result;
    }
    clog(QStringLiteral("评测超时，总等待时间: ") + QString::number(waitedMs) +
         QStringLiteral("ms"));
    co_return QStringLiteral("Error: evaluation timeout");
}

// Stops the recording as well as returning the evaluation, unlike the channel method of the same
// name that pollForResult() invokes.
QCoro::Task<QString> NerioEnginePlatformChannel::getResult() {
    volumeValue_ = 0;
    co_return co_await stopWindows();
}

QCoro::Task<> NerioEnginePlatformChannel::cancelCurrentEvaluation() {
    volumeValue_ = 0;
    co_await cancelWindowsEvaluation();
}

// Follows the same steps as a stop but does not poll. The audio file is still finished, and caught
// errors are logged rather than handed to the caller.
QCoro::Task<> NerioEnginePlatformChannel::cancelWindowsEvaluation() {
    const QPointer<NerioEnginePlatformChannel> self(this);
    QString failure;
    try {
        co_await endRecording();
        if (!self) {
            co_return;
        }
        // Has its own handler so that a failed stopRecord is logged under its own text and not
        // reported as a failure of the whole cancel.
        try {
            co_await limited(QStringLiteral("stopRecord"), invokeText("stopRecord"));
        } catch (const std::exception& error) {
            clog(QStringLiteral("cancelWindowsEvaluation stopRecord error: ") + describe(error));
        }
    } catch (const std::exception& error) {
        failure = describe(error);
    }
    if (self) {
        co_await awaitFinalization(QStringLiteral("cancelWindowsEvaluation finalize error: "));
    }
    if (!failure.isEmpty()) {
        clog(QStringLiteral("cancelWindowsEvaluation error: ") + failure);
    }
}

// Evaluates an existing audio file, so no recorder or sink is involved. An engine error gives
// nullopt, a missing handler is thrown on, an "Error:" reply is returned as it came, and otherwise
// the result comes from the same polling as a recording.
QCoro::Task<std::optional<QString>> NerioEnginePlatformChannel::startPath(QString audioPath,
                                                                          QString refText,
                                                                          int type) {
    clog(QStringLiteral("startPath audioPath: ") + audioPath + QStringLiteral(" refText: ") +
         refText + QStringLiteral(" type: ") + QString::number(type));
    try {
        runtime::EncodableMap arguments{{"audioPath", audioPath.toStdString()},
                                        {"refText", refText.toStdString()},
                                        {"type", static_cast<int32_t>(type)},
                                        {"fileSavePath", runtime::EncodableValue()}};
        const std::optional<QString> reply = co_await invokeText("startPath", std::move(arguments));
        if (reply && reply->startsWith(QStringLiteral("Error:"))) {
            clog(QStringLiteral("startPath Windows平台发生错误: ") + *reply);
            co_return reply;
        }
    } catch (const NerioChannelError& error) {
        if (error.missingHandler) {
            throw;
        }
        co_return std::nullopt;
    }
    co_return co_await pollForResult();
}

QCoro::Task<> NerioEnginePlatformChannel::disposeWindowsRecorder() {
    try {
        // Cancelled first, so the level timer and late chunks do not touch a recorder that is
        // being disposed.
        cancelSubscriptions();
        if (audioRecorder_) {
            co_await audioRecorder_->dispose();
        }
        // Replaced right away rather than on next use, so recorder() does not hand out the
        // disposed one.
        audioRecorder_ = makeRecorder_();
        clog(
            QStringLiteral("NerioEnginePlatformChannel disposeWindowsRecorder: audioRecorder "
                           "disposed and recreated"));
    } catch (const std::exception& error) {
        clog(QStringLiteral("disposeWindowsRecorder error: ") + describe(error));
    }
}
