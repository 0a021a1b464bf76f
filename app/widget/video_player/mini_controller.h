#pragma once

#include <memory>
#include <optional>

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSizeF>
#include <QString>
#include <QWidget>

#include "lib_audio_record/media_engines.h"
#include "lib_audio_record/media_scheduler.h"

class QStackedLayout;

// A stretch of the video the engine holds; milliseconds.
struct DurationRange {
    qint64 start = 0;
    qint64 end = 0;

    friend bool operator==(const DurationRange&, const DurationRange&) = default;
};

// One published state of a MiniController. Times are in milliseconds.
struct VideoPlayerValue {
    qint64 duration = 0;
    qint64 position = 0;
    QList<DurationRange> buffered;
    bool isPlaying = false;
    bool isBuffering = false;
    double playbackSpeed = 1.0;
    std::optional<QString> errorDescription;
    QSizeF size{0, 0};
    bool isInitialized = false;

    // The initial value carrying the message of the error that ended the player.
    static VideoPlayerValue erroneous(QString message);
    // Width over height once initialised with a sensible size, otherwise 1.0.
    double aspectRatio() const;

    friend bool operator==(const VideoPlayerValue&, const VideoPlayerValue&) = default;
};

size_t qHash(const VideoPlayerValue& value, size_t seed = 0);

// The controller of one network video on one engine. It publishes an immutable
// VideoPlayerValue: valueChanged() follows every real change, never an equal value. The
// engine's states are mapped onto initialised, buffering, playing and completed events; the
// position is polled every 500 ms while playing. Whoever creates it calls dispose().
class MiniController : public QObject {
    Q_OBJECT

public:
    static constexpr qint64 positionPollMs = 500;
    // The one texture of this controller's engine; the engine draws into any attached view.
    static constexpr int kCreatedTextureId = 0;

    MiniController(QString url, std::unique_ptr<MediaEngine> engine,
                   MediaScheduler& scheduler = MediaScheduler::system(), QObject* parent = nullptr);
    ~MiniController() override;
    static std::unique_ptr<MiniController> network(
        QString url, const MediaEngineFactory& engines = createMediaEngine,
        MediaScheduler& scheduler = MediaScheduler::system());

    // Completes once the source is loaded; throws MediaEngineError when it cannot be.
    QCoro::Task<> initialize();
    QCoro::Task<> play();
    QCoro::Task<> pause();
    // Clamped to [0, duration].
    void seekTo(qint64 positionMs);
    // Reaches the engine now while playing, otherwise with the next play().
    void setPlaybackSpeed(double speed);
    // The engine's current position; none before the video is initialised or after dispose.
    QCoro::Task<std::optional<qint64>> position();
    QCoro::Task<> dispose();
    // Renders the frames into `view`, a widget of MediaBackend::createVideoWidget.
    void attachView(QWidget* view);

    const QString& url() const { return url_; }
    const VideoPlayerValue& value() const { return value_; }
    // -1 until the player exists, and again after dispose.
    int textureId() const { return textureId_; }
    bool isDisposed() const { return isDisposed_; }

    bool isLoaded() const { return value_.isInitialized; }
    bool isPlaying() const { return value_.isPlaying; }
    qint64 durationMs() const { return value_.duration; }
    qint64 positionMs() const { return value_.position; }

signals:
    void valueChanged();

private:
    void setValue(VideoPlayerValue value);
    void onInitialised();
    void onEngineStateChanged(MediaPlaybackState playback, MediaProcessingState processing);
    void onCompleted();
    void setPlaying(bool playing);
    void applyPlayPause();
    void applyPlaybackSpeed();
    void pollPosition();

    QString url_;
    std::unique_ptr<MediaEngine> engine_;
    MediaScheduler& scheduler_;
    std::unique_ptr<RepeatingTimer> positionTimer_;
    VideoPlayerValue value_;
    int textureId_ = -1;
    bool isDisposed_ = false;
};

// The frames of a MiniController: a white box until its player exists.
class VideoPlayer : public QWidget {
    Q_OBJECT

public:
    explicit VideoPlayer(MiniController* controller, QWidget* parent = nullptr);

    void setController(MiniController* controller);
    bool showsVideo() const;

private:
    void refresh();

    QPointer<MiniController> controller_;
    QMetaObject::Connection listener_;
    int textureId_ = -1;
    QStackedLayout* stack_ = nullptr;
    QWidget* blank_ = nullptr;
    QWidget* video_ = nullptr;
};
