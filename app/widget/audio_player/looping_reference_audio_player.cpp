/*
 * Handles the two signs of an ending and clears the shown position before it acts on the audio.
 */
#include "widget/audio_player/looping_reference_audio_player.h"

void LoopingReferenceAudioPlayer::resetProgressBar() {
    resetPosition();
    rebuild();
}

void LoopingReferenceAudioPlayer::onAudioPositionChanged(qint64 positionMs) {
    // Without a known length there is no end to reach yet.
    const qint64 length = duration().value_or(0);
    // For a length of 5000 ms, 4999 goes on to the base class and 5000 does not.
    if (length <= 0 || positionMs < length) {
        ReferenceAudioPlayer::onAudioPositionChanged(positionMs);
        return;
    }
    resetProgressBar();
    selectedAudioPlayer().seek(0);
    selectedAudioPlayer().pause();
}

void LoopingReferenceAudioPlayer::onAudioCompleted() {
    resetProgressBar();
    tasks().start(play());
}
