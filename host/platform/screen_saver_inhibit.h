#pragma once

#include <cstdint>
#include <optional>

#include <QDBusConnection>
#include <QObject>

#include "platform/dbus_service.h"

namespace host::platform {

// Keeps the desktop's screen saver and screen blanking off while held, through the session's
// org.freedesktop.ScreenSaver service; without that service holding does nothing. The hold
// ends with release() or with the object.
class ScreenSaverInhibit : public QObject {
    Q_OBJECT
public:
    explicit ScreenSaverInhibit(QDBusConnection bus, QObject* parent = nullptr);
    ~ScreenSaverInhibit() override;

    void hold();
    void release();
    // Whether the service granted the hold.
    bool isHeld() const { return cookie_.has_value(); }

private:
    void granted(uint32_t cookie);
    void sendRelease(uint32_t cookie);

    DbusService service_;
    bool wanted_ = false;
    bool asking_ = false;
    std::optional<uint32_t> cookie_;
};

}  // namespace host::platform
