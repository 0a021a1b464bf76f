#pragma once

#include <functional>
#include <optional>

#include <QString>

#include "framework/rx.h"
#include "new/controller/recording_evaluation_controller.h"
#include "new/enums/recording_evaluation_type.h"

// The state of one timed answer: its phase, its count-downs and what the bar shows.
struct RecordingEvaluationState {
    RecordingEvaluationController controller;
    bool isBackground = false;  // the pause dialog is showing
    bool localAudio = false;
    QString refText = QStringLiteral("我喜爱的植物？");
    qint64 canSubmitStartTime = 0;  // scheduler milliseconds when the recording phase began
    int readyTime = 2;
    int recordingTime = 0;
    int maxTime = 180;
    int canSubmitTime = 170;
    QString errorMsg;
    Rx<int> remainingTime{0};  // seconds
    Rx<bool> canSubmit{false};
    Rx<double> currentVolume{0.0};
    RecordingEvaluationType type = RecordingEvaluationType::ready;
    std::optional<double> score;
    std::function<void(RecordingEvaluationType)> onTypeChanged;
};
