#include "volume/volume_channel.h"

#include <algorithm>

#include "channel/method_channel.h"
#include "channel/method_result.h"
#include "codec/method_types.h"
#include "engine/engine.h"
#include "platform/pulse_system_volume.h"

namespace host {

namespace {

constexpr char kVolumeChannel[] = "com.kavro.volume";
constexpr char kVolumeInvalidArguments[] = "INVALID_ARGUMENTS";
// What the volume reads as when the device cannot be read.
constexpr int32_t kUnknownVolumePercent = 50;

int32_t volumePercent(SystemVolume& volume) {
    const std::optional<float> scalar = volume.masterVolumeScalar();
    return scalar ? static_cast<int32_t>(*scalar * 100.0f) : kUnknownVolumePercent;
}

bool GetSystemMute(SystemVolume& volume) {
    return volume.isMuted().value_or(false);
}

// Any volume above zero also lifts the mute; its outcome does not change the answer.
bool SetSystemVolume(SystemVolume& volume, int32_t percent) {
    const int32_t clamped = std::clamp(percent, 0, 100);
    const bool set = volume.setMasterVolumeScalar(static_cast<float>(clamped) / 100.0f);
    if (clamped != 0) {
        volume.setMute(false);
    }
    return set;
}

// The setter's argument under `key`, or null after replying the error.
template <class T>
const T* setterArgument(const runtime::MethodCall& call, const char* key, const char* invalidText,
                        runtime::MethodResult& result) {
    if (!call.arguments.getIf<runtime::EncodableMap>()) {
        result.error(kVolumeInvalidArguments, "Expected a map as arguments");
        return nullptr;
    }
    const runtime::EncodableValue* value = call.arguments.find(key);
    const T* typed = value ? value->getIf<T>() : nullptr;
    if (!typed) {
        result.error(kVolumeInvalidArguments, invalidText);
    }
    return typed;
}

}  // namespace

void HandleVolumeMethodCall(SystemVolume& volume, const runtime::MethodCall& call,
                            std::unique_ptr<runtime::MethodResult> result) {
    const std::string& method = call.method;
    if (method == "getSystemVolume") {
        const int32_t percent = volumePercent(volume);
        result->success(
            runtime::EncodableMap{{"volume", percent}, {"mute", GetSystemMute(volume)}});
    } else if (method == "setSystemVolume") {
        if (const auto* percent = setterArgument<int32_t>(
                call, "volume", "Missing or invalid 'volume' parameter", *result)) {
            result->success(SetSystemVolume(volume, *percent));
        }
    } else if (method == "getSystemMute") {
        result->success(GetSystemMute(volume));
    } else if (method == "setSystemMute") {
        if (const auto* muted = setterArgument<bool>(
                call, "mute", "Missing or invalid 'mute' parameter", *result)) {
            result->success(volume.setMute(*muted));
        }
    } else {
        result->notImplemented();
    }
}

void RegisterVolumeMethodChannel(runtime::Engine& engine, std::shared_ptr<SystemVolume> volume) {
    if (!volume) {
        volume = std::make_shared<platform::PulseSystemVolume>();
    }
    runtime::MethodChannel(engine.messenger(), kVolumeChannel)
        .setMethodCallHandler([volume](const runtime::MethodCall& call,
                                       std::unique_ptr<runtime::MethodResult> result) {
            HandleVolumeMethodCall(*volume, call, std::move(result));
        });
}

}  // namespace host
