#pragma once

#include "widget/audio_player/looping_reference_audio_player.h"

class ImageItem;

// The reference audio of a basic-training item: a picture of the player's state and a seek bar
// in a light panel; it repeats until the page pauses or stops it.
class BasicTrainAudioPlayer : public LoopingReferenceAudioPlayer {
    Q_OBJECT
public:
    BasicTrainAudioPlayer(QString url, bool autoPlay, QWidget* parent = nullptr,
                          MediaEnvironment environment = MediaEnvironment::system());

    // The picture shown now: the state, not the action.
    QString stateImage() const;

protected:
    void rebuild() override;

private:
    ImageItem* image_;
};
