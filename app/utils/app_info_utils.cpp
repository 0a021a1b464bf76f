#include "utils/app_info_utils.h"

#include <QSysInfo>

namespace {

// The application-information model keeps its initial version name on this platform.
constexpr auto kAppInfoVersionName = "0";

}  // namespace

const QString& AppInfoUtils::windowsUserAgent() {
    static const QString agent = QStringLiteral("Windows") + QSysInfo::productVersion();
    return agent;
}

QString AppInfoUtils::getAppUserAgent() {
    return QStringLiteral("ZELTest ") + QLatin1String(kAppInfoVersionName) + QStringLiteral(" /") +
           windowsUserAgent();
}
