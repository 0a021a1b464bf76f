#pragma once

#include "lib_audio_record/media_engine.h"

// The engines of the program (Qt Multimedia); tests replace it.
MediaEngineFactory& mediaEngineFactory();
std::unique_ptr<MediaEngine> createMediaEngine();
