#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

#include <QCoroTask>
#include <QObject>
#include <QSize>
#include <QString>

// Where a player's audio or video comes from.
struct MediaSource {
    enum class Kind { url, file, asset };
    Kind kind = Kind::url;
    QString location;  // a network address, a local path or an asset key ("assets/...")

    friend bool operator==(const MediaSource&, const MediaSource&) = default;
};

enum class MediaPlaybackState { stopped, playing, paused };
enum class MediaProcessingState { idle, loading, buffering, ready, completed };

// A source that could not be loaded or played.
class MediaEngineError : public std::runtime_error {
public:
    explicit MediaEngineError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// One playback engine: one source at a time, audio and (with an output attached) video. Every
// player of the application plays through one of these; tests script a fake one.
class MediaEngine : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // Loads the source; completes once it is loaded and throws MediaEngineError when it cannot
    // be loaded. A newer load or clearSource() makes a pending load fail.
    virtual QCoro::Task<> load(MediaSource source) = 0;
    // Releases the source.
    virtual void clearSource() = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void stop() = 0;
    virtual void seek(qint64 positionMs) = 0;
    virtual void setRate(double rate) = 0;
    // Renders the frames into a QVideoWidget or QVideoSink; null detaches.
    virtual void setVideoOutput(QObject* output) = 0;
    // Linear, 0 silent to 1 full.
    virtual void setVolume(double volume) = 0;
    // Plays the source again from its start each time it ends, until stopped.
    virtual void setLooping(bool looping) = 0;

    virtual MediaPlaybackState playbackState() const = 0;
    virtual MediaProcessingState processingState() const = 0;
    virtual qint64 positionMs() const = 0;
    // The length of the loaded source, 0 while unknown.
    virtual qint64 durationMs() const = 0;
    virtual QSize frameSize() const = 0;
    virtual double rate() const = 0;
    virtual std::optional<MediaSource> source() const = 0;

    bool isPlaying() const { return playbackState() == MediaPlaybackState::playing; }

signals:
    void stateChanged(MediaPlaybackState playback, MediaProcessingState processing);
    void positionChanged(qint64 positionMs);
    void durationChanged(qint64 durationMs);
    void frameSizeChanged(QSize size);
};

using MediaEngineFactory = std::function<std::unique_ptr<MediaEngine>()>;

// The text form of the kinds, for log lines.
QString mediaProcessingStateName(MediaProcessingState state);
