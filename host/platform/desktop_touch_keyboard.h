#pragma once

#include <functional>
#include <optional>

#include <QDBusConnection>

#include "keyboard/touch_keyboard.h"
#include "platform/dbus_service.h"

namespace host::platform {

// This desktop's keyboard: touch input is whatever touch screen Qt knows of, and the on-screen
// keyboard is onboard, shown and hidden over its D-Bus interface while it runs. Without it
// there is nothing to show (nothing is ever started with raised rights).
class DesktopTouchKeyboard : public TouchKeyboard {
public:
    // The bus is reached at the first call, never at start-up.
    explicit DesktopTouchKeyboard(std::function<QDBusConnection()> bus = [] {
        return QDBusConnection::sessionBus();
    });

    bool hasTouchDigitizer() const override;
    bool showKeyboard() override;
    void minimiseKeyboard() override;
    void closeKeyboard() override;

private:
    // Sends `method` to onboard; false when it is not there or refused.
    bool send(const QString& method);

    std::function<QDBusConnection()> bus_;
    std::optional<DbusService> onboard_;
};

}  // namespace host::platform
