#pragma once

#include <QString>
#include <QtGlobal>

#include "framework/rx.h"

// The observable state of one audio player component. (The player states themselves are
// `AudioPlayerState`.) Times are in milliseconds.
struct AudioPlayerComponentState {
    QString url;
    Rx<bool> isPlaying{false};
    Rx<qint64> position{0};
    Rx<qint64> duration{0};
};
