#include "platform/audio_input_device.h"

#include <QAudioDevice>
#include <QDebug>
#include <QMediaDevices>

#include "platform/audio_input_wav.h"

namespace host::platform {

bool hasAudioInputDevice() {
    if (!QMediaDevices::defaultAudioInput().isNull()) {
        return true;
    }
    const runtime::AudioInputWav wav = runtime::audioInputWavFromSetting();
    if (!wav.usable() && !wav.path.isEmpty()) {
        qWarning().noquote() << "recording input" << wav.path << "unusable:" << wav.fault;
    }
    return wav.usable();
}

}  // namespace host::platform
