/*
 * Reads the host name and machine id through Qt once, and serves the header's getters and the
 * debug print from that single copy.
 */
#include "framework/app_info_util.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QSysInfo>

const DeviceInfo& AppInfoUtil::deviceInfo() {
    // Filled at the first call, so a host name changed later is not seen until the program
    // restarts.
    static const DeviceInfo info{QSysInfo::machineHostName(),
                                 QString::fromLatin1(QSysInfo::machineUniqueId())};
    return info;
}

QString AppInfoUtil::uuidOf(const DeviceInfo& device) {
    // Edits a copy: "{ab-1}" gives "ab-1", and an empty id stays empty.
    QString id = device.deviceId;
    id.remove(QLatin1Char('{'));
    id.remove(QLatin1Char('}'));
    return id;
}

void AppInfoUtil::printInfo() {
    const DeviceInfo& info = deviceInfo();
    // The id names this machine to the services; the console sees only its digest.
    const QByteArray deviceHash =
        QCryptographicHash::hash(info.deviceId.toUtf8(), QCryptographicHash::Sha256).toHex();
    qDebug().noquote() << QStringLiteral("设备信息:") << "computerName:" << info.computerName
                       << "deviceHash:" << QString::fromLatin1(deviceHash)
                       << "productName:" << QSysInfo::prettyProductName()
                       << "kernelVersion:" << QSysInfo::kernelVersion();
}
