#include "new/route/navigator_get_extension.h"

#include "lib_base/base/history_route_observer.h"
#include "lib_base/route/current_navigator.h"
#include "lib_base/route/navigator.h"
#include "new/route/route_tables.h"
#include "utils/clog.h"

namespace {

MainTabHost* mainTabHostOrLog() {
    MainTabHost* host = mainTabHost();
    if (!host) {
        clog("No main window to navigate in");
    }
    return host;
}

Navigator* currentTabNavigator(const MainTabHost& host) {
    const NavigatorKey* key = host.currentTabNavigatorKey();
    return key ? key->currentState() : nullptr;
}

}  // namespace

std::optional<QFuture<QVariant>> NavigatorGetExtension::toNamedAuto(const QString& name,
                                                                    const QVariant& arguments) {
    MainTabHost* host = mainTabHostOrLog();
    if (!host) {
        return std::nullopt;
    }
    host->setTabArguments(arguments);
    const QString tabName = RouteTables::tabRouteName(host->currentTabIndex()) + name;
    routeHistoryObserver().addCustomRoute(tabName);
    Navigator* navigator = currentTabNavigator(*host);
    if (!navigator) {
        return std::nullopt;
    }
    return navigator->pushNamed(tabName, arguments);
}

void NavigatorGetExtension::backAuto(const QVariant& result) {
    MainTabHost* host = mainTabHostOrLog();
    if (!host) {
        return;
    }
    routeHistoryObserver().removeLastCustomRoute();
    if (Navigator* navigator = currentTabNavigator(*host)) {
        navigator->pop(result);
    }
}
