#pragma once

#include "widget/audio_player/reference_audio_player.h"

// A reference audio that repeats: a position report at its end rewinds and pauses, and each
// completion that passes the gap starts it again from the beginning.
class LoopingReferenceAudioPlayer : public ReferenceAudioPlayer {
    Q_OBJECT
public:
    using ReferenceAudioPlayer::ReferenceAudioPlayer;

    // Back to zero on the bar.
    void resetProgressBar();

protected:
    void onAudioPositionChanged(qint64 positionMs) override;
    void onAudioCompleted() override;
};
