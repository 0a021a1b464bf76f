#pragma once

#include <QAudioOutput>
#include <QMediaPlayer>

#include "lib_audio_record/media_engine.h"
#include "lib_audio_record/media_latch.h"

// The program's engine: a QMediaPlayer with its own audio output. Without an output device the
// player still runs; a source that cannot be opened fails its load.
class QtMediaEngine : public MediaEngine {
    Q_OBJECT

public:
    // Asset keys ("assets/...") are read under `assetRoot`; ":" is the application's resources.
    explicit QtMediaEngine(QString assetRoot = QStringLiteral(":"), QObject* parent = nullptr);
    ~QtMediaEngine() override;

    QCoro::Task<> load(MediaSource source) override;
    void clearSource() override;
    void play() override { player_->play(); }
    void pause() override { player_->pause(); }
    void stop() override { player_->stop(); }
    void seek(qint64 positionMs) override { player_->setPosition(positionMs); }
    void setRate(double rate) override { player_->setPlaybackRate(rate); }
    void setVideoOutput(QObject* output) override { player_->setVideoOutput(output); }
    void setVolume(double volume) override { output_->setVolume(static_cast<float>(volume)); }
    void setLooping(bool looping) override {
        player_->setLoops(looping ? QMediaPlayer::Infinite : QMediaPlayer::Once);
    }

    MediaPlaybackState playbackState() const override;
    MediaProcessingState processingState() const override;
    qint64 positionMs() const override { return player_->position(); }
    qint64 durationMs() const override { return player_->duration(); }
    QSize frameSize() const override { return frameSize_; }
    double rate() const override { return player_->playbackRate(); }
    std::optional<MediaSource> source() const override { return source_; }

    QUrl urlOf(const MediaSource& source) const;

private:
    void onStatusChanged(QMediaPlayer::MediaStatus status);
    // Settles the pending load, if any, once the player's signal has been delivered.
    void settleLoadLater(int outcome);
    void emitState();

    QString assetRoot_;
    // Released with deleteLater: the engine may go while the player is delivering a signal.
    QMediaPlayer* player_;
    QAudioOutput* output_;
    std::optional<MediaSource> source_;
    std::optional<MediaLatch> pendingLoad_;
    QString lastError_;
    QSize frameSize_;
};
