/*
 * Gives each play-and-record state a fixed text made of the type name, a dot and the member name.
 */
#include "new/enums/audio_play_and_recording_type.h"

QString toString(AudioPlayAndRecordingType value) {
    switch (value) {
        case AudioPlayAndRecordingType::none:
            return QStringLiteral("AudioPlayAndRecordingType.none");
        case AudioPlayAndRecordingType::loading:
            return QStringLiteral("AudioPlayAndRecordingType.loading");
        case AudioPlayAndRecordingType::audioPlaying:
            return QStringLiteral("AudioPlayAndRecordingType.audioPlaying");
        case AudioPlayAndRecordingType::recording:
            return QStringLiteral("AudioPlayAndRecordingType.recording");
        case AudioPlayAndRecordingType::playRecording:
            return QStringLiteral("AudioPlayAndRecordingType.playRecording");
    }
    // Reached only by a value outside the listed members, such as one cast from an integer; the
    // result is then a null QString.
    return QString();
}
