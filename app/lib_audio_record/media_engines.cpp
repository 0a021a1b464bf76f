#include "lib_audio_record/media_engines.h"

#include "lib_audio_record/qt_media_engine.h"

std::unique_ptr<MediaEngine> createMediaEngine() {
    return std::make_unique<QtMediaEngine>();
}
