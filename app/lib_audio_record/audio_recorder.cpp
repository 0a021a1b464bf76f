#include "lib_audio_record/audio_recorder.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSource>
#include <QMediaDevices>

namespace {

class QtAudioRecorder : public AudioRecorder {
public:
    bool start(QIODevice* sink) override {
        const QAudioDevice device = QMediaDevices::defaultAudioInput();
        if (device.isNull() || !sink) {
            return false;
        }
        QAudioFormat format;
        format.setSampleRate(16000);
        format.setChannelCount(1);
        format.setSampleFormat(QAudioFormat::Int16);
        if (!device.isFormatSupported(format)) {
            return false;
        }
        source_ = std::make_unique<QAudioSource>(device, format);
        source_->start(sink);
        return source_->error() == QAudio::NoError;
    }
    void stop() override {
        if (source_) {
            source_->stop();
        }
    }
    QCoro::Task<> dispose() override {
        stop();
        source_.reset();
        co_return;
    }

private:
    std::unique_ptr<QAudioSource> source_;
};

}  // namespace

std::unique_ptr<AudioRecorder> AudioRecorder::create() {
    return std::make_unique<QtAudioRecorder>();
}
