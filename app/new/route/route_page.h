#pragma once

#include <QString>

#include "new/route/route_names.h"
#include "new/route/route_tables.h"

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
