#pragma once

#include "base/base_audio_player_state.h"

class AudioSeekBar;
class TapTarget;

// A reference or result recording with a seek bar on practice, training, exam and result pages:
// its own player through the base, a tap that pauses or plays, and position reports that move
// the bar at most once per 100 ms.
class ReferenceAudioPlayer : public BaseAudioPlayer {
    Q_OBJECT
public:
    ReferenceAudioPlayer(QString url, std::optional<QString> onlineUrl, bool isFromDevice,
                         bool autoPlay, QWidget* parent, MediaEnvironment environment);

    // Pauses while playing, else plays.
    QCoro::Task<> togglePlay();

    TapTarget* playButton() const { return playButton_; }
    AudioSeekBar* seekBar() const { return seekBar_; }

protected:
    // The play control around `face` (a tap toggles) and the standard seek bar (a tap or drag
    // seeks), for the member's layout.
    TapTarget* makePlayButton(QWidget* face, const QString& key);
    AudioSeekBar* makeSeekBar();
    void onAudioPositionChanged(qint64 positionMs) override;
    // Moves the bar to the stored position and length and redraws the control.
    void rebuild() override;

private:
    TapTarget* playButton_ = nullptr;
    AudioSeekBar* seekBar_ = nullptr;
};
