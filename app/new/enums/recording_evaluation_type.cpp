/*
 * Gives each recording-evaluation state a fixed text made of the type name, a dot and the member
 * name. The texts are written out by hand, so renaming a member does not change its text.
 */
#include "new/enums/recording_evaluation_type.h"

QString toString(RecordingEvaluationType value) {
    switch (value) {
        case RecordingEvaluationType::none:
            return QStringLiteral("RecordingEvaluationType.none");
        case RecordingEvaluationType::ready:
            return QStringLiteral("RecordingEvaluationType.ready");
        case RecordingEvaluationType::recording:
            return QStringLiteral("RecordingEvaluationType.recording");
        case RecordingEvaluationType::pause:
            return QStringLiteral("RecordingEvaluationType.pause");
        case RecordingEvaluationType::restart:
            return QStringLiteral("RecordingEvaluationType.restart");
        case RecordingEvaluationType::evaluating:
            return QStringLiteral("RecordingEvaluationType.evaluating");
        case RecordingEvaluationType::showScore:
            return QStringLiteral("RecordingEvaluationType.showScore");
        case RecordingEvaluationType::failed:
            return QStringLiteral("RecordingEvaluationType.failed");
        case RecordingEvaluationType::noPermission:
            return QStringLiteral("RecordingEvaluationType.noPermission");
    }
    // The switch has no default, which lets a compiler point out a new member without a case. A
    // value cast from outside the list ends here and gives a null QString.
    return QString();
}
