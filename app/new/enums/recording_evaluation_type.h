#pragma once

#include <QString>

// The states of the recording-evaluation component.
enum class RecordingEvaluationType {
    none,
    ready,  // count-down before recording
    recording,
    pause,  // interrupted
    restart,
    evaluating,
    showScore,
    failed,
    noPermission,  // microphone permission refused
};

// "RecordingEvaluationType." followed by the member name.
QString toString(RecordingEvaluationType value);
