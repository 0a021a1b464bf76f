#pragma once

#include <QString>

// What the operating system tells about this machine.
struct DeviceInfo {
    QString computerName;
    QString deviceId;  // stable for the machine; empty when the system has none
};

// The device facts of the desktop, read from the system once per process.
class AppInfoUtil {
public:
    static const DeviceInfo& deviceInfo();

    // The computer name.
    static QString getModel() { return deviceInfo().computerName; }
    static QString getName() { return QStringLiteral("pc"); }
    // The desktop has no hardware id of this kind.
    static QString getUdId() { return QString(); }
    // The device identifier without "{" and "}".
    static QString getUUID() { return uuidOf(deviceInfo()); }
    static QString uuidOf(const DeviceInfo& device);
    static bool isPad() { return false; }
    // "设备信息:" and the fields, to the debug log only.
    static void printInfo();
};
