#include "platform/os_version.h"

#include <QSysInfo>
#include <QVersionNumber>
#include <tuple>

namespace runtime {

namespace {

struct WindowsRelease {
    int major;
    int minor;
    const char* label;
};

// Newest first: the first release the version reaches names it.
constexpr WindowsRelease kWindowsReleases[] = {{10, 0, "10+"}, {6, 2, "8"}, {6, 1, "7"}};

std::string windowsReleaseLabel(const OsVersion& version) {
    for (const WindowsRelease& release : kWindowsReleases) {
        if (std::tie(version.major, version.minor, version.servicePack) >=
            std::make_tuple(release.major, release.minor, 0)) {
            return release.label;
        }
    }
    return {};
}

std::string osNameOfKernel(const QString& kernelType) {
    if (kernelType == QLatin1String("winnt")) {
        return "Windows";
    }
    QString name = kernelType;
    if (!name.isEmpty()) {
        name[0] = name[0].toUpper();
    }
    return name.toStdString();
}

}  // namespace

std::string platformVersionText(const OsVersion& version) {
    if (version.name == "Windows") {
        return "Windows " + windowsReleaseLabel(version);
    }
    return version.name + " " + std::to_string(version.major) + "." + std::to_string(version.minor);
}

OsVersion currentOsVersion() {
    const QVersionNumber kernel = QVersionNumber::fromString(QSysInfo::kernelVersion());
    OsVersion version;
    version.name = osNameOfKernel(QSysInfo::kernelType());
    version.major = kernel.majorVersion();
    version.minor = kernel.minorVersion();
    return version;
}

}  // namespace runtime
