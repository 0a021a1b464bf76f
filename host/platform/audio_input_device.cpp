#include "platform/audio_input_device.h"

#include <QDebug>

#include "lib_audio_record/media_module.h"
#include "platform/audio_input_wav.h"

namespace host::platform {

bool hasAudioInputDevice() {
    // The media module is loaded at the first question, not at start.
    MediaModule media(MediaModule::defaultPath());
    if (media.backend().hasDefaultInput()) {
        return true;
    }
    const runtime::AudioInputWav wav = runtime::audioInputWavFromSetting();
    if (!wav.usable() && !wav.path.isEmpty()) {
        qWarning().noquote() << "recording input" << wav.path << "unusable:" << wav.fault;
    }
    return wav.usable();
}

}  // namespace host::platform
