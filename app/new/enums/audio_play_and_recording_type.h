#pragma once

#include <QString>

// The states of the play-and-record component.
enum class AudioPlayAndRecordingType { none, loading, audioPlaying, recording, playRecording };

// "AudioPlayAndRecordingType." followed by the member name.
QString toString(AudioPlayAndRecordingType value);
