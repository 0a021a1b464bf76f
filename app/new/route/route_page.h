#pragma once

#include <QString>

#include "new/route/route_tables.h"

// The names callers open by.
namespace RouteNames {
inline const QString kStart = QStringLiteral("/start");
inline const QString kQrCode = QStringLiteral("/qrCode");
inline const QString kMain = QStringLiteral("/main");        // the desktop login window
inline const QString kMainWin = QStringLiteral("/mainWin");  // the main window frame
}  // namespace RouteNames

// Every screen that can be opened by a route name. The tables are constant and made at first use.
namespace RoutePage {

const RouteTables& tables();

inline const std::vector<RouteEntry>& routes() {
    return tables().routes();
}
inline const TabRoutes& winRoutes() {
    return tables().winRoutes();
}
inline const std::vector<RouteEntry>& allRoutes() {
    return tables().allRoutes();
}

}  // namespace RoutePage
