#pragma once

#include <memory>

#include <QFile>

#include "lib_audio_record/audio_recorder.h"
#include "platform/audio_input_wav.h"

class MediaScheduler;
class RepeatingTimer;

// Plays a recording-format WAV file into the stream as if spoken now: one 100 ms chunk per
// tick of the scheduler, the stream ending with the file.
class WavFileRecorder : public AudioRecorder {
public:
    WavFileRecorder(runtime::AudioInputWav wav, MediaScheduler* scheduler);
    ~WavFileRecorder() override;

    bool startStream(PcmStreamHandlers handlers) override;
    void stop() override;
    QCoro::Task<> dispose() override;
    double amplitudeDb() const override { return levelDb_; }

    static constexpr int kChunkMs = 100;
    static constexpr qint64 kChunkBytes = 3200;

private:
    void deliverNext();
    void finish();

    runtime::AudioInputWav wav_;
    MediaScheduler* scheduler_;
    QFile file_;
    qint64 remaining_ = 0;
    std::unique_ptr<RepeatingTimer> timer_;
    PcmStreamHandlers handlers_;
    bool streaming_ = false;
    double levelDb_ = kSilenceDb;
};
