#include "lib_audio_record/media_engines.h"

#include "lib_audio_record/qt_media_engine.h"

MediaEngineFactory& mediaEngineFactory() {
    static MediaEngineFactory factory = [] { return std::make_unique<QtMediaEngine>(); };
    return factory;
}

std::unique_ptr<MediaEngine> createMediaEngine() {
    return mediaEngineFactory()();
}
