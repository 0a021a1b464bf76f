#pragma once

#include <functional>

#include <QDBusConnection>
#include <QObject>

#include "platform/dbus_service.h"

namespace host::platform {

// Tells when the machine has woken from sleep, from systemd-logind's PrepareForSleep signal
// (its argument false once the machine is up again). Without logind on the bus it tells nothing.
class SleepResumeWatch : public QObject {
    Q_OBJECT
public:
    SleepResumeWatch(QDBusConnection bus, std::function<void()> onResume,
                     QObject* parent = nullptr);

private slots:
    void prepareForSleep(bool start);

private:
    DbusService service_;
    std::function<void()> onResume_;
};

}  // namespace host::platform
