#include "lib_audio_record/audio_recorder.h"

#include <algorithm>
#include <cmath>

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSource>
#include <QMediaDevices>
#include <QObject>
#include <QtEndian>

#include "lib_audio_record/wav_file_recorder.h"
#include "platform/audio_input_wav.h"
#include "utils/clog.h"

namespace {

QAudioFormat recordingFormat() {
    QAudioFormat format;
    format.setSampleRate(16000);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    return format;
}

// The default input device through Qt Multimedia, read as it fills.
class QtAudioRecorder : public AudioRecorder {
public:
    bool startStream(PcmStreamHandlers handlers) override {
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
        handlers_ = std::move(handlers);
        QObject::connect(input_, &QIODevice::readyRead, source_.get(), [this] { drain(); });
        QObject::connect(
            source_.get(), &QAudioSource::stateChanged, source_.get(), [this](QAudio::State state) {
                if (state == QAudio::StoppedState && source_->error() != QAudio::NoError) {
                    fail(QStringLiteral("audio input error %1")
                             .arg(static_cast<int>(source_->error())));
                }
            });
        return true;
    }
    void stop() override {
        if (!source_) {
            return;
        }
        drain();
        source_->disconnect();
        source_->stop();
        source_.reset();
        input_ = nullptr;
        const PcmStreamHandlers handlers = std::move(handlers_);
        handlers_ = {};
        if (handlers.onDone) {
            handlers.onDone();
        }
    }
    QCoro::Task<> dispose() override {
        stop();
        co_return;
    }
    double amplitudeDb() const override { return levelDb_; }

private:
    void drain() {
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
    void fail(const QString& error) {
        const PcmStreamHandlers handlers = std::move(handlers_);
        handlers_ = {};
        source_->disconnect();
        input_ = nullptr;
        if (handlers.onError) {
            handlers.onError(error);
        }
    }

    std::unique_ptr<QAudioSource> source_;
    QIODevice* input_ = nullptr;
    PcmStreamHandlers handlers_;
    double levelDb_ = kSilenceDb;
};

bool hasQtInput() {
    return !QMediaDevices::defaultAudioInput().isNull();
}

}  // namespace

double pcmLevelDb(const QByteArray& pcm) {
    const qsizetype samples = pcm.size() / 2;
    double sumSquares = 0.0;
    for (qsizetype i = 0; i < samples; ++i) {
        const double sample = qFromLittleEndian<qint16>(pcm.constData() + 2 * i);
        sumSquares += sample * sample;
    }
    if (samples == 0 || sumSquares == 0.0) {
        return AudioRecorder::kSilenceDb;
    }
    const double rms = std::sqrt(sumSquares / static_cast<double>(samples));
    return std::max(AudioRecorder::kSilenceDb, 20.0 * std::log10(rms / 32768.0));
}

bool AudioRecorder::hasInputDevice() {
    if (hasQtInput()) {
        return true;
    }
    const runtime::AudioInputWav wav = runtime::audioInputWavFromSetting();
    if (!wav.usable() && !wav.path.isEmpty()) {
        clog(QStringLiteral("recording input ") + wav.path + QStringLiteral(" unusable: ") +
             wav.fault);
    }
    return wav.usable();
}

std::unique_ptr<AudioRecorder> AudioRecorder::create(MediaScheduler* scheduler) {
    if (hasQtInput()) {
        return std::make_unique<QtAudioRecorder>();
    }
    return std::make_unique<WavFileRecorder>(runtime::audioInputWavFromSetting(), scheduler);
}
