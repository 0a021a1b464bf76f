/*
 * Gives each processing state a short lower-case name for log lines.
 */
#include "lib_audio_record/media_engine.h"

QString mediaProcessingStateName(MediaProcessingState state) {
    switch (state) {
        case MediaProcessingState::idle:
            return QStringLiteral("idle");
        case MediaProcessingState::loading:
            return QStringLiteral("loading");
        case MediaProcessingState::buffering:
            return QStringLiteral("buffering");
        case MediaProcessingState::ready:
            return QStringLiteral("ready");
        case MediaProcessingState::completed:
            return QStringLiteral("completed");
    }
    // The switch has no default, so compilers can warn about an unhandled state; only a value
    // outside the enumerators gets here.
    return QString();
}
