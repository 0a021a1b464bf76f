#pragma once

#include <functional>
#include <optional>

#include <QCoroTask>

enum class PermissionStatus {
    granted,
    limited,
    denied,
    restricted,
    provisional,
    permanentlyDenied
};

class PermissionUtil {
public:
    // Asks the platform for the microphone; none when it gave no answer.
    using MicrophoneRequest = std::function<QCoro::Task<std::optional<PermissionStatus>>()>;

    // The desktop grants the microphone without asking.
    static void setMicrophoneRequest(MicrophoneRequest request);

    // Runs exactly one action by the status: granted or limited -> granted; denied, restricted,
    // provisional or no answer -> denied; permanently denied -> onPermanentlyDenied when given.
    static QCoro::Task<void> requestRecordingPermission(
        std::function<void()> denied, std::function<void()> granted,
        std::function<void()> onPermanentlyDenied = {});
};
