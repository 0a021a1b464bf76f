#pragma once

#include "lib_audio_record/media_engine.h"

// An engine of the program (Qt Multimedia); tests hand their own factory to the players instead.
std::unique_ptr<MediaEngine> createMediaEngine();
