/*
 * Defines the interface's virtual destructor out of line, so that it is compiled once, here.
 */
#include "lib_audio_record/media_backend.h"

MediaBackend::~MediaBackend() = default;
