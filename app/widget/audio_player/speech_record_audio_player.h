#pragma once

#include "widget/audio_player/reference_audio_player.h"

// The learner's topic recording on the speaking record page: a full-width seek bar over a large
// round play button.
class SpeechRecordAudioPlayer : public ReferenceAudioPlayer {
    Q_OBJECT
public:
    explicit SpeechRecordAudioPlayer(QString url, QWidget* parent = nullptr,
                                     MediaEnvironment environment = MediaEnvironment::system());
};
