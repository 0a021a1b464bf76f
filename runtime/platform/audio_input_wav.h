#pragma once

#include <QString>

namespace runtime {

// The deployment setting that names the WAV file recorded from where the machine has no
// capture device.
inline constexpr char kAudioInputWavSetting[] = "SONARA_AUDIO_INPUT_WAV";

// Where the samples of a recording-input WAV file lie, or why the file cannot stand in for a
// microphone. Only PCM, 16000 Hz, mono, 16 bits is accepted: what every recording is.
struct AudioInputWav {
    QString path;
    qint64 dataOffset = 0;
    qint64 dataSize = 0;
    QString fault;  // empty when the file is usable

    bool usable() const { return fault.isEmpty(); }
};

AudioInputWav inspectAudioInputWav(const QString& path);

// The file the setting names; a fault of "not set" when it names none.
AudioInputWav audioInputWavFromSetting();

}  // namespace runtime
