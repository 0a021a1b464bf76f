#pragma once

#include <optional>

#include <QCoroTask>
#include <QPointer>
#include <QSlider>
#include <QString>

#include "base/base_audio_player_state.h"
#include "base/base_state.h"
#include "lib_audio_record/media_scheduler.h"
#include "lib_audio_record/mixin_audio_player.h"

class CustomText;
class ImageItem;

// The compact player bar of the tongue-twister result: play/pause, elapsed time, seek slider and
// total time. It plays its local file when it has one, else its online address (http or https
// only), on its own player; one bar plays at a time through AudioPlayerManager, under the bar's
// key. The bar owns its player and stops it when it goes.
class AuPlayer : public BaseState, private MixinAudioPlayer {
    Q_OBJECT

public:
    static inline const QString kPlayingImage =
        QStringLiteral("assets/image/rkl/course_ic_play.png");
    static inline const QString kIdleImage = QStringLiteral("assets/image/rkl/course_c_play.png");
    static inline const QString kMissingMessage = QStringLiteral("文件不见了!");

    // `localPath`: the full path of a local audio file; `onlineUrl`: an online address, used
    // only without a local path.
    AuPlayer(std::optional<QString> localPath, std::optional<QString> onlineUrl,
             QWidget* parent = nullptr, MediaEnvironment environment = MediaEnvironment::system());
    ~AuPlayer() override;

    const std::optional<QString>& localPath() const { return localPath_; }
    const std::optional<QString>& onlineUrl() const { return onlineUrl_; }
    // The last state, total length and position the player reported (the position also as
    // dragged), in milliseconds.
    AudioPlayerState playerState() const { return playerState_; }
    qint64 totalDurationMs() const { return totalDurationMs_; }
    qint64 positionMs() const { return positionMs_; }
    const QString& playerKey() const { return playerKey_; }
    MediaEngine& audioPlayer() { return audioPlayerController().player(); }

    // The button's tap: pauses a playing bar, else pauses every bar and plays this one.
    QCoro::Task<> playPauseAudio();
    // The slider dragged to `seconds`: shows and seeks to its whole seconds.
    void onSliderChanged(double seconds);

    // The shown parts.
    ImageItem* playButton() const { return playButton_; }
    CustomText* positionText() const { return positionText_; }
    CustomText* totalText() const { return totalText_; }
    QSlider* slider() const { return slider_; }

protected:
    QWidget* buildContent() override;
    bool isHandleLifecycle() const override { return true; }
    void didPageLifecycleChanged(AppLifecycleState state) override;

    void onAudioPlayerState(AudioPlayerState state) override;
    void onAudioPlayerPosition(qint64 positionMs, qint64 durationMs) override;
    void onAudioPlayerDuration(qint64 durationMs) override;

private:
    QCoro::Task<> _play();
    QCoro::Task<> _pause();
    QCoro::Task<> _playLocalAudio(QString path);
    QCoro::Task<> _playOnlineAudio(std::optional<QString> address);
    // Registers the player, then plays `address`: the source already loaded goes on from where
    // it stands, another one is loaded first.
    QCoro::Task<> startPlaying(QString address);
    // Brings the shown parts in line with the fields.
    void rebuildBar();

    std::optional<QString> localPath_;
    std::optional<QString> onlineUrl_;
    AudioPlayerState playerState_ = AudioPlayerState::stopped;
    qint64 totalDurationMs_ = 0;
    qint64 positionMs_ = 0;
    QString playerKey_;
    // Owns the plays and pauses the button starts.
    TaskSet& tasks_;
    bool disposed_ = false;

    QPointer<ImageItem> playButton_;
    QPointer<CustomText> positionText_;
    QPointer<CustomText> totalText_;
    QPointer<QSlider> slider_;
};
