#include "new/route/navigator_get_extension.h"

#include "lib_base/route/app_navigation.h"
#include "lib_base/route/navigator.h"
#include "new/route/route_tables.h"
#include "utils/clog.h"

namespace {

Navigator* currentTabNavigator(const MainTabHost& host) {
    const NavigatorKey* key = host.currentTabNavigatorKey();
    return key ? key->currentState() : nullptr;
}

}  // namespace

MainTabHost* NavigatorGetExtension::mainTabHostOrLog() const {
    MainTabHost* host = navigation_.mainTabHost();
    if (!host) {
        clog("No main window to navigate in");
    }
    return host;
}

std::optional<QFuture<QVariant>> NavigatorGetExtension::toNamedAuto(const QString& name,
                                                                    const QVariant& arguments) {
    MainTabHost* host = mainTabHostOrLog();
    if (!host) {
        return std::nullopt;
    }
    host->setTabArguments(arguments);
    const QString tabName = RouteTables::tabRouteName(host->currentTabIndex()) + name;
    navigation_.routeHistory().addCustomRoute(tabName);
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
    navigation_.routeHistory().removeLastCustomRoute();
    if (Navigator* navigator = currentTabNavigator(*host)) {
        navigator->pop(result);
    }
}
