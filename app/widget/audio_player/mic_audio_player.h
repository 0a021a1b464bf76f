#pragma once

#include <functional>
#include <optional>

#include <QColor>

#include "base/base_audio_player_state.h"
#include "widget/audio_player/mic_audio_face.h"

class QHBoxLayout;

// The round play button of reference and own recordings on practice, training, exam and result
// pages: a speaker or own-recording icon, animated while playing, that reports every event of
// its player to its page.
class MicAudioPlayer : public BaseAudioPlayer {
    Q_OBJECT
public:
    struct Options {
        QString url;
        qreal audioAreaMargin = 12;
        qreal audioAreaPadding = 10;
        int audioCompletedGapTime = 2000;
        std::function<void(qint64 durationMs)> audioDurationChanged;
        std::function<void(qint64 positionMs)> audioPositionChanged;
        bool autoPlay = true;
        QColor bgColor = QColor::fromRgba(0xFF22D77D);
        std::optional<QString> customBgImage;
        bool enableClick = true;
        bool isBlueIcon = false;
        bool isFromAssets = false;
        bool isFromDevice = false;
        bool isMicIcon = true;
        std::function<void()> onAudioCompleted;
        std::function<void()> onAudioError;
        // When given, a tap on the idle button calls it instead of playing.
        std::function<void()> onPlay;
        std::function<void(AudioPlayerState state)> onPlayerStateChanged;
        bool playDu = false;
        std::optional<qreal> size;  // 32 scaled when absent
        std::optional<qint64> timeLimitStart;
    };

    // `playCue` plays the short cue sound (the application's when none).
    explicit MicAudioPlayer(Options options, QWidget* parent = nullptr,
                            MediaEnvironment environment = MediaEnvironment::system(),
                            std::function<void()> playCue = {});

    std::optional<QString> audioUrl() const override { return options_.url; }
    bool isFromAssets() const override { return options_.isFromAssets; }
    bool isFromDevice() const override { return options_.isFromDevice; }
    bool autoPlay() const override { return options_.autoPlay; }
    int audioCompletedGapTime() const override { return options_.audioCompletedGapTime; }
    std::optional<qint64> timeLimitStart() const override { return options_.timeLimitStart; }
    // A new configuration: a changed address loads again, and `autoPlay` turned on plays after
    // the next frame.
    void updateOptions(Options options);
    // A tap on the round button.
    void tap();

protected:
    void onAudioDurationChanged(qint64 durationMs) override;
    void onAudioPositionChanged(qint64 positionMs) override;
    void onPlayStateChanged(AudioPlayerState state) override;
    void onAudioCompleted() override;
    void onAudioError() override;
    void rebuild() override;

private:
    void buildButton();

    Options options_;
    std::function<void()> playCue_;
    QHBoxLayout* layout_;
    QWidget* button_ = nullptr;
    bool shownPlaying_ = false;
};
