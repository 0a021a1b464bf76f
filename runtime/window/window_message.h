#pragma once

#include <QRect>
#include <cstdint>
#include <optional>

namespace runtime {

// A top-level window notification in the form the host and the runtime exchange: the
// windowing system's events are translated into these, so window logic is plain code.
enum class WindowMessageType {
    Destroy,
    Size,
    Activate,
    DpiChanged,
    ColorizationChanged,
    Timer,
    SettingChange,
    DisplayChange,
    PowerBroadcast,
    FontChange,
    Other,
};

struct WindowMessage {
    WindowMessageType type = WindowMessageType::Other;
    uintptr_t wparam = 0;                // size kind, timer id or power event
    std::optional<QRect> suggestedRect;  // DpiChanged: where the window should go

    static constexpr uintptr_t kSizeRestored = 0;
    static constexpr uintptr_t kSizeMinimized = 1;
    static constexpr uintptr_t kSizeMaximized = 2;
    static constexpr uintptr_t kPowerResumeCritical = 6;
    static constexpr uintptr_t kPowerResumeSuspend = 7;
    static constexpr uintptr_t kPowerResumeAutomatic = 0x12;
};

// A handler's answer: a result, or nothing when it did not handle the message.
using WindowMessageResult = std::optional<intptr_t>;

}  // namespace runtime
