#include "framework/app_info_util.h"

#include <QDebug>
#include <QSysInfo>

const DeviceInfo& AppInfoUtil::deviceInfo() {
    static const DeviceInfo info{QSysInfo::machineHostName(),
                                 QString::fromLatin1(QSysInfo::machineUniqueId())};
    return info;
}

QString AppInfoUtil::uuidOf(const DeviceInfo& device) {
    QString id = device.deviceId;
    id.remove(QLatin1Char('{'));
    id.remove(QLatin1Char('}'));
    return id;
}

void AppInfoUtil::printInfo() {
    const DeviceInfo& info = deviceInfo();
    qDebug().noquote() << QStringLiteral("设备信息:") << "computerName:" << info.computerName
                       << "deviceId:" << info.deviceId
                       << "productName:" << QSysInfo::prettyProductName()
                       << "kernelVersion:" << QSysInfo::kernelVersion();
}
