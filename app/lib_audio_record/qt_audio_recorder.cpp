/*
 * Streams the default microphone as PCM chunks to the caller's handlers. startStream() opens the
 * device, readyRead leads to drain(), which measures the level and passes the chunk on, and the
 * stream ends through either stop() with onDone or fail() with onError. Both take the handlers
 * away first, so one stream does not report both endings.
 */
#include "lib_audio_record/qt_audio_recorder.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSource>
#include <QMediaDevices>
#include <QObject>

namespace {

// One second is 16000 samples of 2 bytes on one channel, 32000 bytes.
QAudioFormat recordingFormat() {
    QAudioFormat format;
    format.setSampleRate(16000);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    return format;
}

}  // namespace

QtAudioRecorder::QtAudioRecorder() = default;

// Defined here, where QAudioSource is a complete type, as the unique_ptr needs.
QtAudioRecorder::~QtAudioRecorder() = default;

bool QtAudioRecorder::startStream(PcmStreamHandlers handlers) {
    stop();
    const QAudioDevice device = QMediaDevices::defaultAudioInput();
    if (device.isNull() || !device.isFormatSupported(recordingFormat())) {
        return false;
    }
    source_ = std::make_unique<QAudioSource>(device, recordingFormat());
    input_ = source_->start();
    if (!input_ || source_->error() != QAudio::NoError) {
        source_.reset();
        return false;
    }
    // Stored only after a successful start: a false return calls none of the new handlers.
    handlers_ = std::move(handlers);
    QObject::connect(input_, &QIODevice::readyRead, source_.get(), [this] { drain(); });
    QObject::connect(
        source_.get(), &QAudioSource::stateChanged, source_.get(), [this](QAudio::State state) {
            if (state == QAudio::StoppedState && source_->error() != QAudio::NoError) {
                fail(
                    QStringLiteral("audio input error %1").arg(static_cast<int>(source_->error())));
            }
        });
    return true;
}

void QtAudioRecorder::stop() {
    if (!source_) {
        return;
    }
    // Hands over what the device has already delivered, so the last chunk comes before onDone.
    drain();
    source_->disconnect();
    source_->stop();
    source_.reset();
    input_ = nullptr;
    levelDb_ = kSilenceDb;
    // Moved to a local so that onDone may start a new stream without its handlers being
    // overwritten.
    const PcmStreamHandlers handlers = std::move(handlers_);
    handlers_ = {};
    if (handlers.onDone) {
        handlers.onDone();
    }
}

QCoro::Task<> QtAudioRecorder::dispose() {
    stop();
    co_return;
}

void QtAudioRecorder::drain() {
    if (!input_) {
        return;
    }
    const QByteArray chunk = input_->readAll();
    if (chunk.isEmpty()) {
        return;
    }
    levelDb_ = pcmLevelDb(chunk);
    if (handlers_.onChunk) {
        handlers_.onChunk(chunk);
    }
}

void QtAudioRecorder::fail(const QString& error) {
    const PcmStreamHandlers handlers = std::move(handlers_);
    handlers_ = {};
    // source_ is sending the signal being handled, so it is silenced but not destroyed; the next
    // stop() releases it.
    source_->disconnect();
    input_ = nullptr;
    if (handlers.onError) {
        handlers.onError(error);
    }
}

bool QtAudioRecorder::hasDefaultInput() {
    return !QMediaDevices::defaultAudioInput().isNull();
}
