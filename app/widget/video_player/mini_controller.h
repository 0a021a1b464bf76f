#pragma once

#include <memory>
#include <optional>

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QVideoWidget>

#include "lib_audio_record/media_engines.h"

// The minimal video controller of the inline players: one network video on one engine.
// Times are in milliseconds.
class MiniController : public QObject {
    Q_OBJECT

public:
    MiniController(QString url, std::unique_ptr<MediaEngine> engine, QObject* parent = nullptr);
    static std::unique_ptr<MiniController> network(
        QString url, const MediaEngineFactory& engines = createMediaEngine);

    // Completes once the source is loaded; throws MediaEngineError when it cannot be.
    QCoro::Task<> initialize();
    QCoro::Task<> play();
    QCoro::Task<> pause();
    // Clamped to the source.
    void seekTo(qint64 positionMs);
    QCoro::Task<std::optional<qint64>> position();
    void setPlaybackSpeed(double speed);
    QCoro::Task<> dispose();
    // Renders the frames into `view`.
    void attachView(QVideoWidget* view);

    const QString& url() const { return url_; }
    bool isLoaded() const { return isLoaded_; }
    bool isPlaying() const { return engine_ && engine_->isPlaying(); }
    qint64 durationMs() const { return engine_ ? engine_->durationMs() : 0; }
    qint64 positionMs() const { return engine_ ? engine_->positionMs() : 0; }

signals:
    // Any change of the loaded or playing flag, the position or the duration.
    void valueChanged();

private:
    QString url_;
    std::unique_ptr<MediaEngine> engine_;
    bool isLoaded_ = false;
};

// The view that renders a MiniController's frames.
class VideoPlayer : public QVideoWidget {
    Q_OBJECT

public:
    explicit VideoPlayer(MiniController* controller, QWidget* parent = nullptr);
};
