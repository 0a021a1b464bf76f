#pragma once

#include <memory>

#include "lib_audio_record/audio_recorder.h"

class QAudioSource;
class QIODevice;

// The default input device through Qt Multimedia, read as it fills.
class QtAudioRecorder : public AudioRecorder {
public:
    QtAudioRecorder();
    ~QtAudioRecorder() override;

    bool startStream(PcmStreamHandlers handlers) override;
    void stop() override;
    QCoro::Task<> dispose() override;
    double amplitudeDb() const override { return levelDb_; }

    // Whether the system has a default input device.
    static bool hasDefaultInput();

private:
    void drain();
    void fail(const QString& error);

    std::unique_ptr<QAudioSource> source_;
    QIODevice* input_ = nullptr;
    PcmStreamHandlers handlers_;
    double levelDb_ = kSilenceDb;
};
