#pragma once

#include <QString>
#include <QStringList>

// The pictures of a round audio button: the two frames cycled while playing and the still one.
struct MicAudioIcons {
    QStringList frames;
    QString still;

    // `isBlueIcon` picks the blue set; `isMicIcon` the speaker (else the own-recording) pictures.
    static MicAudioIcons of(bool isBlueIcon, bool isMicIcon);
};
