#include "lib_audio_record/media_engine.h"

#include "lib_audio_record/qt_media_engine.h"

MediaEngineFactory& mediaEngineFactory() {
    static MediaEngineFactory factory = [] { return std::make_unique<QtMediaEngine>(); };
    return factory;
}

std::unique_ptr<MediaEngine> createMediaEngine() {
    return mediaEngineFactory()();
}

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
    return QString();
}
