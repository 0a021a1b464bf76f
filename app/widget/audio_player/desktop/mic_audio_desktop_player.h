#pragma once

#include <functional>

#include <QColor>

#include "base/base_audio_desktop_player_state.h"

class QGraphicsOpacityEffect;
class QHBoxLayout;

// The round button of the audio check dialog and the exam-room introduction: a microphone or
// narration icon, animated while its MP3 plays on an engine of its own, optionally followed by
// the exam cue sound.
class MicAudioDesktopPlayer : public BaseAudioDesktopPlayer {
    Q_OBJECT
public:
    struct Options {
        QColor bgColor = QColor::fromRgba(0xFF22D77D);
        bool enableClick = true;
        bool isBlueIcon = false;
        bool playDu = false;
        QString url;
        qreal size = 24;
        bool finishPlayOpacity = false;
    };

    // `playCue` plays the exam cue sound (the application's when none).
    explicit MicAudioDesktopPlayer(Options options, QWidget* parent = nullptr,
                                   MediaEnvironment environment = MediaEnvironment::system(),
                                   std::function<void()> playCue = {});

    // Shown only once ready and for an address that names an MP3.
    static bool isValidUrl(const QString& url);
    bool isReady() const { return isReady_; }
    bool isPlayingDu() const { return isPlayingDu_; }
    // A tap on the round button.
    void tap();

protected:
    void onAudioCompleted() override;
    void rebuild() override;

private:
    Options options_;
    bool isReady_ = false;
    bool isPlayingDu_ = false;
    std::function<void()> playCue_;
    QHBoxLayout* layout_;
    QWidget* button_ = nullptr;
    bool shownPlaying_ = false;
};
