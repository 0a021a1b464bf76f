#pragma once

#include "lib_audio_record/media_backend.h"

// The program's media backend (Qt Multimedia, from its module, loaded at the first call).
MediaBackend& mediaBackend();

// An engine of the program; tests hand their own factory to the players instead.
std::unique_ptr<MediaEngine> createMediaEngine();
