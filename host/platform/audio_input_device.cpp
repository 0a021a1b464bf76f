#include "platform/audio_input_device.h"

#include <QAudioDevice>
#include <QMediaDevices>

namespace host::platform {

bool hasAudioInputDevice() {
    return !QMediaDevices::defaultAudioInput().isNull();
}

}  // namespace host::platform
