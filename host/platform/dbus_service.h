#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QString>

namespace host::platform {

// One well-known service on a D-Bus bus, reached at one object path and interface. A service
// that is not on the bus is logged the first time it is asked for, and nothing is sent to it.
class DbusService {
public:
    DbusService(QDBusConnection bus, QString name, QString path, QString interface);

    // Whether the service is on the bus now.
    bool present();
    // A call of `method` to the service, to fill with arguments and send.
    QDBusMessage call(const QString& method) const;
    QDBusConnection& bus() { return bus_; }
    const QString& name() const { return name_; }
    const QString& path() const { return path_; }
    const QString& interface() const { return interface_; }

private:
    QDBusConnection bus_;
    QString name_;
    QString path_;
    QString interface_;
    bool absenceLogged_ = false;
};

}  // namespace host::platform
