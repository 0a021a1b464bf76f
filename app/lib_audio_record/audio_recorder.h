#pragma once

#include <functional>
#include <memory>

#include <QByteArray>
#include <QCoroTask>
#include <QString>

class MediaScheduler;

// What a recording stream reports: chunks of 16 kHz mono s16le PCM in order, then once either
// its end or its failure.
struct PcmStreamHandlers {
    std::function<void(const QByteArray& chunk)> onChunk;
    std::function<void()> onDone;
    std::function<void(const QString& error)> onError;
};

// Records 16 kHz mono 16-bit PCM as a stream of chunks with a level. The program's recorder reads
// the default input device, or else the WAV file of the deployment setting; tests feed a file
// or generated PCM. No recorder assumes a device exists.
class AudioRecorder {
public:
    virtual ~AudioRecorder();
    // False when no input is there to record from; the handlers hear nothing then.
    virtual bool startStream(PcmStreamHandlers handlers) = 0;
    // Ends the stream: the chunks still held arrive, then its end.
    virtual void stop() = 0;
    virtual QCoro::Task<> dispose() = 0;
    // The level of the latest samples in dB of full scale; kSilenceDb before any and once
    // stopped.
    virtual double amplitudeDb() const = 0;

    static constexpr double kSilenceDb = -160.0;

    // Whether there is an input: the default Qt Multimedia input, or else a WAV file of the
    // recording format named by the deployment setting (any other file is logged with its fault).
    static bool hasInputDevice();

    // The default input when there is one, else the setting's WAV file paced in real time on
    // `scheduler` (the application context's when null).
    static std::unique_ptr<AudioRecorder> create(MediaScheduler* scheduler = nullptr);
};

// The RMS level of s16le samples in dB of full scale, kSilenceDb for none or all zero.
double pcmLevelDb(const QByteArray& pcm);

// A level in dB as the level bar's percent: -60 dB and below 0, 0 dB 100, linear between.
double levelDbToPercent(double db);
