#pragma once

#include <memory>

#include "volume/system_volume.h"

namespace runtime {
class Engine;
struct MethodCall;
class MethodResult;
}  // namespace runtime

namespace host {

// Answers "com.kavro.volume" from the system volume: volume in percent, mute as a bool.
void HandleVolumeMethodCall(SystemVolume& volume, const runtime::MethodCall& call,
                            std::unique_ptr<runtime::MethodResult> result);

// Installs the volume channel on the engine.
void RegisterVolumeMethodChannel(runtime::Engine& engine,
                                 std::shared_ptr<SystemVolume> volume = nullptr);

}  // namespace host
