#pragma once

#include <optional>

#include <QColor>
#include <QString>

#include "base/mic_audio_icons.h"

class DelayScheduler;
class QWidget;

// How a round audio button looks.
struct MicAudioLook {
    QColor bgColor = QColor::fromRgba(0xFF22D77D);
    std::optional<QString> customBgImage;  // drawn in the circle behind the icon
    MicAudioIcons icons;
    qreal size = 24;     // icon edge
    qreal padding = 10;  // between the circle's edge and the icon
};

// The circle with its icon: animated on `scheduler` while `playing`, the still picture otherwise.
QWidget* micAudioFace(const MicAudioLook& look, bool playing, DelayScheduler* scheduler);
