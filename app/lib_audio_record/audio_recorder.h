#pragma once

#include <memory>

#include <QCoroTask>
#include <QIODevice>

// Records 16 kHz mono 16-bit PCM into a sink. The program's recorder reads the default input
// device; tests feed a file or generated PCM. No recorder assumes a device exists.
class AudioRecorder {
public:
    virtual ~AudioRecorder() = default;
    // False when no input is there to record from; the sink gets nothing then.
    virtual bool start(QIODevice* sink) = 0;
    virtual void stop() = 0;
    virtual QCoro::Task<> dispose() = 0;

    // The default input device through Qt Multimedia.
    static std::unique_ptr<AudioRecorder> create();
};
