#pragma once

#include "base/base_audio_desktop_player_state.h"

class AudioSeekBar;
class TapTarget;

// A result or sample recording on result, analysis, chapter-practice and topic pages: a play
// and pause button and a seek bar on an engine of its own; it never starts by itself and
// reports nothing to its page.
class MachineResultAudioDesktopPlayer : public BaseAudioDesktopPlayer {
    Q_OBJECT
public:
    explicit MachineResultAudioDesktopPlayer(
        const QString& url, QWidget* parent = nullptr,
        MediaEnvironment environment = MediaEnvironment::system());

    TapTarget* playButton() const { return playButton_; }
    AudioSeekBar* seekBar() const { return seekBar_; }

protected:
    void onAudioPositionChanged(qint64 positionMs) override;
    void rebuild() override;

private:
    TapTarget* playButton_;
    AudioSeekBar* seekBar_;
};
