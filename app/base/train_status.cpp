/*
 * Turns a training step into its qualified name for log lines.
 */
#include "base/train_status.h"

// The switch has no default, so compilers that check enum switches can warn when a new step lacks
// a case. A name must be added here together with its enumerator.
QString trainStatusName(TrainStatus status) {
    switch (status) {
        case TrainStatus::notStart:
            return QStringLiteral("TrainStatus.notStart");
        case TrainStatus::preparing:
            return QStringLiteral("TrainStatus.preparing");
        case TrainStatus::playingSampleAudio:
            return QStringLiteral("TrainStatus.playingSampleAudio");
        case TrainStatus::preRecording:
            return QStringLiteral("TrainStatus.preRecording");
        case TrainStatus::recording:
            return QStringLiteral("TrainStatus.recording");
        case TrainStatus::processing:
            return QStringLiteral("TrainStatus.processing");
        case TrainStatus::analyzing:
            return QStringLiteral("TrainStatus.analyzing");
        case TrainStatus::vsAudio:
            return QStringLiteral("TrainStatus.vsAudio");
        case TrainStatus::successResult:
            return QStringLiteral("TrainStatus.successResult");
        case TrainStatus::errorResult:
            return QStringLiteral("TrainStatus.errorResult");
        case TrainStatus::finished:
            return QStringLiteral("TrainStatus.finished");
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer; the
    // result is then a null QString.
    return {};
}
