#pragma once

#include "lib_audio_record/media_scheduler.h"

// The desktop result page's teacher demonstration: the six rows in a desktop dialog frame,
// closed by its close button.
void showTeacherDemoDialog(MediaEnvironment environment = MediaEnvironment::system());
