/*
 * Holds the registered tab host and desktop lookup in the current AppContext and chooses the
 * navigator key from them. The setters write through references into that state, and
 * getCurrentNavigator reads it afresh on each call, so a change of registration takes effect at
 * the next lookup.
 */
#include "lib_base/route/current_navigator.h"

#include <exception>

#include "framework/app_context.h"
#include "lib_base/route/navigator_keys.h"

namespace {

// The tab host and the desktop's navigator lookup that start-up registers.
struct CurrentNavigatorSources {
    MainTabHost* host = nullptr;
    std::function<NavigatorKey*()> desktop;
};

CurrentNavigatorSources& currentNavigatorSources() {
    return AppContext::current("The current navigator").state<CurrentNavigatorSources>();
}

MainTabHost*& registeredMainTabHost() {
    return currentNavigatorSources().host;
}

std::function<NavigatorKey*()>& currentDesktopNavigatorSource() {
    return currentNavigatorSources().desktop;
}

bool isMountedKey(const NavigatorKey* key) {
    return key && key->isMounted();
}

}  // namespace

void setMainTabHost(MainTabHost* host) {
    registeredMainTabHost() = host;
}

MainTabHost* mainTabHost() {
    return registeredMainTabHost();
}

void setCurrentDesktopNavigatorSource(std::function<NavigatorKey*()> source) {
    currentDesktopNavigatorSource() = std::move(source);
}

// The desktop lookup is asked before the tab host, and a key counts only while it is mounted.
NavigatorKey* getCurrentNavigator(bool checkDesktop) {
    if (!checkDesktop) {
        return &navigatorKey();
    }
    if (const auto& source = currentDesktopNavigatorSource()) {
        try {
            if (NavigatorKey* key = source(); isMountedKey(key)) {
                return key;
            }
        } catch (const std::exception&) {
            // A lookup that throws ends the search with the root key, whereas one that returns
            // null or an unmounted key falls through to the tab host.
            return &navigatorKey();
        }
    }
    if (const MainTabHost* host = mainTabHost()) {
        try {
            if (NavigatorKey* key = host->currentTabNavigatorKey(); isMountedKey(key)) {
                return key;
            }
        } catch (const std::exception&) {
            // The main window is going away; there is no tab to navigate on.
        }
    }
    return nullptr;
}
