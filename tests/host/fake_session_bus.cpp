#include "fake_session_bus.h"

#include <QDBusConnectionInterface>
#include <QFile>

namespace {

constexpr char kBusConfig[] =
    R"(<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-BUS Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:dir=%1</listen>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
)";

}  // namespace

FakeSessionBus::FakeSessionBus() {
    const QString config = folder_.filePath(QStringLiteral("bus.conf"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly)) {
        return;
    }
    file.write(QString::fromLatin1(kBusConfig).arg(folder_.path()).toUtf8());
    file.close();
    daemon_.start(QStringLiteral("dbus-daemon"),
                  {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
                   QStringLiteral("--print-address=1")});
    if (!daemon_.waitForStarted(5000)) {
        return;
    }
    while (!daemon_.canReadLine() && daemon_.waitForReadyRead(5000)) {
    }
    address_ = QString::fromUtf8(daemon_.readLine()).trimmed();
    if (address_.isEmpty()) {
        return;
    }
    services_.start();
    serviceConnection_ = std::make_unique<QDBusConnection>(
        QDBusConnection::connectToBus(address_, QStringLiteral("fake-services")));
}

FakeSessionBus::~FakeSessionBus() {
    if (serviceConnection_) {
        serviceConnection_.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("fake-services"));
    }
    services_.quit();
    services_.wait();
    daemon_.terminate();
    daemon_.waitForFinished(5000);
}

QDBusConnection FakeSessionBus::connect(const QString& name) const {
    return QDBusConnection::connectToBus(address_, name);
}

bool FakeSessionBus::offer(const QString& service, const QString& path, QObject* object) {
    object->moveToThread(&services_);
    return serviceConnection_->registerObject(path, object, QDBusConnection::ExportAllSlots) &&
           own(service);
}

bool FakeSessionBus::own(const QString& service) {
    return serviceConnection_->registerService(service);
}

void FakeSessionBus::emitSignal(const QString& path, const QString& interface, const QString& name,
                                const QVariantList& arguments) {
    QDBusMessage signal = QDBusMessage::createSignal(path, interface, name);
    signal.setArguments(arguments);
    serviceConnection_->send(signal);
}

uint FakeScreenSaver::Inhibit(const QString&, const QString&) {
    ++inhibits;
    return next_++;
}

void FakeScreenSaver::UnInhibit(uint cookie) {
    lastReleased = cookie;
    ++releases;
}
