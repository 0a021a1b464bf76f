#pragma once

namespace host::platform {

// Whether the system has a default capture device that can be used now.
bool hasAudioInputDevice();

}  // namespace host::platform
