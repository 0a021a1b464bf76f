#pragma once

#include <memory>
#include <optional>

#include <QCoroTask>
#include <QString>
#include <QWidget>

#include "lib_audio_record/media_scheduler.h"

// Base of the desktop audio players that own an engine player: loads the audio, follows its
// events, detects completion (also at a shortened length) and takes the single desktop place
// through GlobalAudioController before it plays. Times are in milliseconds.
class BaseAudioDesktopPlayer : public QWidget {
    Q_OBJECT

public:
    explicit BaseAudioDesktopPlayer(QWidget* parent = nullptr,
                                    MediaEnvironment environment = MediaEnvironment::system());
    ~BaseAudioDesktopPlayer() override;

    // The view's values; subclasses may supply the first three from fields of their own.
    virtual std::optional<QString> audioUrl() const { return audioUrl_; }
    virtual bool autoPlay() const { return autoPlay_; }
    virtual int audioCompletedGapTime() const { return 2000; }
    std::optional<qint64> limitedDuration() const { return limitedDuration_; }
    // A new address reloads the same engine player.
    void setAudioUrl(std::optional<QString> url);
    void setAutoPlay(bool autoPlay) { autoPlay_ = autoPlay; }
    void setLimitedDuration(std::optional<qint64> duration) { limitedDuration_ = duration; }

    QCoro::Task<> initializePlay(bool forcePlay);
    QCoro::Task<> play(bool seekToZero = false, bool studyTime = false);
    QCoro::Task<> pause(bool studyTime = false);
    QCoro::Task<> stop();
    QCoro::Task<> seekTime(qint64 positionMs);
    QCoro::Task<> setSpeed(double speed, bool isNeedResume = false);
    void setDuration(std::optional<qint64> duration);
    void setTotalDuration();

    bool isPlaying() const { return isPlaying_; }
    std::optional<qint64> duration() const { return duration_; }
    std::optional<qint64> position() const { return position_; }
    std::optional<qint64> totalDuration() const { return totalDuration_; }
    void setTotalDuration(std::optional<qint64> value) { totalDuration_ = value; }
    std::optional<QString> loadedSource() const { return loadedSource_; }

protected:
    virtual void onAudioPositionChanged(qint64 /*positionMs*/) {}
    virtual void onAudioDurationChanged(qint64 /*durationMs*/) {}
    virtual void onPlayStateChanged(MediaPlaybackState /*playback*/,
                                    MediaProcessingState /*processing*/) {}
    virtual void onAudioCompleted() {}
    virtual void audioPlayerInitFinished() {}
    // Redraws the view after a change of the fields.
    virtual void rebuild() { update(); }

    MediaEngine& player() { return *player_; }
    MediaScheduler& scheduler() { return *environment_.scheduler; }
    TaskSet& tasks() { return *environment_.tasks; }

private:
    struct PendingLoad;

    void start();
    QCoro::Task<> initializeWithoutPlay();
    // Loads the source, waits 100 ms and listens to the player; false when the player went or
    // was disposed meanwhile.
    QCoro::Task<bool> loadAndListen(std::optional<QString> url);
    QCoro::Task<> setSource(std::optional<QString> url);
    QCoro::Task<> loadSource(QString url);
    void initStreams();
    void onPosition(qint64 positionMs);
    void onDuration(qint64 durationMs);
    void onState(MediaPlaybackState playback, MediaProcessingState processing);
    bool isOverOnCompleteCallGap();
    void onCompletedInternal();

    MediaEnvironment environment_;
    std::unique_ptr<MediaEngine> player_;
    std::optional<QString> audioUrl_;
    bool autoPlay_ = false;
    std::optional<qint64> limitedDuration_;
    std::optional<qint64> duration_;
    std::optional<qint64> position_;
    bool isDisposed_ = false;
    bool isInitializing_ = false;
    bool streamsInitialized_ = false;
    std::shared_ptr<PendingLoad> pendingLoad_;
    std::optional<QString> loadedSource_;
    bool isPlaying_ = false;
    qint64 lastCompletedAt_ = 0;
    std::optional<qint64> totalDuration_;
    MediaProcessingState lastProcessing_ = MediaProcessingState::idle;
};

// Holds the one desktop player state that may play; the one before it is paused in `tasks`.
class GlobalAudioController {
public:
    static void requestPlay(BaseAudioDesktopPlayer* state, TaskSet& tasks);
    static void clear(BaseAudioDesktopPlayer* state);
    static BaseAudioDesktopPlayer* current();
};
