#pragma once

#include <functional>
#include <memory>
#include <optional>

#include <QCoroTask>
#include <QList>
#include <QMetaObject>
#include <QString>
#include <QWidget>

#include "lib_audio_record/audio_player_state.h"
#include "lib_audio_record/media_scheduler.h"

// Base of the audio players built for both layouts: resolves where the audio comes from (asset,
// local file, network, with an online fallback), loads it in timed steps, supports a playable
// window, throttles completion, rebuilds its player after a failure and pauses itself when its
// page is not current or the desktop tab changes. Times are in milliseconds.
class BaseAudioPlayer : public QWidget {
    Q_OBJECT

public:
    explicit BaseAudioPlayer(QWidget* parent = nullptr,
                             MediaEnvironment environment = MediaEnvironment::system());
    ~BaseAudioPlayer() override;

    // The view's values.
    virtual std::optional<QString> audioUrl() const { return audioUrl_; }
    virtual bool isFromAssets() const { return isFromAssets_; }
    virtual bool isFromDevice() const { return isFromDevice_; }
    virtual bool autoPlay() const { return autoPlay_; }
    virtual int audioCompletedGapTime() const { return 2000; }
    std::optional<QString> onlineUrl() const { return onlineUrl_; }
    void setSourceFlags(bool fromAssets, bool fromDevice);
    void setAutoPlay(bool autoPlay) { autoPlay_ = autoPlay; }
    // A changed address (either of them) loads again.
    void setSources(std::optional<QString> audioUrl, std::optional<QString> onlineUrl);
    // Whether the page of this player is the current route; by default its navigator's answer.
    void setRouteCheck(std::function<bool()> isOnCurrentRoute);

    QCoro::Task<> initializePlay(bool autoPlaying = false);
    void autoPlay(bool autoPlaying);
    QCoro::Task<> play(bool seekToZero = false);
    QCoro::Task<> pause(bool isSuppressAutoPlay = false);
    QCoro::Task<> stop();
    QCoro::Task<> seekTime(qint64 positionMs);
    QCoro::Task<> setSpeed(double rate, bool isNeedResume = false);
    void resetPosition();
    void setTimeLimit(std::optional<qint64> start, std::optional<qint64> end);
    void initAudioDuration(std::optional<qint64> end, std::optional<qint64> start);
    void checkIsLimited();
    void updatePosition(std::optional<qint64> positionMs);
    QCoro::Task<> cleanAudioPlayer();
    void rebuildPlayer();

    bool isPlaying() const { return playerState() == AudioPlayerState::playing; }
    AudioPlayerState playerState() const;
    bool isOneSecGap();
    bool isOverOnCompleteCallGap();
    MediaEngine& selectedAudioPlayer() { return *player_; }

    virtual std::optional<qint64> timeLimitStart() const { return timeLimitStart_; }
    std::optional<qint64> timeLimitEnd() const { return timeLimitEnd_; }
    std::optional<qint64> duration() const { return duration_; }
    void setDuration(std::optional<qint64> duration) { duration_ = duration; }
    std::optional<qint64> fullDuration() const { return fullDuration_; }
    std::optional<qint64> position() const { return position_; }
    bool isLimited() const { return isLimited_; }
    bool loadFailed() const { return loadFailed_; }
    std::optional<QString> errorMessage() const { return errorMessage_; }
    double playbackRate() const { return playbackRate_; }

protected:
    virtual void onAudioPositionChanged(qint64 /*positionMs*/) {}
    virtual void onAudioDurationChanged(qint64 /*durationMs*/) {}
    virtual void onPlayStateChanged(AudioPlayerState /*state*/) {}
    virtual void onAudioCompleted() {}
    virtual void onAudioError() {}
    virtual void audioPlayerInitFinished() {}
    virtual void rebuild() { update(); }

    MediaScheduler& scheduler() { return *environment_.scheduler; }
    TaskSet& tasks() { return *environment_.tasks; }

private:
    void start();
    QCoro::Task<> initializeWithoutPlay();
    QCoro::Task<bool> setAudioSource(QString source);
    void loadAudio();
    void initStreams();
    void cancelStreams();
    void onEngineDuration(qint64 durationMs);
    void onEngineState(MediaPlaybackState playback, MediaProcessingState processing);
    bool isOnPage() const;
    void markLoadFailed(const QString& message);

    MediaEnvironment environment_;
    std::unique_ptr<MediaEngine> player_;
    QList<QMetaObject::Connection> streams_;
    std::function<bool()> isOnCurrentRoute_;
    std::optional<QString> audioUrl_;
    std::optional<QString> onlineUrl_;
    bool isFromAssets_ = false;
    bool isFromDevice_ = false;
    bool autoPlay_ = false;
    qint64 lastGapCheckAt_ = 0;
    qint64 lastCompletedAt_ = 0;
    std::optional<qint64> fullDuration_;
    std::optional<qint64> duration_;
    std::optional<qint64> position_;
    bool isLimited_ = false;
    std::optional<qint64> requestedEnd_;
    bool isDisposed_ = false;
    bool loadFailed_ = false;
    std::optional<QString> errorMessage_;
    bool isRebuilding_ = false;
    std::optional<qint64> timeLimitStart_;
    std::optional<qint64> timeLimitEnd_;
    double playbackRate_ = 1.0;
    bool isSeeking_ = false;
    bool isInitializing_ = false;
    bool autoPlaySuppressed_ = false;
    bool isPlayStarting_ = false;
    AudioPlayerState lastReportedState_ = AudioPlayerState::stopped;
    MediaProcessingState lastProcessing_ = MediaProcessingState::idle;
};
