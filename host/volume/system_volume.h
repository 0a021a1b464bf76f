#pragma once

#include <optional>

namespace host {

// The master volume and the mute switch of the system's default playback device, opened
// afresh by every call so that answers reflect the current setting.
class SystemVolume {
public:
    virtual ~SystemVolume() = default;

    // 0.0 to 1.0; nullopt when there is no device or it cannot be read.
    virtual std::optional<float> masterVolumeScalar() = 0;
    virtual bool setMasterVolumeScalar(float scalar) = 0;
    // nullopt when there is no device or it cannot be read.
    virtual std::optional<bool> isMuted() = 0;
    virtual bool setMute(bool muted) = 0;
};

}  // namespace host
