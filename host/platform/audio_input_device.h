#pragma once

namespace host::platform {

// Whether there is something to record from: the system's default capture device, or else the
// WAV file that the deployment setting names, when it has the recording format.
bool hasAudioInputDevice();

}  // namespace host::platform
