#pragma once

#include "widget/audio_player/reference_audio_player.h"

// The learner's recording on the normal-exam and proposition-speaking result pages: a teal play
// button and a seek bar. A missing local recording falls back to the stored online address.
class MachineResultAudioPlayer : public ReferenceAudioPlayer {
    Q_OBJECT
public:
    MachineResultAudioPlayer(QString url, std::optional<QString> onlineUrl = std::nullopt,
                             QWidget* parent = nullptr,
                             MediaEnvironment environment = MediaEnvironment::system());
};
