#pragma once

#include <QString>

// The steps of a training word or group. Basic training goes through notStart, preparing,
// processing, analyzing and finished; intensive training through the others.
enum class TrainStatus {
    notStart,
    preparing,
    playingSampleAudio,
    preRecording,
    recording,
    processing,
    analyzing,
    vsAudio,
    successResult,
    errorResult,
    finished
};

// "TrainStatus.preparing", for the logs.
QString trainStatusName(TrainStatus status);
