#include "platform/dbus_service.h"

#include <utility>

#include <QDBusConnectionInterface>

#include "host_log.h"

namespace host::platform {

DbusService::DbusService(QDBusConnection bus, QString name, QString path, QString interface)
    : bus_(std::move(bus)),
      name_(std::move(name)),
      path_(std::move(path)),
      interface_(std::move(interface)) {}

bool DbusService::present() {
    QString why;
    if (!bus_.isConnected()) {
        why = bus_.lastError().message();
    } else if (!bus_.interface()->isServiceRegistered(name_).value()) {
        why = QStringLiteral("not on the bus");
    } else {
        return true;
    }
    if (!absenceLogged_) {
        absenceLogged_ = true;
        WriteHostLog("D-Bus service %s unavailable: %s", name_.toUtf8().constData(),
                     why.toUtf8().constData());
    }
    return false;
}

QDBusMessage DbusService::call(const QString& method) const {
    return QDBusMessage::createMethodCall(name_, path_, interface_, method);
}

}  // namespace host::platform
